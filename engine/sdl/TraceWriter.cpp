#include "engine/sdl/TraceWriter.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <sys/stat.h>
#include <unistd.h>

namespace engine::sdl {

namespace {

std::string quoted(const std::string& text) {
    // Text the game made up may not be valid UTF-8; the line must stay valid JSON anyway.
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string valueText(const TraceValue& v) {
    if (const auto* i = std::get_if<int64_t>(&v))
        return std::to_string(*i);
    // The library writes the shortest digits that read back as the same double, and null for NaN
    // or infinity, which JSON cannot express.
    if (const auto* d = std::get_if<double>(&v))
        return nlohmann::json(*d).dump();
    if (const auto* b = std::get_if<bool>(&v))
        return *b ? "true" : "false";
    if (const auto* p = std::get_if<Vec2>(&v)) {
        // Hundredths, as the scripts write points: a float's last digits say nothing.
        auto coordinate = [](float c) {
            // Rounds in double, so 12.3456 prints as 12.35 without a float's stray digits.
            return nlohmann::json(std::round(c * 100.0) / 100.0).dump();
        };
        return "[" + coordinate(p->x) + "," + coordinate(p->y) + "]";
    }
    if (const auto* list = std::get_if<TraceList>(&v)) {
        // The ordered type keeps keys in recorded order, where the plain one would sort them. A
        // key repeated within a record keeps its last value.
        nlohmann::ordered_json items = nlohmann::ordered_json::array();
        for (const TraceList::Record& record : list->items) {
            nlohmann::ordered_json item = nlohmann::ordered_json::object();
            for (const auto& [key, value] : record)
                item[key] = value;
            items.push_back(std::move(item));
        }
        return items.dump();
    }
    // Text must be the one kind left here; std::get throws on any other.
    return quoted(std::get<std::string>(v));
}

} // namespace

std::string traceLine(const TraceEvent& e) {
    char t[32];
    // Fixed at milliseconds: 1 becomes 1.000.
    std::snprintf(t, sizeof t, "%.3f", e.t);
    std::string line = std::string("{\"t\":") + t + ",\"event\":" + quoted(e.event);
    for (const auto& [key, value] : e.fields)
        line += "," + quoted(key) + ":" + valueText(value);
    line += "}";
    return line;
}

std::unique_ptr<TraceWriter> TraceWriter::open(const std::filesystem::path& file,
                                               std::string& error) {
    // Opened whole, but emptied only once the run is sure to be this game's (begin()): a launch
    // that finds the game already running leaves the running one's trace as it is.
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    std::FILE* f = fd < 0 ? nullptr : ::fdopen(fd, "w");
    if (!f) {
        error = "cannot write the trace file " + file.string() + ": " + std::strerror(errno);
        if (fd >= 0)
            ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<TraceWriter>(new TraceWriter(f, file));
}

void TraceWriter::begin() {
    if (begun_ || !file_)
        return;
    begun_ = true;
    // A file starts empty; a pipe or a terminal has nothing to empty.
    struct stat st;
    if (::fstat(::fileno(file_), &st) == 0 && S_ISREG(st.st_mode) &&
        ::ftruncate(::fileno(file_), 0) != 0)
        fail();
}

void TraceWriter::leaveUntouched() {
    begun_ = true;
    if (file_)
        std::fclose(file_);
    file_ = nullptr;
}

TraceWriter::~TraceWriter() {
    close();
}

// Called straight after the failing file operation, while errno still holds its reason.
void TraceWriter::fail() {
    if (!failed_)
        std::cerr << "tiptoe: cannot write the trace file " << path_.string() << ": "
                  << std::strerror(errno) << "; the trace is incomplete\n";
    failed_ = true;
}

void TraceWriter::write(const TraceEvent& e) {
    begin();
    if (!file_ || failed_)
        return;
    std::string line = traceLine(e);
    line += '\n';
    if (std::fwrite(line.data(), 1, line.size(), file_) != line.size() || std::fflush(file_) != 0)
        fail();
}

bool TraceWriter::close() {
    begin(); // a run that traced nothing leaves an empty trace, not an old one
    if (file_) {
        if (std::fclose(file_) != 0)
            fail();
        file_ = nullptr;
    }
    return !failed_;
}

} // namespace engine::sdl
