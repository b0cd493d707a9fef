/*
 * Stamps each event with the clock, hands it to the sink and keeps it for later queries. The typed
 * getters all go through find and fall back to a neutral value, so a caller who must tell a
 * missing field from a stored 0 or false has to call find itself. Events recorded while keeping is
 * off reach only the sink, and neither all nor count sees them.
 */
#include "engine/core/Trace.h"

#include <ostream>

namespace engine {

const TraceValue* TraceEvent::find(const std::string& key) const {
    // With a repeated key the first field wins. The pointer returned points into this event's own
    // fields, so it must not outlive them.
    for (const auto& [k, v] : fields)
        if (k == key)
            return &v;
    return nullptr;
}

std::string TraceEvent::text(const std::string& key) const {
    const TraceValue* v = find(key);
    if (v && std::holds_alternative<std::string>(*v))
        return std::get<std::string>(*v);
    return {};
}

int64_t TraceEvent::integer(const std::string& key) const {
    const TraceValue* v = find(key);
    if (v && std::holds_alternative<int64_t>(*v))
        return std::get<int64_t>(*v);
    return 0;
}

bool TraceEvent::flag(const std::string& key) const {
    const TraceValue* v = find(key);
    return v && std::holds_alternative<bool>(*v) && std::get<bool>(*v);
}

Vec2 TraceEvent::point(const std::string& key) const {
    const TraceValue* v = find(key);
    if (v && std::holds_alternative<Vec2>(*v))
        return std::get<Vec2>(*v);
    return {};
}

const TraceList* TraceEvent::list(const std::string& key) const {
    const TraceValue* v = find(key);
    return v ? std::get_if<TraceList>(v) : nullptr;
}

std::ostream& operator<<(std::ostream& os, const TraceList& list) {
    os << '[';
    for (size_t i = 0; i < list.items.size(); ++i) {
        os << (i ? ",{" : "{");
        for (size_t k = 0; k < list.items[i].size(); ++k)
            os << (k ? "," : "") << '"' << list.items[i][k].first
               << "\":" << list.items[i][k].second;
        os << '}';
    }
    return os << ']';
}

void Trace::record(std::string event, std::vector<std::pair<std::string, TraceValue>> fields) {
    TraceEvent e{clock ? clock() : 0.0, std::move(event), std::move(fields)};
    // The sink comes first because the move below empties e.
    if (sink)
        sink(e);
    if (keep_)
        events_.push_back(std::move(e));
}

std::vector<TraceEvent> Trace::all(const std::string& event) const {
    std::vector<TraceEvent> out;
    for (const auto& e : events_)
        if (e.event == event)
            out.push_back(e);
    return out;
}

int Trace::count(const std::string& event, const std::string& key, const std::string& value) const {
    int n = 0;
    // An empty key counts every event of the kind. Otherwise a field that is absent or not text
    // reads as "" and so matches an empty value.
    for (const auto& e : events_)
        if (e.event == event && (key.empty() || e.text(key) == value))
            ++n;
    return n;
}

} // namespace engine
