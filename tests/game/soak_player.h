#pragma once

#include "engine/core/Menu.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/headless/TestDriver.h"

#include <array>
#include <random>
#include <vector>

// A child at the screen: taps buttons and anywhere else, drags things about, rubs, presses
// back, and puts the app away and brings it back, at random moments. Buttons are found on the
// screen (visible, enabled menu items) so the play goes deep into the game instead of tapping
// empty floor; everything else is uniform over the design space.
class RandomPlayer {
public:
    explicit RandomPlayer(uint32_t seed) : random_(seed) {}

    // Hooks for going to the background and back (the application's lifecycle calls).
    std::function<void()> toBackground, toForeground;

    // How this child plays for a while: some press back and put the app away a lot, some keep
    // at the buttons. Weights of tap-a-button, tap-anywhere, drag, rub, back, away-and-back,
    // just watching and two fingers at once.
    void newTemperament() {
        weights_ = {pick(20, 70),
                    pick(5, 20),
                    pick(5, 25),
                    pick(2, 12),
                    pick(0, 4) == 0 ? pick(2, 6) : pick(0, 1),
                    pick(0, 3),
                    pick(3, 15),
                    pick(0, 8)};
    }

    // A child who wants out: mostly buttons and the back key.
    void wantOut() { weights_ = {50, 5, 5, 2, 10, 0, 2, 0}; }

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
            d.tap(anywhere());
            break;
        case 2:
            dragSomething(d);
            break;
        case 3:
            rub(d);
            break;
        case 4:
            d.back();
            break;
        case 5:
            backgroundAndReturn(d);
            break;
        case 7:
            twoFingers(d);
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
    engine::Vec2 anywhere() {
        return {static_cast<float>(pick(0, 1096)), static_cast<float>(pick(0, 640))};
    }

    static bool shown(const engine::Node* n) {
        for (; n; n = n->getParent())
            if (!n->isVisible())
                return false;
        return true;
    }

    static engine::Vec2 worldCentre(const engine::Node& n) {
        const engine::Rect box = n.getBoundingBox();
        const engine::Vec2 centre{box.origin.x + box.size.width / 2,
                                  box.origin.y + box.size.height / 2};
        return n.getParent() ? n.getParent()->convertToWorldSpace(centre) : centre;
    }

    // Visible, enabled buttons of the scene on top; and smaller pictures to pick up.
    void survey(engine::TestDriver& d, std::vector<engine::Vec2>& buttons,
                std::vector<engine::Vec2>& things) {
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
                if (s.width < 400 && s.height < 400)
                    things.push_back(worldCentre(n));
            }
        });
    }

    void tapButton(engine::TestDriver& d) {
        std::vector<engine::Vec2> buttons, things;
        survey(d, buttons, things);
        if (buttons.empty())
            d.tap(anywhere());
        else
            d.tap(buttons[static_cast<size_t>(pick(0, static_cast<int>(buttons.size()) - 1))]);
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
        d.drag(from, to, pick(3, 60) / 60.0);
    }

    // Back and forth over one spot, as a child dusts or vacuums.
    void rub(engine::TestDriver& d) {
        std::vector<engine::Vec2> buttons, things;
        survey(d, buttons, things);
        engine::Vec2 at =
            things.empty() || pick(0, 3) == 0
                ? anywhere()
                : things[static_cast<size_t>(pick(0, static_cast<int>(things.size()) - 1))];
        d.down(at);
        const int strokes = pick(4, 40);
        for (int i = 0; i < strokes && !ended(d); ++i) {
            d.step(pick(1, 4));
            d.move({at.x + static_cast<float>(pick(-60, 60)),
                    at.y + static_cast<float>(pick(-40, 40))});
        }
        d.up(at);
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
        dir.touchBegan(first, a);
        d.step(pick(0, 10));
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
    std::array<int, 8> weights_{40, 15, 17, 10, 4, 3, 11, 3};
    int fingerIds_ = 100000; // far from the test driver's own touch ids
};
