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
    // Nothing, with the reason in error, when the file cannot be written. What the file held
    // stays until the first line (or begin(), or close()).
    static std::unique_ptr<TraceWriter> open(const std::filesystem::path& file, std::string& error);
    // Empties the file: the run is this game's.
    void begin();
    // Closes the file as it was found: the run never started (another game holds its folder).
    void leaveUntouched();
    ~TraceWriter();
    TraceWriter(const TraceWriter&) = delete;
    TraceWriter& operator=(const TraceWriter&) = delete;

    // A line that cannot be written (a full disk) is said once on stderr; the run carries on
    // and ends with a non-zero status (see failed()).
    void write(const TraceEvent& e);
    // Closes the file; false when it or any write failed.
    bool close();
    bool failed() const { return failed_; }

private:
    TraceWriter(std::FILE* f, std::filesystem::path path) : file_(f), path_(std::move(path)) {}
    void fail();

    std::FILE* file_;
    std::filesystem::path path_;
    bool failed_ = false;
    bool begun_ = false;
};

} // namespace engine::sdl
