// Plays the whole route through the game on the test driver and writes it out as a script for
// the desktop binary's headless mode (route.txt): every tap, drag and key with its game time,
// and "# screenshot T NAME" lines for the contact sheet. Positions come from the scenes' own
// sprites and tables, so after a layout change one run writes the route again:
//
//     build/tests/e2e/route_recorder > tests/e2e/route.txt
//
// The binary then replays the same frames: same start-up, same seed (--seed), same input.
#include "app/AppDelegate.h"
#include "app/GrownUpGate.h"
#include "engine/core/Engine.h"
#include "engine/headless/TestDriver.h"
#include "scenes/front/Scene_DailyBonus.h"
#include "scenes/front/Scene_Home.h"
#include "scenes/front/Scene_Level_Selection.h"
#include "scenes/front/Scene_Selection.h"
#include "scenes/minigames/miniPlay1.h"
#include "scenes/minigames/miniSelection.h"
#include "scenes/shop/Scene_Counter.h"
#include "scenes/shop/Scene_Decoration.h"
#include "scenes/shop/Scene_DressUp.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

using engine::Vec2;

namespace {

// The seed the route is played with: pass the same --seed to the binary.
constexpr uint32_t kSeed = 7;

// The desktop's stand-in interstitial (--stand-in-ads) covers the game for 2 s after the game
// asks for one, and a click in that time only closes it: the route waits it out before touching
// again.
constexpr double kAdCardSeconds = 2.0;

class Route {
public:
    Route() {
        d.engine().random().seedSelfSeeded(kSeed);
        d.platform().preloadMakesAvailable = true;
        d.trace().sink = [this](const engine::TraceEvent& e) {
            if (e.event == "message" &&
                (e.text("text") == "showSlot2" || e.text("text") == "showSlot3"))
                adAskedAt = e.t;
            if (e.event == "gate" && e.text("op") == "open")
                gate = e;
        };
    }

    engine::TestDriver d;
    AppDelegate app;

    void section(const char* text) { std::printf("\n# %s\n", text); }
    void screenshot(const char* name) {
        std::printf("# screenshot %.3f %s\n", d.time() + 0.0005, name);
    }

    void tap(Vec2 p) {
        clearOfAds();
        line("tap " + point(p));
        d.tap(p);
    }
    void tapOn(const engine::Node* n) {
        tap(n->getParent()->convertToWorldSpace(n->getPosition()));
    }
    void down(Vec2 p) {
        clearOfAds();
        line("down " + point(p));
        d.down(p);
    }
    void move(Vec2 p) {
        line("move " + point(p));
        d.move(p);
    }
    void up(Vec2 p) {
        line("up " + point(p));
        d.up(p);
    }
    void drag(Vec2 from, Vec2 to, double seconds) {
        clearOfAds();
        char s[32];
        std::snprintf(s, sizeof s, " %.3f", seconds);
        line("drag " + point(from) + " " + point(to) + s);
        d.drag(from, to, seconds);
    }
    void back() {
        clearOfAds();
        line("back");
        d.back();
    }
    // Answers the grown-up gate opened last as a grown-up would: reads the question (from the
    // trace), waits for the keys to take answers and keys in the sum's digits, tens first.
    void answerGate() {
        const engine::TraceList* choices = gate.list("choices");
        if (!choices) {
            std::fprintf(stderr, "route: no grown-up gate to answer at %.2f s\n", d.time());
            std::exit(1);
        }
        const double settled = gate.t + GrownUpGate::kSettleSeconds + 0.1;
        if (d.time() < settled)
            d.advanceTo(settled);
        for (char digit : std::to_string(gate.integer("answer"))) {
            for (const engine::TraceList::Record& c : choices->items)
                if (c.at(0).second == digit - '0')
                    tap({static_cast<float>(c.at(1).second), static_cast<float>(c.at(2).second)});
            d.advance(0.4);
        }
    }

    // Steps until the scene runs with its transition over; returns the time it was created.
    double arrive(const std::string& name, double limit = 12.0) {
        const double until = d.time() + limit;
        while (d.time() < until) {
            engine::Scene* s = d.scene();
            if (s && s->name() == name && !d.director().inTransition())
                return sceneStart;
            d.step();
        }
        std::fprintf(stderr, "route: %s not reached by %.2f s (running %s)\n", name.c_str(),
                     d.time(), d.scene() ? d.scene()->name().c_str() : "nothing");
        std::exit(1);
    }

