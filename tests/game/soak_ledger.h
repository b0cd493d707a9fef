#pragma once

#include "engine/core/Scene.h"
#include "engine/core/Trace.h"
#include "scenes/minigames/MiniGameFrame.h"
#include "scenes/shop/Scene_Counter.h"
#include "scenes/shop/Scene_Decoration.h"
#include "state/Keys.h"

#include <deque>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

// Follows a run's trace and checks the game's coin bookkeeping event by event: every write of
// "coin" must be the value stored just before plus an award the scene on screen gives (at most
// once per task, and no more in one visit than the whole of its tasks), minus the price of a
// locked item written in the same batch, or plus all of "COINS" moved in with "COINS" = 0 in the
// same batch. A write of "coin" from an older value shows as anything else, even one that
// happens to leave the wallet as it was. Every change of "COINS" must be a mini-game's winnings
// at time-up or that move. Anything else, or a negative wallet, is a fault with the recent
// events attached.
class CoinLedger {
public:
    // The scene on top is asked for when "COINS" grows, to compare with the game's winnings.
    std::function<engine::Scene*()> runningScene;

    explicit CoinLedger(std::map<std::string, int> stored) : values_(std::move(stored)) {}

    void onEvent(const engine::TraceEvent& e) {
        remember(e);
        if (e.event == "scene") {
            if (e.text("name") != current_) {
                previous_ = current_;
                current_ = e.text("name");
            }
            // A new scene (not one uncovered by a pop) starts its own tasks.
            if (e.text("op") != "pop") {
                awardsThisVisit_[current_].clear();
                timeUpsThisVisit_[current_] = 0;
            }
            lastSceneChange_ = e.t;
        } else if (e.event == "missing") {
            fault("missing file " + e.text("file"));
        } else if (e.event == "setting") {
            onSetting(e.text("key"), static_cast<int>(e.integer("value")), e.t);
        } else if (expected_) {
            fault("the second half of a batch never came: " + expected_->describe());
        }
    }

    // The end of a launch: a batch left half-way through is a fault.
    void endLaunch() {
        if (expected_)
            fault("launch ended inside a batch: " + expected_->describe());
        current_.clear();
        previous_.clear();
    }

    const std::map<std::string, int>& values() const { return values_; }
    const std::vector<std::string>& faults() const { return faults_; }
    double lastSceneChange() const { return lastSceneChange_; }
    const std::string& scene() const { return current_; }

    // Totals, for the report.
    long awarded = 0, spent = 0, won = 0, moved = 0;
    int purchases = 0;

private:
    // What the next setting must be: the rest of a transfer or of a purchase.
    struct Expectation {
        std::string key; // empty: any locked item key
        int value = 0;
        double t = 0;
        std::string describe() const {
            return (key.empty() ? std::string("an item") : key) + "=" + std::to_string(value);
        }
    };

    bool onScreen(const std::string& scene) const {
        return current_ == scene || previous_ == scene;
    }

    bool isItemKey(const std::string& key) const {
        for (int c = 0; c < 5; ++c)
            for (int n = 1; n <= 4; ++n)
                if (key == keys::designItemKey(c, n))
                    return true;
        return false;
    }

    // An award the scene on screen gives, and no more often in one visit than it has tasks:
    // a task paid twice is a fault.
    bool isAward(int delta) {
        struct Award {
            int coins, times;
        };
        static const std::map<std::string, std::vector<Award>> kAwards = {
            {"Scene_DailyBonus",
             {{100, 1}, {250, 1}, {300, 1}, {350, 1}, {400, 1}, {450, 1}, {500, 1}}},
            {"Scene_Decoration",
             {{3, Scene_Decoration::kTrash},
              {10, Scene_Decoration::kDirt + Scene_Decoration::kWater},
              {20, Scene_Decoration::kShoes}}},
            {"Scene_Counter", {{3, 1 + Scene_Counter::kNotes}}}, // the scan and each note
        };
        for (const auto& [scene, awards] : kAwards) {
            if (!onScreen(scene))
                continue;
            for (const Award& a : awards)
                if (a.coins == delta && awardsThisVisit_[scene][delta] < a.times) {
                    ++awardsThisVisit_[scene][delta];
                    if (scene == "Scene_Decoration" && paidThisVisit(scene) > kWholeClean)
                        fault("one clean of the shop paid " + std::to_string(paidThisVisit(scene)));
                    return true;
                }
        }
        return false;
    }

