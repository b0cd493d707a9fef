#pragma once

#include "engine/core/Application.h"
#include "engine/core/DrawList.h"
#include "engine/core/Engine.h"
#include "engine/core/ShownFrame.h"
#include "engine/sdl/DesktopInput.h"
#include "engine/sdl/DesktopPlatform.h"
#include "engine/sdl/FramePacer.h"
#include "engine/sdl/FrameRenderer.h"
#include "engine/sdl/Options.h"
#include "engine/sdl/Screen.h"
#include "engine/sdl/ScriptPlayer.h"
#include "engine/sdl/WindowEvents.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine::sdl {

// One run of the game, from launch to the last frame: what the headless loop, the window's and
// the page's share. It steps the game, draws and shows its picture, takes the screenshots and
// plays the script; the loops only decide when. See HeadlessLoop.cpp, WindowLoop.cpp and
// engine/web/PageLoop.cpp.
class GameRun {
public:
    GameRun(const Options& o, Screen& screen, Engine& engine, DesktopPlatform& platform,
            Application& app, FrameRenderer& renderer, std::vector<ScriptCommand> script,
            std::string cardFont);

    // What a platform's loop adds to a pass of the shown game.
    struct Hooks {
        // The platform holds the game where it is (a page turned to portrait): it is away.
        std::function<bool()> holdsGame;
        // After each picture drawn.
        std::function<void()> frameDrawn;
        // What the screen showed was lost in a way no SDL event tells (a page's canvas that got
        // its WebGL context back): the next frame is drawn whole.
        std::function<bool()> pictureLost;
    };
    void setHooks(Hooks hooks) { hooks_ = std::move(hooks); }

    // One game frame: the script's input due, then the game. False once the run is over.
    bool step();
    // The game's picture (and the ad card) into the renderer, not yet shown.
    void draw();
    // Frames the window was shown, and frames not drawn because they showed what it already did.
    int framesPresented() const { return presented_; }
    int framesUnchanged() const { return unchanged_; }
    // Screenshots due at this frame; false when one could not be written (see failure()).
    bool takeScreenshots();
    bool shotDue() const;
    bool firstFrameDrawn() const { return firstFrameDrawn_; }
    const Options& options() const { return o_; }
    DesktopInput& input() { return input_; }
    // Why the run failed on its own (a screenshot that could not be written).
    int failure() const;

    // One pass of a shown game: the events, the game frames the clock owes, the picture when it
    // is worth showing. The run's exit status once it is over.
    std::optional<int> pass();
    // What the loop does after a pass, until the next.
    enum class Wait {
        None,      // the next pass at once (a picture was just shown)
        UntilTick, // until the next game frame is due, or something is heard
        ForEvent,  // paused: until something is heard; the clock stands still meanwhile
    };
    Wait wait() const { return wait_; }
    // Seconds from now until the next game frame is due (0 when it already is).
    double untilNextTick() const;
    // After waiting for an event: the time away is not the game's.
    void resumeClock() { last_ = std::chrono::steady_clock::now(); }

    // The end of the run: screenshots never reached, and the exit status.
    int end();

private:
    double halfFrame() const { return director_.getAnimationInterval() / 2; }
    bool due(double at) const { return director_.clock() >= at - halfFrame(); }
    // Draws and shows the frame, unless it is what the window shows already.
    void present();
    // The frame into frame_ and what the platform draws over it into overlay_.
    void build();
    // frame_ and the overlay into the renderer.
    void render();
    // After the first frame drawn: its report, when asked for.
    void drawn();
    int finish(int status, bool traceIt);
    // With --startup-report: the frames presented and those kept unchanged.
    void reportFrames() const;
    // A run in which SDL refused to draw something showed the player a wrong picture: it fails.
    int withRenderErrors(int status) const;

    const Options& o_;
    Screen& screen_;
    Engine& engine_;
    Director& director_;
    DesktopPlatform& platform_;
    FrameRenderer& renderer_;
    DesktopInput input_;
    WindowEvents events_;
    ScriptPlayer script_;
    std::string cardFont_;
    std::vector<Screenshot> shots_;
    Hooks hooks_;
    Frame frame_;
    std::string overlay_;
    ShownFrame shown_; // what the window shows now
    int presented_ = 0, unchanged_ = 0;
    bool wasAway_ = false;
    bool exposed_ = false; // the window lost what it showed and wants it again
    bool firstFrameDrawn_ = false;
    Scene* settledScene_ = nullptr; // the scene on top when no change last ran
    std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
    FramePacer pacer_;
    Wait wait_ = Wait::None;
    std::string shotError_;
};

} // namespace engine::sdl