    double sceneStart = 0;

private:
    void clearOfAds() {
        if (adAskedAt >= 0 && d.time() < adAskedAt + kAdCardSeconds + 0.1)
            d.advanceTo(adAskedAt + kAdCardSeconds + 0.1);
    }
    void line(const std::string& command) {
        std::printf("at %.3f %s\n", d.time(), command.c_str());
    }
    static std::string point(Vec2 p) {
        char s[48];
        std::snprintf(s, sizeof s, "%g %g", std::round(p.x * 100) / 100,
                      std::round(p.y * 100) / 100);
        return s;
    }

    double adAskedAt = -1;
    engine::TraceEvent gate;
};

void cleanTheShop(Route& r) {
    engine::TestDriver& d = r.d;
    Scene_Decoration* s = d.layer<Scene_Decoration>();
    // The finger is this far above the point the tool rubs.
    constexpr Vec2 kDusterReach{0, 200};
    constexpr Vec2 kMachineReach{0, 220};

    r.screenshot("cleaning");
    for (int k = 0; k < Scene_Decoration::kTrash; ++k) {
        r.drag(s->trash[k]->getPosition(), s->dustbinPoint, 0.4);
        d.advance(1.0);
    }
    d.advance(3.5);
    auto rubAway = [&](engine::Sprite* button, engine::Sprite* tool, const Vec2* spots, int count,
                       Vec2 reach) {
        r.tap(button->getPosition());
        d.advance(0.5);
        r.down(tool->getPosition());
        d.step();
        for (int k = 0; k < count; ++k)
            for (int i = 0; i < 23; ++i) {
                r.move(spots[k] + reach + Vec2{(i % 2 == 0) ? -3.0f : 3.0f, 0});
                d.step();
            }
        r.up(spots[count - 1] + reach);
    };
    rubAway(s->dusterButton, s->duster, s->dirtSpots.data(), Scene_Decoration::kDirt, kDusterReach);
    d.advance(5.0);
    r.screenshot("cleaning-dusted");
    rubAway(s->vacuumButton, s->machine, s->waterSpots.data(), Scene_Decoration::kWater,
            kMachineReach);
    d.advance(4.0);
    for (int k = 0; k < Scene_Decoration::kShoes; ++k)
        r.drag(s->shoeSpots[k], s->shelfSpots[k], 0.4);
    d.advance(1.0);
    r.tap(s->nextButton->getPosition());
    d.advance(3.6); // past the interstitial the celebration asks for
    r.screenshot("cleaning-celebration");
    d.advance(1.5);
    r.screenshot("cleaning-complete");
    r.tapOn(s->completeNextButton);
}

void pickLevel(Route& r, int number) {
    const double came = r.arrive("Scene_Level_Selection");
    r.d.advanceTo(came + 5.1);
    r.screenshot(number == 1 ? "level-selection" : "level-selection-again");
    r.tap(r.d.layer<Scene_Level_Selection>()->levelButtons[number - 1]->getPosition());
}

Scene_DressUp* meetTheCustomer(Route& r) {
    const double came = r.arrive("Scene_DressUp");
    Scene_DressUp* s = r.d.layer<Scene_DressUp>();
    r.d.advanceTo(came + 3.7);
    r.tap(s->bubble->getPosition());
    r.d.advance(7.0);
    return s;
}

void touchItem(Route& r, int k, int j) {
    Scene_DressUp* s = r.d.layer<Scene_DressUp>();
    r.tap(s->categorySpots[k]);
    r.tap(s->itemSpots[j]);
}
void applyPart(Route& r, int k, int j) {
    touchItem(r, k, j);
    r.d.advance(1.05);
}
void pressBuy(Route& r, int k, int j, const char* shot = nullptr) {
    touchItem(r, k, j);
    r.d.advance(1.05);
    if (shot)
        r.screenshot(shot);
    r.tapOn(r.d.layer<Scene_DressUp>()->buyButton);
    if (r.d.layer<Scene_DressUp>()->gridResting) // bought: the grid takes no taps for a moment
        r.d.advance(Scene_DressUp::kGridRestAfterPurchase + 0.05);
}

void checkOut(Route& r) {
    const double came = r.arrive("Scene_Counter");
    Scene_Counter* s = r.d.layer<Scene_Counter>();
    constexpr Vec2 kBagTopReach{0, 100};
    r.d.advanceTo(came + 4.4);
    r.screenshot("counter");
    r.drag(s->bag->getPosition(), s->scannerLight->getPosition() - kBagTopReach, 0.4);
    r.d.advance(5.2);
    for (int k = 0; k < Scene_Counter::kNotes; ++k) {
        r.drag(s->noteSpots[k], s->cardMachine->getPosition(), 0.3);
        r.d.step();
    }
    r.d.advance(0.6);
    r.screenshot("counter-paid");
    r.tap(s->nextButton->getPosition());
}

// The odd-tile grid played for real: a tile showing the odd picture every quarter second.
void playOddTiles(Route& r) {
    miniPlay1* game = r.d.layer<miniPlay1>();
    const double until = r.d.time() + 70;
    bool shot = false;
    while (r.d.time() < until && !(game->secondsLeft == 0 && !game->running)) {
        if (game->running && game->ownsTable()) {
            for (int k = 0; k < game->gridTiles(); ++k) {
                const TileRecord& tile = miniPlay1::d[k];
                if (!tile.showsCommon && tile.tileSprite->isVisible() &&
                    tile.tileSprite->getScale() >= 0.9f) {
                    r.tap(tile.tileSprite->getPosition());
                    break;
                }
            }
            if (!shot && game->secondsLeft < 50) {
                r.screenshot("minigame-1");
                shot = true;
            }
        }
        r.d.advance(0.25);
    }
}

// A game left to run out: the countdown, sixty seconds, the panel popping up.
void waitForTimeUp(Route& r, const char* shot) {
    auto* game = dynamic_cast<MiniGameFrame*>(r.d.scene()->getChildAt(0));
    const double came = r.sceneStart;
    r.d.advanceTo(came + 20);
    r.screenshot(shot);
    while (!(game->secondsLeft == 0 && !game->running) && r.d.time() < came + 80)
        r.d.step();
}

void playMiniGame(Route& r, int n, const char* shot, const char* panelShot) {
    r.arrive("miniSelection");
    r.d.advance(2.1);
    if (n == 0)
        r.screenshot("minigame-hub");
    r.tap(r.d.layer<miniSelection>()->gameButtons[n]->getPosition());
    r.arrive("miniPlay" + std::to_string(n + 1));
    if (n == 0)
        playOddTiles(r);
    else
        waitForTimeUp(r, shot);
    r.d.advance(2.2); // the panel is up and the time-up interstitial gone
    if (panelShot)
        r.screenshot(panelShot);
    auto* frame = dynamic_cast<MiniGameFrame*>(r.d.scene()->getChildAt(0));
    if (n == 3) {
        // More games asks a grown-up first; a tap outside the gate (on the top home button,
        // which must not hear it) turns it away.
        r.tapOn(frame->panelMoreGamesButton);
        r.d.advance(GrownUpGate::kSettleSeconds +
                    0.2); // its keys and outside answer after a second
        r.tapOn(frame->topHomeButton);
        r.d.advance(GrownUpGate::kLingerSeconds + 0.3);
    }
    r.tapOn(frame->panelHomeButton);
}

} // namespace

