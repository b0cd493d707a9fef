#include "app/GentleBreak.h"

#include "engine/core/Actions.h"
#include "engine/core/Engine.h"
#include "scenes/front/Scene_Break.h"
#include "state/ParentSettings.h"

#include <cstdint>

using namespace engine;

namespace gentle_break {

namespace {
// Where the count started, and in which engine's game time.
uint64_t gEngine = 0;
double gStart = 0;
} // namespace

void restartCount() {
    gEngine = Engine::current().serial();
    gStart = director().gameTime();
}

double played() {
    // A count taken in another run (an earlier engine) starts at this one's beginning.
    const double start = gEngine == Engine::current().serial() ? gStart : 0.0;
    return director().gameTime() - start;
}

bool isDue() {
    const int minutes = parents::breakMinutes();
    return minutes > 0 && played() >= minutes * 60.0;
}

void atCalmMoment(Layer& layer) {
    // The first tick comes while the scene still fades in; a push asked for then waits for the
    // fade to end, so the break comes over a scene that has arrived.
    layer.runAction(act::call([] {
        if (isDue())
            Scene_Break::show();
    }));
}

} // namespace gentle_break
