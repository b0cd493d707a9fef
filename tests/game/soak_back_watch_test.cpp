// The soak's back-key check must see a back press that does not lead home, or that a queued
// scene change overrules.
#include "game/soak_back_watch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Plays one back press per table row into a fresh BackWatch and compares whether a fault was
// recorded, not its text, with what the row expects. The press is at 10.0 s, and a row's events go
// in either between pressing() and pressed() or after both. That split matters because pressed()
// is where the watch decides whether home came at once.
struct SceneEvent {
    double t;
    const char* op;
    const char* name;
};

struct Case {
    // Ends up in the gtest test name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* name;
    const char* from;
    bool settled;
    std::vector<SceneEvent> during; // scene events inside the press
    std::vector<SceneEvent> after;
    bool faulty;
};

engine::TraceEvent sceneEvent(const SceneEvent& s) {
    return {s.t, "scene", {{"op", std::string(s.op)}, {"name", std::string(s.name)}}};
}

class BackWatchCases : public testing::TestWithParam<Case> {};

TEST_P(BackWatchCases, FindsExactlyTheBackPressesThatDoNotStayHome) {
    const Case& c = GetParam();
    BackWatch watch;
    watch.pressing(10.0, c.from, c.settled);
    for (const SceneEvent& s : c.during)
        watch.onEvent(sceneEvent(s));
    watch.pressed();
    for (const SceneEvent& s : c.after)
        watch.onEvent(sceneEvent(s));
    watch.endLaunch();
    EXPECT_EQ(!watch.faults().empty(), c.faulty)
        << (watch.faults().empty() ? "no fault" : watch.faults().front());
}

// The watch runs to 13.0 s: a change at 16.0 s merely ends it, while one at 10.3 s is a fault.
// SomewhereElse faults inside the press, which clears the watch before pressed().
INSTANTIATE_TEST_SUITE_P(
    Presses, BackWatchCases,
    testing::Values(
        Case{"HomeAndStays", "Scene_Counter", true, {{10.0, "replace", "Scene_Home"}}, {}, false},
        Case{"HomeThenPlayLater",
             "Scene_Selection",
             true,
             {{10.0, "replace", "Scene_Home"}},
             {{16.0, "replace", "Scene_Selection"}},
             false},
        Case{"HomeThenAQueuedChange",
             "Scene_Selection",
             true,
             {{10.0, "replace", "Scene_Home"}},
             {{10.3, "replace", "Scene_Loading"}},
             true},
        Case{"NoWayHome", "Scene_DressUp", true, {}, {}, true},
        Case{"SomewhereElse",
             "Scene_Decoration",
             true,
             {{10.0, "replace", "Scene_Selection"}},
             {},
             true},
        Case{"ASceneThatIgnoresBack", "miniPlay2", true, {}, {}, false},
        Case{"DuringATransition", "Scene_Counter", false, {}, {}, false}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

} // namespace
