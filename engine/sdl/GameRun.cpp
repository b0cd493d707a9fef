#include "engine/sdl/GameRun.h"

#include "engine/core/View.h"
#include "engine/sdl/FreedMemory.h"
#include "engine/sdl/Screenshot.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>

namespace engine::sdl {

GameRun::GameRun(const Options& o, Screen& screen, Engine& engine, DesktopPlatform& platform,
                 Application& app, FrameRenderer& renderer, std::vector<ScriptCommand> script,
                 std::string cardFont)
    : o_(o), screen_(screen), engine_(engine), director_(engine.director()), platform_(platform),
      renderer_(renderer), input_(director_, platform.ads(), app),
      events_(screen, director_, input_),
      script_(std::move(script), director_.getAnimationInterval()), cardFont_(std::move(cardFont)),
      shots_(o.screenshots.begin(), o.screenshots.end()) {
    // TIPTOE_PLAIN_DRAWING=1 draws every command as the nodes gave it, to bisect a drawing fault:
    // what is left out, cut or folded should change no pixel.
    const char* plain = std::getenv("TIPTOE_PLAIN_DRAWING");
    if (plain && *plain && std::string(plain) != "0") {
        frame_.scene.setPlain(true);
        frame_.outgoing.setPlain(true);
        renderer_.setPlain(true);
    }
}

void GameRun::reportFrames() const {
    if (o_.startupReport)
        std::cout << "frames_presented " << presented_ << "\nframes_unchanged " << unchanged_
                  << std::endl;
}

int GameRun::finish(int status, bool traceIt) {
    reportFrames();
    status = withRenderErrors(status);
    // A run whose progress could not be saved ends with status 1: the trace says so too.
    if (status == 0 && engine_.settings().saveFailed())
        status = 1;
    if (traceIt)
        engine_.trace().record("exit", {{"status", int64_t{status}}});
    return status;
}

bool GameRun::step() {
    if (o_.until && due(*o_.until))
        return false;
    script_.beforeFrame(director_.clock(), input_);
    if (platform_.exitStatus())
        return false;
    director_.frame();
    // A scene change is over once no transition runs and the scene on top is another: the old
    // scene went with the frame that ended it.
    Scene* top = director_.inTransition() ? nullptr : director_.getRunningScene();
    if (top && top != settledScene_) {
        if (settledScene_)
            returnFreedMemory();
        settledScene_ = top;
    }
    return !platform_.exitStatus();
}

void GameRun::build() {
    director_.buildFrame(frame_);
    overlay_.clear();
    // The card's words change once a second: its placement and the whole seconds it shows.
    if (const auto& card = platform_.ads().card())
        overlay_ = card->placement + '\n' +
                   std::to_string(static_cast<int>(
                       std::ceil(card->shownAt + StandInAds::kCardSeconds - director_.clock())));
}

void GameRun::render() {
    View& view = *director_.getView();
    renderer_.render(frame_, view);
    if (const auto& card = platform_.ads().card())
        renderer_.drawAdCard(card->placement,
                             card->shownAt + StandInAds::kCardSeconds - director_.clock(), view,
                             cardFont_);
    renderer_.endFrame();
    if (hooks_.frameDrawn)
        hooks_.frameDrawn();
}

void GameRun::draw() {
    if (director_.getView()) {
        build();
        render();
    }
    drawn();
}

void GameRun::drawn() {
    if (firstFrameDrawn_)
        return;
    firstFrameDrawn_ = true;
    if (o_.startupReport) {
        auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                      std::chrono::steady_clock::now().time_since_epoch())
                      .count();
        std::cout << "first_frame_steady_ns " << ns << std::endl;
        SDL_RendererInfo info;
        if (SDL_GetRendererInfo(screen_.renderer, &info) == 0)
            std::cout << "renderer " << info.name << std::endl;
    }
}

void GameRun::present() {
    // Exposed, resized, restored or its targets lost: what the window shows is not known.
    if (exposed_)
        shown_.forget();
    exposed_ = false;
    pacer_.shown();
    View* view = director_.getView();
    if (!view) {
        draw();
        SDL_RenderPresent(screen_.renderer);
        ++presented_;
        return;
    }
    build();
    if (shown_.sameAs(frame_, overlay_, view->viewport())) {
        // The window shows this very picture already: neither drawn nor presented.
        ++unchanged_;
        return;
    }
    const size_t leftOut = renderer_.textures().leftOut();
    render();
    drawn();
    SDL_RenderPresent(screen_.renderer);
    ++presented_;
    // A frame that had to leave pictures out is drawn again next time rather than kept.
    if (renderer_.textures().leftOut() == leftOut)
        shown_.remember(frame_, overlay_, view->viewport());
    else
        shown_.forget();
}

