#pragma once

#include "engine/core/Trace.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

// Checks what a back press leads to: in a scene that goes home on back, the press starts the
// change to the home scene at once, and no other scene change follows for three seconds (a
// change the scene had queued before the press must not win). Scenes that ignore the key, or
// a press during a transition, expect nothing.
class BackWatch {
public:
    static constexpr double kStaysHome = 3.0;

    static bool goesHomeOnBack(const std::string& scene) {
        static const std::set<std::string> kScenes = {"Scene_Selection",  "Scene_Level_Selection",
                                                      "Scene_DailyBonus", "Scene_Decoration",
                                                      "Scene_DressUp",    "Scene_Counter"};
        return kScenes.count(scene) > 0;
    }

    // Just before a back press at time t in scene (the one on top), settled or not.
    void pressing(double t, const std::string& scene, bool settled) {
        if (!settled || !goesHomeOnBack(scene))
            return;
        watch_ = Watch{t, scene, false};
    }

    // Just after the press has been handled.
    void pressed() {
        if (watch_ && !watch_->home)
            fault("back in " + watch_->from + " at " + std::to_string(watch_->t) +
                  " s did not go home");
    }

    void onEvent(const engine::TraceEvent& e) {
        if (!watch_ || e.event != "scene")
            return;
        if (e.t > watch_->t + kStaysHome) {
            watch_.reset();
            return;
        }
        if (!watch_->home && e.text("op") == "replace" && e.text("name") == "Scene_Home") {
            watch_->home = true;
            return;
        }
        fault("back in " + watch_->from + " at " + std::to_string(watch_->t) + " s, then " +
              e.text("op") + " " + e.text("name") + " at " + std::to_string(e.t) + " s");
        watch_.reset();
    }

    // A launch ends (the exit dialog's yes may come within the three seconds).
    void endLaunch() { watch_.reset(); }

    const std::vector<std::string>& faults() const { return faults_; }

private:
    struct Watch {
        double t;
        std::string from;
        bool home;
    };

    void fault(const std::string& what) { faults_.push_back(what); }

    std::optional<Watch> watch_;
    std::vector<std::string> faults_;
};
