#pragma once

#include "engine/core/Trace.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace engine::sdl {

// One event as a JSON line (no newline): {"t":1.000,"event":"scene","op":"run",...}, with the
// event's own fields in the order they were recorded.
std::string traceLine(const TraceEvent& e);

// Writes the trace as JSON lines, each flushed at once so a crash keeps what came before.
class TraceWriter {
public:
    // Nothing, with the reason in error, when the file cannot be written.
    static std::unique_ptr<TraceWriter> open(const std::filesystem::path& file, std::string& error);
    ~TraceWriter();
    TraceWriter(const TraceWriter&) = delete;
    TraceWriter& operator=(const TraceWriter&) = delete;

    void write(const TraceEvent& e);

private:
    explicit TraceWriter(std::FILE* f) : file_(f) {}
    std::FILE* file_;
};

} // namespace engine::sdl
