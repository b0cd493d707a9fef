#pragma once

#include "app/GrownUpGate.h"
#include "engine/core/DrawList.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/core/Trace.h"
#include "engine/headless/TestDriver.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// Small queries on a test run's trace and frame, shared by the game's scene tests.
namespace gametest {

inline constexpr double kTick = 1.0 / 60.0;

// Times of the events of a kind whose text field key equals value (all of the kind when key is
// empty).
inline std::vector<double> times(const engine::Trace& trace, const std::string& event,
                                 const std::string& key = "", const std::string& value = "") {
    std::vector<double> out;
    for (const engine::TraceEvent& e : trace.events())
        if (e.event == event && (key.empty() || e.text(key) == value))
            out.push_back(e.t);
    return out;
}

inline std::vector<double> soundTimes(const engine::Trace& trace, const std::string& file) {
    return times(trace, "sound", "file", file);
}

inline std::vector<double> messageTimes(const engine::Trace& trace, const std::string& text) {
    return times(trace, "message", "text", text);
}

// Names of the scenes that replaced the running one, in order.
inline std::vector<std::string> replacements(const engine::Trace& trace) {
    std::vector<std::string> out;
    for (const engine::TraceEvent& e : trace.events())
        if (e.event == "scene" && e.text("op") == "replace")
            out.push_back(e.text("name"));
    return out;
}

// Settings writes as "key=value", in order.
inline std::vector<std::string> settingWrites(const engine::Trace& trace) {
    std::vector<std::string> out;
    for (const engine::TraceEvent& e : trace.all("setting"))
        out.push_back(e.text("key") + "=" + std::to_string(e.integer("value")));
    return out;
}

// The values written to one key, in order.
inline std::vector<int> valuesWritten(const engine::Trace& trace, const std::string& key) {
    std::vector<int> out;
    for (const engine::TraceEvent& e : trace.all("setting"))
        if (e.text("key") == key)
            out.push_back(static_cast<int>(e.integer("value")));
    return out;
}

// The grown-up gate opened last, as the trace tells it: when it opened, the answer and where
// each key of its pad stands, as a grown-up reading the screen would find them.
struct GateQuestion {
    int answer = 0;
    double openedAt = 0;
    std::vector<std::pair<int, engine::Vec2>> choices; // digit, centre in design points
    engine::Vec2 spotOfDigit(int digit) const {
        for (const auto& [n, at] : choices)
            if (n == digit)
                return at;
        return {};
    }
    // The keys a grown-up taps: the answer's digits, tens first.
    std::vector<engine::Vec2> answerTaps() const {
        std::vector<engine::Vec2> out;
        for (char c : std::to_string(answer))
            out.push_back(spotOfDigit(c - '0'));
        return out;
    }
    // A key that is not the answer's first digit.
    engine::Vec2 wrongFirstKey() const {
        const int tens = std::to_string(answer)[0] - '0';
        return spotOfDigit(tens == 9 ? 8 : tens + 1);
    }
};

inline std::optional<GateQuestion> lastGateQuestion(const engine::Trace& trace) {
    std::optional<GateQuestion> q;
    for (const engine::TraceEvent& e : trace.all("gate")) {
        if (e.text("op") != "open" || !e.list("choices"))
            continue;
        q = GateQuestion{static_cast<int>(e.integer("answer")), e.t, {}};
        for (const engine::TraceList::Record& c : e.list("choices")->items) {
            int n = 0;
            engine::Vec2 at;
            for (const auto& [key, value] : c) {
                if (key == "n")
                    n = static_cast<int>(value);
                else if (key == "x")
                    at.x = static_cast<float>(value);
                else if (key == "y")
                    at.y = static_cast<float>(value);
            }
            q->choices.emplace_back(n, at);
        }
    }
    return q;
}

// Waits until the gate opened last takes answers (it ignores touches in its first second).
inline void waitForGateToSettle(engine::TestDriver& d, const GateQuestion& q) {
    const double settled = q.openedAt + GrownUpGate::kSettleSeconds + kTick;
    if (d.time() < settled)
        d.advanceTo(settled);
}

// Keys in the answer (or a wrong first digit) at the gate opened last, once it takes answers,
// then waits until the ended gate has left the scene, so that the next tap is the scene's;
// false when none opened.
inline bool answerGate(engine::TestDriver& d, bool right = true) {
    std::optional<GateQuestion> q = lastGateQuestion(d.trace());
    if (!q)
        return false;
    waitForGateToSettle(d, *q);
    if (right) {
        for (engine::Vec2 key : q->answerTaps()) {
            d.tap(key);
            d.step(6);
        }
    } else {
        d.tap(q->wrongFirstKey());
    }
    for (double waited = 0; waited < 1.0 && d.scene() && d.scene()->layer<GrownUpGate>();
         waited += kTick)
        d.step();
    return true;
}

// How each gate ended, in order: "pass", "fail" or "close".
inline std::vector<std::string> gateEndings(const engine::Trace& trace) {
    std::vector<std::string> out;
    for (const engine::TraceEvent& e : trace.all("gate"))
        if (e.text("op") != "open")
            out.push_back(e.text("op"));
    return out;
}

inline engine::Frame frame(engine::TestDriver& d) {
    engine::Frame f;
    d.director().buildFrame(f);
    return f;
}

// Runs an empty layer, for effects that need a running scene around their nodes.
inline engine::Layer* runEmptyLayer(engine::TestDriver& d) {
    auto scene = std::make_unique<engine::Scene>("Test");
    engine::Layer* layer = scene->addChild(std::make_unique<engine::Layer>());
    d.run(std::move(scene));
    return layer;
}

// True when t lies within one tick after expected (an action's step lands on a tick).
inline bool atTick(double t, double expected) {
    return t >= expected - 1e-6 && t < expected + kTick + 1e-6;
}

} // namespace gametest
