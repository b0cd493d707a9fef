#pragma once

#include "engine/core/Menu.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/headless/TestDriver.h"

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <random>
#include <vector>

// A child at the screen: taps buttons and anywhere else, taps all over open dialogs, drags
// things about (sometimes right off the play area and back), rubs, presses back (at any moment,
// and often just after a button), and puts the app away and brings it back, at random moments.
// Buttons are found on the screen (visible, enabled menu items) so the play goes deep into the
// game instead of tapping empty floor; everything else is mostly uniform over the design space,
// and sometimes in the bars beside it, just past an edge or far away, where a mouse can be.
class RandomPlayer {
public:
    explicit RandomPlayer(uint32_t seed) : random_(seed) {}

    // Hooks for going to the background and back (the application's lifecycle calls).
    std::function<void()> toBackground, toForeground;
    // Around every back press, for a check of where it leads.
    std::function<void()> beforeBack, afterBack;
    // Just before every finger goes down, with where.
    std::function<void(engine::Vec2)> touchingDown;

    // The hint hand has shown a tap (from == to) or a carry.
    void hintShown(engine::Vec2 from, engine::Vec2 to, bool tap) { hint_ = Hint{from, to, tap}; }

    // How this child plays for a while: some press back and put the app away a lot, some keep
    // at the buttons. Weights of tap-a-button, tap-anywhere, drag, rub, back, away-and-back,
    // just watching, two fingers at once, taps on a dialog, waiting for the hint hand, hammering
    // one spot and double taps.
    void newTemperament() {
        weights_ = {pick(20, 70),
                    pick(5, 20),
                    pick(5, 25),
                    pick(2, 12),
                    pick(0, 4) == 0 ? pick(2, 6) : pick(0, 1),
                    pick(0, 3),
                    pick(3, 15),
                    pick(0, 8),
                    pick(0, 8),
                    pick(0, 12),
                    pick(0, 8),
                    pick(0, 8)};
        // Out of every hundred buttons, how many this child follows with the back key.
        backAfterButton_ = pick(0, 2) == 0 ? pick(10, 30) : pick(0, 3);
    }

    // A child who wants out: mostly buttons and the back key.
    void wantOut() { weights_ = {50, 5, 5, 2, 10, 0, 2, 0, 2, 2, 2, 2}; }

    // One gesture and the pause after it.
    void play(engine::TestDriver& d) {
        int roll = pick(0, total() - 1);
        int kind = 0;
        while (roll >= weights_[static_cast<size_t>(kind)])
            roll -= weights_[static_cast<size_t>(kind++)];
        switch (kind) {
        case 0:
            tapButton(d);
            break;
        case 1:
            tap(d, anywhere());
            break;
        case 2:
            dragSomething(d);
            break;
        case 3:
            rub(d);
            break;
        case 4:
            back(d);
            break;
        case 5:
            backgroundAndReturn(d);
            break;
        case 7:
            twoFingers(d);
            break;
        case 8:
            tapOnDialog(d);
            break;
        case 9:
            followHint(d);
            break;
        case 10:
            hammer(d);
            break;
        case 11:
            doubleTap(d);
            break;
        default:
            break;
        }
        if (!ended(d))
            d.step(pick(1, 90));
    }

    static bool ended(engine::TestDriver& d) {
        return d.director().hasEnded() || d.platform().exitStatus != -1;
    }

    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }

