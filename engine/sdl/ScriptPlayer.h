#pragma once

#include "engine/sdl/InputSink.h"
#include "engine/sdl/ScriptParser.h"

#include <optional>
#include <vector>

namespace engine::sdl {

// Plays a script into an input sink, frame by frame. Called before each frame with the game
// time; lines due by then run in order. A drag presses, moves a little every frame, and
// releases at its end point after its time.
class ScriptPlayer {
public:
    ScriptPlayer(std::vector<ScriptCommand> commands, double frameInterval);

    void beforeFrame(double now, InputSink& input);
    bool finished() const { return next_ >= commands_.size() && !drag_; }

private:
    struct Drag {
        int id;
        Vec2 from, to;
        int frames;
        int done = 0;
    };

    std::vector<ScriptCommand> commands_;
    double interval_;
    size_t next_ = 0;
    std::optional<Drag> drag_;
    int nextId_ = 1000; // far from the mouse's and the fingers' ids
    int heldId_ = 0;    // the touch of the last "down", for its "move" and "up"
};

} // namespace engine::sdl
