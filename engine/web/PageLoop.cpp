#include "engine/sdl/Loops.h"
#include "engine/web/WebPage.h"

namespace engine::sdl {

void attachPlatform(Engine& engine) {
    web::attachPage(engine);
}

int runShown(GameRun& run) {
    run.setHooks({.holdsGame = web::pageHoldsGame,
                  .frameDrawn = web::frameDrawn,
                  .pictureLost = web::canvasLostItsPicture});
    run.resumeClock();
    // A page hands each pass back to the browser, which calls again at its next animation frame
    // (and not at all while the page is hidden): it never waits here.
    web::runFrameLoop([&run] { return run.pass(); });
}

} // namespace engine::sdl