bool GameRun::shotDue() const {
    return std::any_of(shots_.begin(), shots_.end(),
                       [this](const Screenshot& s) { return due(s.at); });
}

bool GameRun::takeScreenshots() {
    for (auto it = shots_.begin(); it != shots_.end();) {
        if (!due(it->at)) {
            ++it;
            continue;
        }
        std::string error = saveScreenshot(screen_.renderer, *director_.getView(), it->file);
        if (!error.empty()) {
            shotError_ = "cannot write the screenshot " + it->file.string() + ": " + error;
            return false;
        }
        it = shots_.erase(it);
    }
    return true;
}

int GameRun::failure() const {
    std::cerr << "tiptoe: " << shotError_ << '\n';
    return 1;
}

std::optional<int> GameRun::pass() {
    WindowEvents::Heard heard = events_.pump();
    if (heard.touched)
        pacer_.touched();
    exposed_ = exposed_ || heard.exposed || (hooks_.pictureLost && hooks_.pictureLost());
    if (hooks_.holdsGame)
        input_.hold(hooks_.holdsGame());
    if (heard.quit)
        return finish(0, true);
    bool back = wasAway_ && !input_.away();
    wasAway_ = input_.away();
    // What a window coming back shows is not known: it is drawn whole.
    exposed_ = exposed_ || back;
    if (input_.away() && script_.finished() && !o_.until) {
        // Paused: nothing moves, so nothing is drawn; wait until the window hears something.
        // The game's clock stands still meanwhile (a script or --until keeps it running below,
        // to reach their times). An exposed window gets its picture back; one that never showed
        // the game (a page held from its start) stays as it is.
        if (exposed_ && firstFrameDrawn_)
            present();
        wait_ = Wait::ForEvent;
        last_ = std::chrono::steady_clock::now();
        return std::nullopt;
    }
    director_.getView()->setFrameSize(screen_.pixels());
    auto now = std::chrono::steady_clock::now();
    int ticks = o_.unpaced ? o_.unpaced
                           : pacer_.ticksFor(std::chrono::duration<double>(now - last_).count(),
                                             director_.getAnimationInterval());
    last_ = now;
    bool stepped = false, over = false;
    for (int i = 0; i < ticks && !over; ++i) {
        over = !step();
        stepped = true;
        pacer_.ticked(director_.onlyIdleLoops(), director_.getAnimationInterval());
        // Screenshots want the very frame they name.
        if (shotDue() && !over) {
            draw();
            if (!takeScreenshots())
                return failure();
        }
    }
    if (over)
        return end();
    if (input_.away()) {
        // Paused with a time to reach: the clock runs on, nothing is drawn.
        if (exposed_ && firstFrameDrawn_)
            present();
        wait_ = Wait::UntilTick;
    } else if ((stepped && (o_.unpaced || pacer_.wantsFrame())) || back || exposed_) {
        present();
        wait_ = Wait::None;
    } else {
        wait_ = Wait::UntilTick;
    }
    return std::nullopt;
}

double GameRun::untilNextTick() const {
    double since = std::chrono::duration<double>(std::chrono::steady_clock::now() - last_).count();
    return std::max(0.0, pacer_.untilNextTick(director_.getAnimationInterval()) - since);
}

int GameRun::end() {
    for (const Screenshot& s : shots_)
        std::cerr << "tiptoe: no screenshot " << s.file.string() << ": the run ended at "
                  << director_.clock() << " s, before " << s.at << " s\n";
    if (const auto& status = platform_.exitStatus()) {
        reportFrames();
        return withRenderErrors(*status); // the game traced its own exit
    }
    return finish(0, true);
}

int GameRun::withRenderErrors(int status) const {
    if (renderer_.renderErrors() == 0 || status != 0)
        return status;
    std::cerr << "tiptoe: " << renderer_.renderErrors()
              << " render calls were refused in this run: it ends with status 1\n";
    return 1;
}

} // namespace engine::sdl