private:
    static engine::Vec2 at(int x, int y) { return {static_cast<float>(x), static_cast<float>(y)}; }

    void pressed(engine::Vec2 p) {
        if (touchingDown)
            touchingDown(p);
    }
    void tap(engine::TestDriver& d, engine::Vec2 p) {
        pressed(p);
        d.tap(p);
    }
    void down(engine::TestDriver& d, engine::Vec2 p) {
        pressed(p);
        d.down(p);
    }

    // A button (or anywhere), or the spot where one was.
    engine::Vec2 aButtonOrAnywhere(engine::TestDriver& d) {
        std::vector<engine::Vec2> buttons, things;
        survey(d, buttons, things);
        if (buttons.empty() || pick(0, 3) == 0)
            return anywhere();
        return buttons[static_cast<size_t>(pick(0, static_cast<int>(buttons.size()) - 1))];
    }

    // The same spot tapped again and again, 0.2 to 1 s apart, whatever each tap brings up there.
    void hammer(engine::TestDriver& d) {
        const engine::Vec2 spot = aButtonOrAnywhere(d);
        for (int taps = pick(3, 10); taps > 0 && !ended(d); --taps) {
            tap(d, spot);
            d.step(pick(12, 60));
        }
    }

    // Two taps within 0.2 s, on one spot or two near each other.
    void doubleTap(engine::TestDriver& d) {
        const engine::Vec2 spot = aButtonOrAnywhere(d);
        tap(d, spot);
        d.step(pick(1, 12));
        if (!ended(d))
            tap(d, pick(0, 1) == 0 ? spot : spot + at(pick(-30, 30), pick(-30, 30)));
    }

    // Mostly on the play area, now and then off it.
    engine::Vec2 anywhere() {
        return pick(0, 9) == 0 ? offTheArea() : at(pick(0, 1096), pick(0, 640));
    }

    // The bars beside a wide window, just past an edge (where the shop parks what it has done
    // with), or far away.
    engine::Vec2 offTheArea() {
        switch (pick(0, 3)) {
        case 0:
            return at(pick(-400, -1), pick(-50, 690));
        case 1:
            return at(pick(1097, 1650), pick(-50, 690));
        case 2:
            return at(pick(-50, 1146), pick(0, 1) == 0 ? pick(-300, -1) : pick(641, 940));
        default:
            return at(pick(-6000, 6000), pick(-6000, 6000));
        }
    }

    // Waits (at most 8 s) for the hint hand, then does what it showed: a tap, or a carry and,
    // now and then, a rub where it ends, as a child dusts where the hand went.
    void followHint(engine::TestDriver& d) {
        hint_.reset();
        for (int f = 0; f < 480 && !hint_ && !ended(d); ++f)
            d.step();
        if (!hint_ || ended(d))
            return;
        const Hint h = *hint_;
        if (h.tap) {
            tap(d, h.from);
            return;
        }
        down(d, h.from);
        slide(d, h.from, h.to, pick(10, 40));
        if (pick(0, 1) == 0)
            scrub(d, h.to, pick(10, 50), 20, 15);
        d.up(h.to);
    }

    void back(engine::TestDriver& d) {
        if (beforeBack)
            beforeBack();
        d.back();
        if (afterBack)
            afterBack();
    }

    // The finger slides from a to b, a little every frame.
    void slide(engine::TestDriver& d, engine::Vec2 a, engine::Vec2 b, int frames) {
        for (int i = 1; i <= frames && !ended(d); ++i) {
            d.step();
            d.move(a + (b - a) * (static_cast<float>(i) / static_cast<float>(frames)));
        }
    }

    static bool shown(const engine::Node* n) {
        for (; n; n = n->getParent())
            if (!n->isVisible())
                return false;
        return true;
    }

    static engine::Rect worldBox(const engine::Node& n) {
        const engine::Rect box = n.getBoundingBox();
        if (!n.getParent())
            return box;
        const engine::Vec2 lo = n.getParent()->convertToWorldSpace(box.origin);
        const engine::Vec2 hi = n.getParent()->convertToWorldSpace(
            {box.origin.x + box.size.width, box.origin.y + box.size.height});
        return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }

    static engine::Vec2 worldCentre(const engine::Node& n) {
        const engine::Rect box = n.getBoundingBox();
        const engine::Vec2 centre{box.origin.x + box.size.width / 2,
                                  box.origin.y + box.size.height / 2};
        return n.getParent() ? n.getParent()->convertToWorldSpace(centre) : centre;
    }

    // Visible, enabled buttons of the scene on top; smaller pictures to pick up, and among them
    // the ones that move (a child goes for what wiggles: a tool ready to use, a note); and the
    // boxes of the big pictures a dialog is made of, top one last.
    void survey(engine::TestDriver& d, std::vector<engine::Vec2>& buttons,
                std::vector<engine::Vec2>& things, std::vector<engine::Rect>* panels = nullptr,
                std::vector<engine::Vec2>* lively = nullptr) {
        engine::Scene* scene = d.scene();
        if (!scene)
            return;
        scene->walk([&](engine::Node& n) {
            if (!shown(&n))
                return;
            if (auto* item = dynamic_cast<engine::MenuItemImage*>(&n)) {
                auto* menu = dynamic_cast<engine::Menu*>(item->getParent());
                if (item->isEnabled() && (!menu || menu->isEnabled()))
                    buttons.push_back(worldCentre(n));
            } else if (dynamic_cast<engine::Sprite*>(&n)) {
                const engine::Size s = n.getBoundingBox().size;
                if (s.width < 400 && s.height < 400) {
                    things.push_back(worldCentre(n));
                    if (lively && n.getNumberOfRunningActions() > 0)
                        lively->push_back(worldCentre(n));
                } else if (panels && s.width < 1000 && s.height >= 150)
                    panels->push_back(worldBox(n));
            }
        });
    }

    void tapButton(engine::TestDriver& d) {
        std::vector<engine::Vec2> buttons, things;
        survey(d, buttons, things);
        // Now and then one of the buttons drawn on top: those of an open dialog or gate.
        const int count = static_cast<int>(buttons.size());
        if (buttons.empty())
            tap(d, anywhere());
        else
            tap(d, buttons[static_cast<size_t>(
                       pick(pick(0, 2) == 0 ? std::max(0, count - 3) : 0, count - 1))]);
        // A button often changes the scene a little later: back in the middle of that.
        if (pick(0, 99) < backAfterButton_ && !ended(d)) {
            d.step(pick(0, 120));
            if (!ended(d))
                back(d);
        } else if (pick(0, 4) == 0 && !ended(d)) {
            // Quick hands: the next button straight after, on whatever the first one brought.
            d.step(pick(0, 12));
            std::vector<engine::Vec2> next;
            survey(d, next, things);
            if (!next.empty() && !ended(d))
                tap(d, next[static_cast<size_t>(pick(0, static_cast<int>(next.size()) - 1))]);
        }
    }

    // Taps all over the dialog on top (or another big picture): its empty middle, its edges.
    void tapOnDialog(engine::TestDriver& d) {
        std::vector<engine::Vec2> buttons, things;
        std::vector<engine::Rect> panels;
        survey(d, buttons, things, &panels);
        if (panels.empty()) {
            tap(d, anywhere());
            return;
        }
        const engine::Rect box =
            pick(0, 1) == 0
                ? panels.back()
                : panels[static_cast<size_t>(pick(0, static_cast<int>(panels.size()) - 1))];
        for (int taps = pick(1, 4); taps > 0 && !ended(d); --taps) {
            tap(d, at(static_cast<int>(box.origin.x) + pick(0, static_cast<int>(box.size.width)),
                      static_cast<int>(box.origin.y) + pick(0, static_cast<int>(box.size.height))));
            d.step(pick(1, 20));
        }
    }

    // A thing carried to another thing (a shoe to its shelf, a note to the machine) or anywhere.
    void dragSomething(engine::TestDriver& d) {
        std::vector<engine::Vec2> buttons, things;
        survey(d, buttons, things);
        auto any = [&](const std::vector<engine::Vec2>& v) {
            return v[static_cast<size_t>(pick(0, static_cast<int>(v.size()) - 1))];
        };
        const engine::Vec2 from = things.empty() ? anywhere() : any(things);
        const engine::Vec2 to = things.empty() || pick(0, 2) == 0 ? anywhere() : any(things);
        if (pick(0, 3) != 0) {
            pressed(from);
            d.drag(from, to, pick(3, 60) / 60.0);
            return;
        }
        // Held right off the play area, moved about out there, and let go there or back on it.
        const engine::Vec2 off = offTheArea();
        down(d, from);
        slide(d, from, off, pick(2, 40));
        const engine::Vec2 wander = off + at(pick(-200, 200), pick(-200, 200));
        slide(d, off, wander, pick(1, 30));
        const engine::Vec2 last = pick(0, 1) == 0 ? offTheArea() : to;
        slide(d, wander, last, pick(1, 30));
        d.up(last);
    }

    // Back and forth over one spot, as a child dusts or vacuums; then perhaps over something
    // else, and perhaps off the side of the window.
    void rub(engine::TestDriver& d) {
        std::vector<engine::Vec2> buttons, things, lively;
        survey(d, buttons, things, nullptr, &lively);
        const std::vector<engine::Vec2>& pool = lively.empty() || pick(0, 1) == 0 ? things : lively;
        const engine::Vec2 start =
            pool.empty() || pick(0, 3) == 0
                ? anywhere()
                : pool[static_cast<size_t>(pick(0, static_cast<int>(pool.size()) - 1))];
        down(d, start);
        scrub(d, start);
        engine::Vec2 last = start;
        // What is held is carried over something (held up a little, as a cloth or a nozzle is
        // held over the dirt) and rubbed there.
        if (!things.empty() && pick(0, 1) == 0 && !ended(d)) {
            const engine::Vec2 over =
                things[static_cast<size_t>(pick(0, static_cast<int>(things.size()) - 1))] +
                at(0, pick(0, 260));
            slide(d, last, over, pick(2, 20));
            scrub(d, over);
            last = over;
        }
        // The rubbing runs off the side of the window and carries on out there.
        if (pick(0, 2) == 0 && !ended(d)) {
            const engine::Vec2 off =
                at(pick(0, 1) == 0 ? pick(-300, -1) : pick(1097, 1650), pick(-50, 690));
            slide(d, last, off, pick(2, 20));
            scrub(d, off);
            last = off;
        }
        d.up(last);
    }

    // Strokes about spot, at most dx and dy away.
    void scrub(engine::TestDriver& d, engine::Vec2 spot) { scrub(d, spot, pick(4, 40), 60, 40); }
    void scrub(engine::TestDriver& d, engine::Vec2 spot, int strokes, int dx, int dy) {
        for (int i = 0; i < strokes && !ended(d); ++i) {
            d.step(pick(1, 4));
            d.move(spot + at(pick(-dx, dx), pick(-dy, dy)));
        }
    }

    // One finger holds or carries a thing while another taps a button or grabs something else,
    // and they let go in either order.
    void twoFingers(engine::TestDriver& d) {
        std::vector<engine::Vec2> buttons, things;
        survey(d, buttons, things);
        auto any = [&](const std::vector<engine::Vec2>& v) {
            return v.empty() ? anywhere()
                             : v[static_cast<size_t>(pick(0, static_cast<int>(v.size()) - 1))];
        };
        engine::Director& dir = d.director();
        const int first = ++fingerIds_, second = ++fingerIds_;
        const engine::Vec2 a = any(things);
        const engine::Vec2 b = pick(0, 1) == 0 ? any(buttons) : any(things);
        pressed(a);
        dir.touchBegan(first, a);
        d.step(pick(0, 10));
        pressed(b);
        dir.touchBegan(second, b);
        const engine::Vec2 to = pick(0, 1) == 0 ? any(things) : anywhere();
        const int frames = pick(1, 30);
        for (int i = 1; i <= frames && !ended(d); ++i) {
            d.step();
            dir.touchMoved(first, a + (to - a) * (static_cast<float>(i) / frames));
        }
        if (pick(0, 1) == 0) {
            dir.touchEnded(second, b);
            dir.touchEnded(first, to);
        } else {
            dir.touchEnded(first, to);
            d.step(pick(0, 10));
            dir.touchEnded(second, b);
        }
    }

    void backgroundAndReturn(engine::TestDriver& d) {
        if (toBackground)
            toBackground();
        d.step(pick(1, 600));
        if (toForeground)
            toForeground();
    }

    int total() const {
        int sum = 0;
        for (int w : weights_)
            sum += w;
        return sum;
    }

    std::mt19937 random_;
    struct Hint {
        engine::Vec2 from, to;
        bool tap;
    };
    std::optional<Hint> hint_;
    std::array<int, 12> weights_{40, 15, 17, 10, 4, 3, 11, 3, 4, 5, 3, 3};
    int backAfterButton_ = 5;
    int fingerIds_ = 100000; // far from the test driver's own touch ids
};
