#pragma once

#include <vector>

namespace engine::sdl {

// One kind of event the trace holds, as the manual page and the docs describe it.
struct TraceEventInfo {
    const char* name;   // "scene"
    const char* fields; // its own fields, after "t" and "event" ("op, name")
    const char* when;   // what it records, in a sentence
};

// Every event the game records. A new event is a new row here: the manual page is written from
// this list, and a test holds it to the events the game's code records and to the docs.
const std::vector<TraceEventInfo>& traceEvents();

} // namespace engine::sdl
