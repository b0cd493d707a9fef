/*
 * Holds the descriptive table of trace events as constant data, handed out by reference through
 * one function. It only describes: nothing here records an event or checks one against its row.
 */
#include "engine/sdl/TraceEvents.h"

namespace engine::sdl {

const std::vector<TraceEventInfo>& traceEvents() {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference and to the strings, which are literals. Each row fills name, fields and when by
    // position. All three are plain C strings, so swapping two of them would still compile. Field
    // names are separated by a comma and a space, and values an "op" can take are spelled out in
    // the description, so a new value means editing the sentence, not the field list.
    static const std::vector<TraceEventInfo> events = {
        {"language", "lang, voice",
         "The language the game speaks, chosen at start (lang), and the one its voice lines "
         "are spoken in (voice: none when the pack has no voice for it)."},
        {"setting", "key, value", "A write to the settings store, in order (--set too)."},
        {"scene", "op, name",
         "A scene change (op: run, replace, push, pop), when its transition starts."},
        {"sound", "file", "A sound effect or spoken line started."},
        {"effects_stop", "", "Every sound effect stopped."},
        {"music", "file, loop", "Background music started."},
        {"music_stop", "", "Background music stopped."},
        {"message", "text", "A message from the game to its platform."},
        {"ad", "op, placement, result",
         "The ad network asked (op: init, preload, available with its result, show)."},
        {"gate", "op, answer, choices, question, lang",
         "The grown-up gate: open (with its answer, where each number key stands, the question "
         "as shown and its language), pass, fail (a wrong digit) or close (back, a tap "
         "outside)."},
        {"url", "url, opened",
         "A link out opened (opened: what the desktop opened in its place, when it did)."},
        {"missing", "file", "A file the game asked for and could not load."},
        {"hint", "scene, kind, at, from, to",
         "The hint hand starts a showing: a tap at a point or a drag from one point to another."},
        {"focus", "x, y",
         "The focus ring moved (a key, a gamepad or the switch scan), to its centre."},
        {"parents", "op",
         "The grown-ups' corner: open, close, reset (the fresh start), or reset_failed (a fresh "
         "start that could not be saved, which erased nothing)."},
        {"break", "op", "The break screen: show, or end (the grown-up gate passed)."},
        {"render_error", "call, message",
         "SDL refused a render call (the first refusal of each call); the run ends with status "
         "1."},
        {"exit", "status", "The run ends, with its exit status."},
    };
    return events;
}

} // namespace engine::sdl
