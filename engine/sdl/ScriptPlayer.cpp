/*
 * Replays parsed commands as touches and keys, one call per frame. beforeFrame first advances the
 * running drag, then runs the lines that are due, so a drag started in this call makes its first
 * move in the next one. Commands have to be in time order, since the loop stops at the first one
 * not yet due.
 */
#include "engine/sdl/ScriptPlayer.h"

#include <algorithm>
#include <cmath>

namespace engine::sdl {

ScriptPlayer::ScriptPlayer(std::vector<ScriptCommand> commands, double frameInterval)
    : commands_(std::move(commands)), interval_(frameInterval > 0 ? frameInterval : 1.0 / 60) {}

// With a frame of 1/60 s, a line at 6.0 runs in the first call whose `now` is about 5.992 or
// later.
void ScriptPlayer::beforeFrame(double now, InputSink& input) {
    if (drag_) {
        Drag& d = *drag_;
        ++d.done;
        float f = static_cast<float>(d.done) / static_cast<float>(d.frames);
        input.move(d.id, d.from + (d.to - d.from) * f);
        if (d.done >= d.frames) {
            input.up(d.id, d.to);
            drag_.reset();
        }
    }
    // A line is due once the clock is within half a frame of its time.
    while (next_ < commands_.size() && commands_[next_].at <= now + interval_ / 2) {
        const ScriptCommand& c = commands_[next_++];
        using Kind = ScriptCommand::Kind;
        switch (c.kind) {
        case Kind::Tap: {
            int id = nextId_++;
            input.down(id, c.from);
            input.up(id, c.from);
            break;
        }
        case Kind::Down:
            heldId_ = nextId_++;
            input.down(heldId_, c.from);
            break;
        case Kind::Move:
            input.move(heldId_, c.from);
            break;
        case Kind::Up:
            input.up(heldId_, c.from);
            break;
        case Kind::Drag: {
            // The old touch is released at the last point it reached, not at its planned end.
            if (drag_) // a new drag lets go of the one before
                input.up(drag_->id, drag_->from + (drag_->to - drag_->from) *
                                                      (static_cast<float>(drag_->done) /
                                                       static_cast<float>(drag_->frames)));
            // Half a second at 1/60 s a frame gives 30 moves. At least one frame is needed, as
            // beforeFrame divides by this count.
            int frames = std::max(1, static_cast<int>(std::lround(c.duration / interval_)));
            drag_ = Drag{nextId_++, c.from, c.to, frames};
            input.down(drag_->id, c.from);
            break;
        }
        case Kind::Back:
            input.back();
            break;
        case Kind::Key:
            if (c.key == KeyCode::Back)
                input.back();
            else
                input.key(c.key);
            break;
        case Kind::Background:
            input.background();
            break;
        case Kind::Foreground:
            input.foreground();
            break;
        }
    }
}

} // namespace engine::sdl
