#pragma once

#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/sdl/InputSink.h"
#include "engine/sdl/StandInAds.h"

#include <set>

namespace engine::sdl {

// Routes touches and keys to the director, with the ad card on top: while a card is up, a
// press (or the back key) closes it and that touch goes no further. A press outside the play
// area goes nowhere; a touch that leaves it while held is kept at its edge. Away and back reach the
// application once each, however often the window reports them. The platform may also hold the
// game (a page turned to portrait on a tablet): it is away while either the window is away or
// the hold lasts, and comes back only when both are over.
class DesktopInput : public InputSink {
public:
    DesktopInput(Director& director, StandInAds& ads, Application& app)
        : director_(director), ads_(ads), app_(app) {}

    void down(int id, Vec2 p) override;
    void move(int id, Vec2 p) override;
    void up(int id, Vec2 p) override;
    void back() override;
    void key(KeyCode key) override;
    void background() override;
    void foreground() override;
    void hold(bool held);

    bool away() const { return away_; }

private:
    Vec2 clampToPlayArea(Vec2 p) const;
    void update();

    Director& director_;
    StandInAds& ads_;
    Application& app_;
    std::set<int> swallowed_;
    bool windowAway_ = false;
    bool held_ = false;
    bool away_ = false;
};

} // namespace engine::sdl
