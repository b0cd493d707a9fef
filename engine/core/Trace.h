#pragma once

#include "engine/core/Types.h"

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

// A list of small records of whole numbers, such as the choices of a question with where each
// stands: [{"n":5,"x":398,"y":250},...].
struct TraceList {
    using Record = std::vector<std::pair<std::string, int64_t>>;
    std::vector<Record> items;

    bool operator==(const TraceList&) const = default;
};
// As JSON, for logs of recent events.
std::ostream& operator<<(std::ostream& os, const TraceList& list);

// A point field (a place on screen, in design points) is written as [x, y].
using TraceValue = std::variant<int64_t, double, bool, std::string, Vec2, TraceList>;

inline std::ostream& operator<<(std::ostream& out, Vec2 p) {
    return out << "[" << p.x << "," << p.y << "]";
}

// One thing the game asked of the outside world: a scene change, a sound, a setting, a URL...
struct TraceEvent {
    double t = 0; // clock seconds since start
    std::string event;
    std::vector<std::pair<std::string, TraceValue>> fields;

    const TraceValue* find(const std::string& key) const;
    std::string text(const std::string& key) const; // "" when absent or not text
    int64_t integer(const std::string& key) const;  // 0 when absent or not an integer
    bool flag(const std::string& key) const;
    Vec2 point(const std::string& key) const;            // (0, 0) when absent or not a point
    const TraceList* list(const std::string& key) const; // null when absent or not a list
};

// The event log every back end shares: tests read it, the desktop writes it as JSON lines.
class Trace {
public:
    void record(std::string event, std::vector<std::pair<std::string, TraceValue>> fields = {});

    const std::vector<TraceEvent>& events() const { return events_; }
    std::vector<TraceEvent> all(const std::string& event) const;
    // Events of a kind whose text field key equals value.
    int count(const std::string& event, const std::string& key = "",
              const std::string& value = "") const;
    void clear() { events_.clear(); }

    // Long runs (the soak) turn keeping off and only stream to the sink.
    void setKeepEvents(bool keep) { keep_ = keep; }
    std::function<void(const TraceEvent&)> sink;
    std::function<double()> clock;

private:
    std::vector<TraceEvent> events_;
    bool keep_ = true;
};

} // namespace engine
