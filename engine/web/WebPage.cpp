#include "engine/web/WebPage.h"

#include "engine/sdl/TraceWriter.h"

#include <SDL.h>
#include <emscripten.h>

#include <cstdlib>
#include <utility>

namespace engine::web {

namespace {

// clang-format off
EM_JS(int, pageWantsTrace, (), {
    return Module.tiptoeOptions && Module.tiptoeOptions.trace ? 1 : 0;
});

EM_JS(void, consoleLine, (const char* line), {
    console.log(UTF8ToString(line));
});

EM_JS(void, saveSettings, (), {
    if (Module.tiptoeSaveSettings)
        Module.tiptoeSaveSettings();
});

EM_JS(void, countFrame, (), {
    window.tiptoeFrames = (window.tiptoeFrames || 0) + 1;
    if (window.tiptoeFrames === 1)
        window.tiptoeFirstFrameMs = performance.now();
});

// Whether the canvas got its WebGL context back since the last call: what it showed is gone.
EM_JS(int, canvasRestored, (), {
    if (!Module.tiptoeWatchesContext && Module.canvas) {
        Module.tiptoeWatchesContext = true;
        Module.canvas.addEventListener("webglcontextrestored", () => {
            Module.tiptoeContextRestored = true;
        });
    }
    const restored = Module.tiptoeContextRestored ? 1 : 0;
    Module.tiptoeContextRestored = false;
    return restored;
});

EM_JS(void, openTab, (const char* url), {
    window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
});

EM_JS(int, pageHolds, (), {
    return Module.tiptoeHeld ? 1 : 0;
});

EM_JS(void, pageAudioOpened, (), {
    if (Module.tiptoeAudioOpened)
        Module.tiptoeAudioOpened();
});

EM_JS(int, pageSoundWaits, (), {
    return Module.tiptoeSoundWaits && Module.tiptoeSoundWaits() ? 1 : 0;
});

EM_JS(int, pageLanguage, (const char* code), {
    return Module.tiptoeLanguage && Module.tiptoeLanguage(UTF8ToString(code)) ? 1 : 0;
});

EM_JS(void, pageEnded, (int status), {
    if (Module.tiptoeEnded)
        Module.tiptoeEnded(status);
});
// clang-format on

std::function<std::optional<int>()> gFrame;
std::function<void()> gLanguageArrived;

void browserFrame() {
    if (std::optional<int> status = gFrame()) {
        emscripten_cancel_main_loop();
        pageEnded(*status);
    }
}

} // namespace

void attachPage(Engine& engine) {
    auto traced = std::move(engine.settings().onSet);
    engine.settings().onSet = [traced](const std::string& key, int value) {
        if (traced)
            traced(key, value);
        saveSettings();
    };
    // A fresh start writes the kept copy and the empty store at once: both go to IndexedDB.
    engine.settings().onReset = [] { saveSettings(); };
    if (pageWantsTrace()) {
        auto before = std::move(engine.trace().sink);
        engine.trace().sink = [before](const TraceEvent& e) {
            if (before)
                before(e);
            consoleLine(("tiptoe-trace " + sdl::traceLine(e)).c_str());
        };
    }
}

void frameDrawn() {
    countFrame();
}

void runFrameLoop(std::function<std::optional<int>()> frame) {
    gFrame = std::move(frame);
    // 0 frames a second: the browser's own animation frames. Simulating an endless loop keeps
    // the caller's objects alive (no destructors run) and never returns here.
    emscripten_set_main_loop(browserFrame, 0, 1);
    std::abort();
}

void openInNewTab(const std::string& url) {
    openTab(url.c_str());
}

bool canvasLostItsPicture() {
    return canvasRestored() != 0;
}

bool pageHoldsGame() {
    return pageHolds() != 0;
}

void audioOpened() {
    pageAudioOpened();
}

bool soundWouldWait() {
    return pageSoundWaits() != 0;
}

bool languageChosen(const std::string& language, std::function<void()> arrived) {
    gLanguageArrived = std::move(arrived);
    return pageLanguage(language.c_str()) != 0;
}

} // namespace engine::web

// The page's back: queued as Android's back key, so it reaches the game between frames like
// any key.
extern "C" EMSCRIPTEN_KEEPALIVE void tiptoe_back() {
    SDL_Event e{};
    e.type = SDL_KEYUP;
    e.key.state = SDL_RELEASED;
    e.key.keysym.sym = SDLK_AC_BACK;
    e.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
    SDL_PushEvent(&e);
}

// The page has written a language pack into the asset folder (between frames, from a download's
// callback): the game looks its pictures up again.
extern "C" EMSCRIPTEN_KEEPALIVE void tiptoe_language_arrived() {
    // A copy: the call may choose the language again, and so replace the one held.
    if (std::function<void()> arrived = engine::web::gLanguageArrived)
        arrived();
}
