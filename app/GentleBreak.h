#pragma once

namespace engine {
class Layer;
}

// A quiet break after the play time a grown-up chose. Play time is game time (ticks): a game in
// the background does not tick, so time away never counts. The break comes only at a calm
// moment, when the child arrives on a scene between tasks, and only the grown-up gate ends it.
namespace gentle_break {

// Starts the count again from now (at launch, after a break, after a fresh start).
void restartCount();
// Seconds of play counted so far.
double played();
// The chosen play time has passed (never without a chosen length).
bool isDue();

// The scene of `layer` is a calm moment: once it has arrived (its transition in is over), the
// break comes over it if it is due.
void atCalmMoment(engine::Layer& layer);

} // namespace gentle_break