int main() {
    Route r;
    engine::TestDriver& d = r.d;
    d.trace().sink = [&r, previous = d.trace().sink](const engine::TraceEvent& e) {
        if (e.event == "scene")
            r.sceneStart = e.t;
        previous(e);
    };

    std::printf("# The whole route through the game, for the headless desktop binary:\n"
                "#   tiptoe --headless --stand-in-ads --seed %u --settings EMPTY_DIR --script "
                "route.txt\n"
                "# Written by route_recorder (tests/e2e/route_recorder.cpp); do not edit by "
                "hand.\n",
                kSeed);
    d.launch(r.app);
    d.advance(0.5);
    r.screenshot("splash");

    r.section("Home: wait for the play button, then play (a fresh install: the bonus is due)");
    r.arrive("Scene_Home");
    d.advance(6.0);
    r.screenshot("home");

    r.section("Rate us asks a grown-up first: the sum keyed in opens the store page");
    r.tap(d.layer<Scene_Home>()->rateButton->getPosition());
    d.advance(0.5);
    r.screenshot("grown-up-gate");
    r.answerGate();
    d.advance(GrownUpGate::kLingerSeconds + 0.3);
    r.tap(d.layer<Scene_Home>()->playButton->getPosition());

    r.section("Daily bonus: collect the first day's 100 coins");
    r.arrive("Scene_DailyBonus");
    d.advance(1.0);
    r.screenshot("daily-bonus");
    r.tap(d.layer<Scene_DailyBonus>()->collectButton->getPosition());

    r.section("Selection: clean the shop (design is still locked)");
    r.arrive("Scene_Selection");
    d.advance(1.0);
    r.screenshot("selection");
    r.tap(d.layer<Scene_Selection>()->activityButtons[0]->getPosition());
    r.arrive("Scene_Loading");
    d.advance(2.0);
    r.screenshot("loading");

    r.section("Shop cleaning: trash, dust, puddles, shoes; the celebration and the completion "
              "screen's next button");
    r.arrive("Scene_Decoration");
    cleanTheShop(r);

    r.section("Selection again: design is open now");
    r.arrive("Scene_Selection");
    d.advance(1.0);
    r.tap(d.layer<Scene_Selection>()->activityButtons[1]->getPosition());

    r.section("Level selection: level 1");
    pickLevel(r, 1);

    r.section("Shoe design: meet the customer, buy a 100-coin decoration and an 80-coin heel, "
              "finish the shoe");
    Scene_DressUp* s = meetTheCustomer(r);
    r.screenshot("design");
    pressBuy(r, 4, 5, "design-buy-panel");
    applyPart(r, 4, 5);
    pressBuy(r, 3, 4);
    applyPart(r, 3, 4);
    applyPart(r, 0, 0);
    applyPart(r, 1, 1);
    applyPart(r, 2, 0);
    d.advance(1.0);
    r.screenshot("design-done");
    r.tap(s->nextButton->getPosition());

    r.section("Checkout counter: the bag over the scanner, five notes onto the card machine");
    checkOut(r);

    r.section("Level 2: buy a 100-coin design pattern, then try a 100-coin upper with too few "
              "coins: the store panel");
    pickLevel(r, 2);
    s = meetTheCustomer(r);
    pressBuy(r, 2, 5);
    applyPart(r, 2, 5);
    pressBuy(r, 1, 5);
    d.advance(1.05);
    r.screenshot("store-panel");

    r.section("Store panel: the rewarded video (it returns by itself), then the mini-games");
    r.tapOn(s->storeButtons[0]);
    d.advance(0.3);
    r.screenshot("rewarded-video");
    d.advance(1.0);
    r.arrive("Scene_DressUp", 3.0);
    d.advance(1.0);
    r.tapOn(s->storeButtons[1]);

    r.section("Mini-game hub and the four games, each to time-up, back to the hub");
    playMiniGame(r, 0, nullptr, "minigame-1-time-up");
    playMiniGame(r, 1, "minigame-2", nullptr);
    playMiniGame(r, 2, "minigame-3", nullptr);
    playMiniGame(r, 3, "minigame-4", "minigame-4-time-up");

    r.section("Close the hub: back in the design scene, the winnings move into the wallet");
    r.arrive("miniSelection");
    d.advance(2.1);
    r.tap(d.layer<miniSelection>()->closeButton->getPosition());
    r.arrive("Scene_DressUp", 3.0);
    d.advance(1.0);
    r.screenshot("design-after-games");

    r.section("Back to the home scene, the exit dialog, yes");
    r.back();
    r.arrive("Scene_Home");
    d.advance(6.0);
    r.back();
    d.advance(1.0);
    r.screenshot("exit-dialog");
    r.tapOn(d.layer<Scene_Home>()->exitYes);
    d.step(5);
    if (d.platform().exitStatus != 0) {
        std::fprintf(stderr, "route: the exit dialog did not end the game\n");
        return 1;
    }
    std::fprintf(stderr, "route: %.1f s of game time, %d missing files\n", d.time(),
                 d.trace().count("missing"));
    return 0;
}