    // Every task of the shop cleaning paid once.
    static constexpr int kWholeClean = 182;

    int paidThisVisit(const std::string& scene) {
        int sum = 0;
        for (const auto& [coins, times] : awardsThisVisit_[scene])
            sum += coins * times;
        return sum;
    }

    bool inMiniGame() const {
        for (const char* g : {"miniPlay1", "miniPlay2", "miniPlay3", "miniPlay4"})
            if (onScreen(g))
                return true;
        return false;
    }

    void onSetting(const std::string& key, int value, double t) {
        const int old = get(key);
        if (expected_) {
            const Expectation want = *expected_;
            expected_.reset();
            const bool keyFits = want.key.empty() ? isItemKey(key) && old == 0 : key == want.key;
            if (!keyFits || value != want.value || t != want.t)
                fault("expected " + want.describe() + " in the same batch, got " + key + "=" +
                      std::to_string(value));
            values_[key] = value;
            return;
        }
        const int delta = value - old;
        values_[key] = value;
        // A game's time-up writes its winnings once, even when they are nothing.
        if (key == keys::kCoins && current_.rfind("miniPlay", 0) == 0 &&
            ++timeUpsThisVisit_[current_] > 1)
            fault("a second time-up payment in one game of " + current_);
        // Every write of the wallet pays or spends something; only the move of the winnings may
        // move nothing (the design scene moves them in five times a second).
        if (delta == 0 && key != keys::kCoin)
            return;
        if (key == keys::kCoin) {
            if (value < 0)
                fault("the wallet went negative: " + std::to_string(value));
            if (delta >= 0 && onScreen("Scene_DressUp") && delta == get(keys::kCoins)) {
                moved += delta;
                expected_ = Expectation{keys::kCoins, 0, t};
            } else if (delta > 0 && isAward(delta)) {
                awarded += delta;
            } else if (delta < 0 && onScreen("Scene_DressUp") &&
                       std::set<int>{50, 60, 80, 100}.count(-delta)) {
                spent += -delta;
                ++purchases;
                expected_ = Expectation{"", -delta, t};
            } else {
                fault("unexplained write of the wallet, " + std::to_string(old) + " -> " +
                      std::to_string(value) + ", in " + current_);
            }
        } else if (key == keys::kCoins) {
            if (delta < 0 || !inMiniGame()) {
                fault("\"COINS\" changed by " + std::to_string(delta) + " outside a transfer, in " +
                      current_);
                return;
            }
            won += delta;
            engine::Scene* s = runningScene ? runningScene() : nullptr;
            const auto* frame = s ? s->layer<MiniGameFrame>() : nullptr;
            if (frame && frame->gameCoins != delta)
                fault("\"COINS\" grew by " + std::to_string(delta) + " but the game won " +
                      std::to_string(frame->gameCoins));
        } else if (isItemKey(key)) {
            fault("item " + key + " changed to " + std::to_string(value) + " without a purchase");
        }
    }

    int get(const std::string& key) const {
        auto it = values_.find(key);
        return it == values_.end() ? 0 : it->second;
    }

    void remember(const engine::TraceEvent& e) {
        std::ostringstream line;
        line << e.t << " " << e.event;
        for (const auto& [k, v] : e.fields) {
            line << " " << k << "=";
            std::visit([&](const auto& x) { line << x; }, v);
        }
        recent_.push_back(line.str());
        if (recent_.size() > 25)
            recent_.pop_front();
    }

    void fault(const std::string& what) {
        std::string text = what + "\n  recent events:";
        for (const std::string& line : recent_)
            text += "\n    " + line;
        faults_.push_back(text);
    }

    std::map<std::string, int> values_;
    std::optional<Expectation> expected_;
    std::string current_, previous_;
    std::map<std::string, std::map<int, int>> awardsThisVisit_; // scene -> coins -> times
    std::map<std::string, int> timeUpsThisVisit_;
    double lastSceneChange_ = 0;
    std::deque<std::string> recent_;
    std::vector<std::string> faults_;
};
