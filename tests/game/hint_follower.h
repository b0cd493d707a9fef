#pragma once

// A child who does only what the hint hand shows, for checking that each scene's hints lead
// all the way through it.

#include "effects/HintHand.h"
#include "engine/headless/TestDriver.h"

#include <optional>
#include <string>
#include <vector>

namespace gametest {

// Waits (at most `patience` seconds) until the scene's layer L names a next step; nothing once
// another scene has taken over.
template <class L>
std::optional<HintStep> awaitHint(engine::TestDriver& d, const std::string& scene,
                                  double patience = 12.0) {
    const double until = d.time() + patience;
    while (d.time() < until) {
        if (!d.scene() || d.scene()->name() != scene || !d.layer<L>())
            return std::nullopt;
        if (std::optional<HintStep> step = d.layer<L>()->nextStep())
            return step;
        d.step();
    }
    return std::nullopt;
}

// Does the step: a tap on its spot, or a press at the start, a carry to the end, a little
// scrubbing there (tools rub patches away) and a lift.
inline void perform(engine::TestDriver& d, const HintStep& step) {
    if (step.kind == HintStep::Kind::Tap) {
        d.tap(step.from);
        return;
    }
    d.down(step.from);
    constexpr int kLegFrames = 12;
    for (int f = 1; f <= kLegFrames; ++f) {
        d.step();
        d.move(step.from + (step.to - step.from) * (static_cast<float>(f) / kLegFrames));
    }
    for (int i = 0; i < 30; ++i) {
        d.step();
        d.move(step.to + engine::Vec2{i % 2 == 0 ? -4.0f : 4.0f, 0});
    }
    d.up(step.to);
}

// Follows the hints of scene L until another scene takes over or no hint comes; returns the
// steps taken.
template <class L>
std::vector<HintStep> followHints(engine::TestDriver& d, const std::string& scene,
                                  int maxSteps = 40) {
    std::vector<HintStep> taken;
    while (static_cast<int>(taken.size()) < maxSteps) {
        const std::optional<HintStep> step = awaitHint<L>(d, scene);
        if (!step)
            break;
        taken.push_back(*step);
        perform(d, *step);
        d.step();
    }
    return taken;
}

} // namespace gametest
