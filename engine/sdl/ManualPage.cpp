/*
 * Builds the game's manual page as one roff string. manualPage() appends the sections in reading
 * order, mixing fixed prose with lists generated from the option, trace event and exit status
 * tables, so a new table entry reaches the page without a change here. Small helpers wrap text in
 * man macros and pass it through roffEscape(); strings appended directly are already roff and
 * carry their own escapes.
 */
#include "engine/sdl/ManualPage.h"

#include "engine/sdl/ExitStatuses.h"
#include "engine/sdl/Options.h"
#include "engine/sdl/TraceEvents.h"

#include <sstream>

namespace engine::sdl {

namespace {

// A block of example lines, shown as written.
std::string example(std::initializer_list<const char*> lines) {
    // No-fill mode keeps one output line per input line, where a paragraph would run them
    // together. The closing .fi and .RE are needed, or the text that follows would stay unfilled
    // and indented.
    std::string out = ".PP\n.RS 4\n.nf\n";
    for (const char* line : lines)
        out += roffEscape(line) + "\n";
    return out + ".fi\n.RE\n";
}

std::string paragraph(const std::string& text) {
    return ".PP\n" + roffEscape(text) + "\n";
}

std::string tagged(const std::string& tag, const std::string& text) {
    // .TP takes the next input line as the tag and what follows as the indented body, so a tag
    // must not contain a newline.
    return ".TP\n" + roffEscape(tag) + "\n" + roffEscape(text) + "\n";
}

std::string options() {
    std::string out = ".SH OPTIONS\n";
    for (const OptionSpec& o : optionTable()) {
        out += ".TP\n";
        if (o.alias)
            out += "\\fB" + roffEscape(o.alias) + "\\fR, ";
        out += "\\fB" + roffEscape(o.name) + "\\fR";
        // Each word of the placeholder text is set in italics by itself: "SECONDS FILE" gives two,
        // and an empty string adds nothing after the name.
        std::istringstream values(o.values);
        for (std::string v; values >> v;)
            out += " \\fI" + roffEscape(v) + "\\fR";
        out += "\n" + roffEscape(o.manual) + "\n";
    }
    return out;
}

std::string events() {
    std::string out;
    for (const TraceEventInfo& e : traceEvents()) {
        out += ".TP\n\\fB" + roffEscape(e.name) + "\\fR";
        // An event without fields of its own gets no empty parentheses; fields must still point to
        // a string, as it is dereferenced here.
        if (*e.fields)
            out += " (" + roffEscape(e.fields) + ")";
        out += "\n" + roffEscape(e.when) + "\n";
    }
    return out;
}

std::string statuses() {
    std::string out;
    for (const ExitStatusInfo& s : exitStatuses())
        out += tagged(std::to_string(s.status), s.meaning);
    return out;
}

} // namespace

std::string roffEscape(const std::string& text) {
    std::string out;
    // The start of the text counts as a line start even when the caller puts it after a font
    // change; the \& added there has no width and prints nothing.
    bool lineStart = true;
    for (char c : text) {
        // A line that starts with a dot or an apostrophe would be read as a request.
        if (lineStart && (c == '.' || c == '\''))
            out += "\\&";
        // A bare backslash would begin an escape, and a bare hyphen may be typeset as something
        // other than the minus sign a shell expects. So "--set" becomes "\-\-set".
        if (c == '\\')
            out += "\\e";
        else if (c == '-')
            out += "\\-";
        else
            out += c;
        // Text of several lines is covered too: in "a\n.b" the dot follows a newline and gets its
        // \& as well.
        lineStart = c == '\n';
    }
    return out;
}

std::string manualPage(const ManualFacts& f) {
    std::string page;
    // .TH has to come before the other man macros. Date and version go in unescaped between double
    // quotes, so neither may contain one.
    page += ".TH TIPTOE 6 \"" + f.date + "\" \"tiptoe " + f.version + "\" \"Games\"\n";
    page += ".SH NAME\ntiptoe \\- shoe\\-shop game for young children\n";
    page += ".SH SYNOPSIS\n.B tiptoe\n.RI [ options ]\n";
    page += ".SH DESCRIPTION\n";
    page += paragraph("Tiptoe is a shoe-shop game for young children: tidy a messy shop, design "
                      "shoes part by part for customers, ring them up at the checkout, and earn "
                      "coins in four timed mini-games.");
    page += paragraph("The window shows the whole 1096 x 640 play area scaled to fit; drag its "
                      "edges to resize, F11 toggles full screen. The mouse (or a touch screen) is "
                      "the child's finger, Escape is the back key. Leaving the window pauses the "
                      "game until you come back.");
    page += paragraph("The options below also run the game without a window, scripted and "
                      "traced, for tests and figures.");
    page += options();
    page += ".SH SCRIPT FORMAT\n";
    page += paragraph("One command a line; # starts a comment. Times are game seconds from the "
                      "start and may not go backwards; coordinates are design points (origin "
                      "lower-left, y up). A line runs just before the first frame whose game time "
                      "reaches its time.");
    page += example({"at 6.0 tap 548 250", "at 7.0 down 128 100", "at 7.1 move 300 100",
                     "at 7.2 up 300 100", "at 8.0 drag 128 100 968 120 0.5", "at 9.0 back",
                     "at 10.0 background", "at 12.0 foreground"});
    page += ".SH TRACE FORMAT\n";
    page += paragraph("One JSON object a line, written and flushed as it happens. Each has t "
                      "(game seconds) and event, then the event's own fields. The events, with "
                      "their fields:");
    page += events();
    page += example({R"({"t":0.000,"event":"setting","key":"ARRVAL","value":7})",
                     R"({"t":1.000,"event":"scene","op":"replace","name":"Scene_Home"})",
                     R"({"t":2.900,"event":"sound","file":"m_btn.mp3"})",
                     R"({"t":20.000,"event":"exit","status":0})"});
    page += ".SH EXIT STATUS\n";
    page += statuses();
    page += paragraph("A picture, sound or font that will not load never stops the game: it is "
                      "drawn or played as nothing and traced as missing.");
    page += ".SH FILES\n";
    page += tagged(f.assetDir, "The asset pack: pictures, sounds, fonts.");
    page += tagged("~/.local/share/Tiptoe/tiptoe/settings.json",
                   "The settings store (coins, progress) of each user, unless --settings says "
                   "otherwise. Installing, upgrading or removing the game leaves it alone.");
    page += ".SH ENVIRONMENT\n";
    page += ".TP\n.B XDG_DATA_HOME\nWhere the per-user folder lives in place of "
            "~/.local/share.\n";
    // .B makes its whole line bold; \fR drops back to roman for the comma and \fB returns to bold
    // for the second name.
    page += ".TP\n.B DISPLAY\\fR, \\fBWAYLAND_DISPLAY\nThe display the window opens on; "
            "without one, use \\-\\-headless.\n";
    page += ".TP\n.B SDL_VIDEODRIVER\\fR, \\fBSDL_AUDIODRIVER\nChoose SDL's video and sound "
            "drivers.\n";
    page += ".TP\n.B PATH\nSearched for xdg\\-open, which opens the game's links.\n";
    page += ".SH SEE ALSO\n.BR xdg\\-open (1)\n";
    return page;
}

} // namespace engine::sdl
