#include "engine/sdl/Desktop.h"

#include "engine/core/Engine.h"
#include "engine/sdl/DesktopInput.h"
#include "engine/sdl/DesktopPlatform.h"
#include "engine/sdl/FramePacer.h"
#include "engine/sdl/FrameRenderer.h"
#include "engine/sdl/Options.h"
#include "engine/sdl/Screenshot.h"
#include "engine/sdl/ScriptPlayer.h"
#include "engine/sdl/TraceWriter.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#ifdef __EMSCRIPTEN__
#include "engine/web/WebPage.h"
#endif

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <map>
#include <optional>

namespace engine::sdl {

namespace fs = std::filesystem;

namespace {

int fail(const std::string& message) {
    std::cerr << "tiptoe: " << message << '\n';
    return 1;
}

// A plain font for the ad card: the system's, or any font in the asset folder.
std::string cardFont(const fs::path& assetDir) {
    const char* system = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::error_code ec;
    if (fs::is_regular_file(system, ec))
        return system;
    for (const auto& entry : fs::directory_iterator(assetDir, ec))
        if (entry.path().extension() == ".ttf")
            return entry.path().string();
    return {};
}

// The per-user settings folder (XDG_DATA_HOME, else HOME/.local/share), or nothing with the
// reason: never a folder relative to wherever the game happened to be started.
std::optional<fs::path> defaultSettingsDir(std::string& why) {
    // SDL makes the folders as it goes, so a relative one is refused before it is asked.
    const char* data = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    const char* base = data && *data ? data : home;
    if (base && *base && *base != '/') {
        why =
            std::string(base == data ? "XDG_DATA_HOME" : "HOME") + " is the relative path " + base;
        return std::nullopt;
    }
    char* pref = SDL_GetPrefPath("Tiptoe", "tiptoe");
    if (!pref) {
        why = SDL_GetError();
        return std::nullopt;
    }
    fs::path p = pref;
    SDL_free(pref);
    if (!p.is_absolute()) {
        why = "it would be " + p.string() + ", a relative path";
        return std::nullopt;
    }
    return p;
}

// Same path or same file (a link, a hard link, another spelling of the path).
bool sameFile(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    if (fs::equivalent(a, b, ec))
        return true;
    fs::path ca = fs::weakly_canonical(fs::absolute(a, ec), ec);
    fs::path cb = fs::weakly_canonical(fs::absolute(b, ec), ec);
    return !ca.empty() && ca == cb;
}

// What an output of the run would overwrite among its inputs, or empty: writing the trace or
// a screenshot over the settings store or the script would destroy them before they are read.
std::string outputOverInput(const Options& o, const fs::path& settingsDir) {
    std::vector<std::pair<fs::path, std::string>> outputs;
    if (o.trace)
        outputs.emplace_back(*o.trace, "--trace");
    for (const Screenshot& s : o.screenshots)
        outputs.emplace_back(s.file, "--screenshot");
    std::vector<std::pair<fs::path, std::string>> inputs = {
        {settingsDir / "settings.json", "the settings store"}};
    if (o.script)
        inputs.emplace_back(*o.script, "the --script file");
    for (const auto& [out, option] : outputs)
        for (const auto& [in, what] : inputs)
            if (sameFile(out, in))
                return option + " " + out.string() + " is " + what + " (" + in.string() +
                       "); refusing to write over it";
    return {};
}

int alreadyRunning(const fs::path& settingsDir) {
    std::cerr << "tiptoe: the game is already running with its settings in " << settingsDir.string()
              << "; close it first, or start this one with --settings and another folder\n";
    return 2;
}

// SDL, SDL_image and SDL_ttf for the length of a run.
struct SdlSession {
    bool ok = false;
    std::string error;
    explicit SdlSession(bool video) {
        if (SDL_Init(video ? SDL_INIT_VIDEO | SDL_INIT_EVENTS : 0) != 0) {
            error = SDL_GetError();
            return;
        }
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        if (TTF_Init() != 0) {
            error = TTF_GetError();
            return;
        }
        ok = true;
    }
    ~SdlSession() {
        if (TTF_WasInit())
            TTF_Quit();
        IMG_Quit();
        SDL_Quit();
    }
};

// The window (or the offscreen surface) and its renderer.
struct Screen {
    SDL_Window* window = nullptr;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::string error;

    explicit Screen(bool headless) {
        if (headless) {
            surface = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(kDesignSize.width),
                                                     static_cast<int>(kDesignSize.height), 32,
                                                     SDL_PIXELFORMAT_ARGB8888);
            renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        } else {
            SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
            window = SDL_CreateWindow("Tiptoe", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      static_cast<int>(kDesignSize.width),
                                      static_cast<int>(kDesignSize.height),
                                      SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
            if (window) {
                renderer = SDL_CreateRenderer(
                    window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
                if (!renderer)
                    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
            }
        }
        if (!renderer)
            error = SDL_GetError();
    }
    ~Screen() {
        if (renderer)
            SDL_DestroyRenderer(renderer);
        if (surface)
            SDL_FreeSurface(surface);
        if (window)
            SDL_DestroyWindow(window);
    }
    Size pixels() const {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        return {static_cast<float>(w), static_cast<float>(h)};
    }
};

// One run of the game, from launch to the last frame.
class Run {
public:
    Run(const Options& o, Screen& screen, Engine& engine, DesktopPlatform& platform,
        Application& app, FrameRenderer& renderer, std::vector<ScriptCommand> script,
        std::string cardFont)
        : o_(o), screen_(screen), engine_(engine), director_(engine.director()),
          platform_(platform), renderer_(renderer), input_(director_, platform.ads(), app),
          script_(std::move(script), director_.getAnimationInterval()),
          cardFont_(std::move(cardFont)), shots_(o.screenshots.begin(), o.screenshots.end()) {}

    int loop();

private:
    double halfFrame() const { return director_.getAnimationInterval() / 2; }
    // The page shows every frame the browser asks for (its figures are taken on the idle
    // home); a desktop window drops to its idle rate when only idle loops run.
    static constexpr bool showsEveryFrame() {
#ifdef __EMSCRIPTEN__
        return true;
#else
        return false;
#endif
    }
    bool due(double at) const {
        return director_.clock() >= at - halfFrame();
    }
    bool shotDue() const {
        return std::any_of(shots_.begin(), shots_.end(),
                           [this](const Screenshot& s) { return due(s.at); });
    }
    // One game frame; false once the run is over.
    bool step();
    void draw();
    void present();
    bool takeScreenshots();
    void handleEvents();
    // One pass of the window's loop: events, the game frames the clock owes, the picture. The
    // run's exit status once it is over.
    std::optional<int> windowFrame();
    // The end of the run: screenshots never reached, and the exit status.
    int end();
    Vec2 windowToDesign(float x, float y) const;
    int finish(int status, bool traceIt);
    // A run in which SDL refused to draw something showed the player a wrong picture: it fails.
    int withRenderErrors(int status) const;

    const Options& o_;
    Screen& screen_;
    Engine& engine_;
    Director& director_;
    DesktopPlatform& platform_;
    FrameRenderer& renderer_;
    DesktopInput input_;
    ScriptPlayer script_;
    std::string cardFont_;
    std::vector<Screenshot> shots_;
    Frame frame_;
    bool quit_ = false;
    bool wasAway_ = false;
    bool exposed_ = false; // the window lost what it showed and wants it again
    bool firstFrameDrawn_ = false;
    std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
    FramePacer pacer_;
    // What the desktop loop does after a frame, until the next one.
    enum class Wait { None, Briefly, ForTick, ForEvent } wait_ = Wait::None;
    std::string shotError_;
    std::map<SDL_FingerID, int> fingers_;
    int nextFinger_ = 1;
};

int Run::finish(int status, bool traceIt) {
    status = withRenderErrors(status);
    if (traceIt)
        engine_.trace().record("exit", {{"status", int64_t{status}}});
    return status;
}

bool Run::step() {
    if (o_.until && due(*o_.until))
        return false;
    script_.beforeFrame(director_.clock(), input_);
    if (platform_.exitStatus())
        return false;
    director_.frame();
    return !platform_.exitStatus();
}

void Run::draw() {
    if (View* view = director_.getView()) {
        director_.buildFrame(frame_);
        renderer_.render(frame_, *view);
        if (const auto& card = platform_.ads().card())
            renderer_.drawAdCard(card->placement,
                                 card->shownAt + StandInAds::kCardSeconds - director_.clock(),
                                 *view, cardFont_);
        renderer_.endFrame();
#ifdef __EMSCRIPTEN__
        web::frameDrawn();
#endif
    }
    if (!firstFrameDrawn_) {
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
}

void Run::present() {
    exposed_ = false;
    pacer_.shown();
    draw();
    SDL_RenderPresent(screen_.renderer);
}

// Screenshots due at this frame; false when one could not be written.
bool Run::takeScreenshots() {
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

Vec2 Run::windowToDesign(float x, float y) const {
    // Window coordinates to render pixels (they differ on high-density screens).
    int ww = 1, wh = 1;
    SDL_GetWindowSize(screen_.window, &ww, &wh);
    Size px = screen_.pixels();
    Vec2 p{x * px.width / static_cast<float>(std::max(1, ww)),
           y * px.height / static_cast<float>(std::max(1, wh))};
    return director_.getView()->toDesign(p);
}

void Run::handleEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // Whatever comes from outside (a press, a key, the window changing) is shown at once;
        // only a mouse passing over the game with no button down is not.
        if (e.type != SDL_MOUSEMOTION || (e.motion.state & SDL_BUTTON_LMASK))
            pacer_.touched();
        switch (e.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                input_.down(0, windowToDesign(static_cast<float>(e.button.x),
                                              static_cast<float>(e.button.y)));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID && (e.motion.state & SDL_BUTTON_LMASK))
                input_.move(0, windowToDesign(static_cast<float>(e.motion.x),
                                              static_cast<float>(e.motion.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                input_.up(0, windowToDesign(static_cast<float>(e.button.x),
                                            static_cast<float>(e.button.y)));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions are 0..1 across the window.
            Size px = screen_.pixels();
            Vec2 p =
                director_.getView()->toDesign({e.tfinger.x * px.width, e.tfinger.y * px.height});
            if (e.type == SDL_FINGERDOWN) {
                int id = nextFinger_++;
                fingers_[e.tfinger.fingerId] = id;
                input_.down(id, p);
            } else if (auto it = fingers_.find(e.tfinger.fingerId); it != fingers_.end()) {
                if (e.type == SDL_FINGERMOTION) {
                    input_.move(it->second, p);
                } else {
                    input_.up(it->second, p);
                    fingers_.erase(it);
                }
            }
            break;
        }
        case SDL_KEYUP:
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)
                input_.back();
            else if (e.key.keysym.sym == SDLK_MENU)
                director_.keyReleased(KeyCode::Menu);
            break;
        case SDL_KEYDOWN:
            if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
                bool full = SDL_GetWindowFlags(screen_.window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
                SDL_SetWindowFullscreen(screen_.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
            }
            break;
        case SDL_WINDOWEVENT:
            // Hidden and shown: a page's tab switched away and back.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                e.window.event == SDL_WINDOWEVENT_MINIMIZED ||
                e.window.event == SDL_WINDOWEVENT_HIDDEN)
                input_.background();
            else if (e.window.event == SDL_WINDOWEVENT_EXPOSED)
                exposed_ = true;
            else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                     e.window.event == SDL_WINDOWEVENT_RESTORED ||
                     e.window.event == SDL_WINDOWEVENT_SHOWN)
                input_.foreground();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            input_.background();
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            input_.foreground();
            break;
        default:
            break;
        }
    }
}

std::optional<int> Run::windowFrame() {
    handleEvents();
#ifdef __EMSCRIPTEN__
    input_.hold(web::pageHoldsGame());
#endif
    if (quit_)
        return finish(0, true);
    bool back = wasAway_ && !input_.away();
    wasAway_ = input_.away();
    if (input_.away() && script_.finished() && !o_.until) {
        // Paused: nothing moves, so nothing is drawn; wait until the window hears something.
        // The game's clock stands still meanwhile (a script or --until keeps it running below,
        // to reach their times).
        if (exposed_)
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
                return fail(shotError_);
        }
    }
    if (over)
        return end();
    if (input_.away()) {
        // Paused with a time to reach: the clock runs on, nothing is drawn.
        if (exposed_)
            present();
        wait_ = Wait::ForTick;
    } else if ((stepped && (o_.unpaced || showsEveryFrame() || pacer_.wantsFrame())) || back ||
               exposed_) {
        present();
        wait_ = Wait::None;
    } else {
        wait_ = Wait::Briefly;
    }
    return std::nullopt;
}

int Run::loop() {
    if (o_.headless) {
        // As fast as the machine goes: game time never waits for the wall clock, and only the
        // frames someone will see are drawn (software drawing costs more than the game).
        while (step()) {
            if ((o_.drawAll && !input_.away()) || !firstFrameDrawn_ || shotDue())
                draw();
            if (!takeScreenshots())
                return fail(shotError_);
        }
        return end();
    }
    last_ = std::chrono::steady_clock::now();
#ifdef __EMSCRIPTEN__
    // A page must hand each frame back to the browser, which calls again at its next animation
    // frame (and not at all while the page is hidden): no waiting here.
    web::runFrameLoop([this] { return windowFrame(); });
#else
    while (true) {
        if (std::optional<int> status = windowFrame())
            return *status;
        switch (wait_) {
        case Wait::ForEvent:
            SDL_WaitEvent(nullptr);
            last_ = std::chrono::steady_clock::now();
            break;
        case Wait::ForTick:
            SDL_WaitEventTimeout(nullptr,
                                 static_cast<int>(director_.getAnimationInterval() * 1000));
            break;
        case Wait::Briefly:
            SDL_Delay(1);
            break;
        case Wait::None:
            break;
        }
    }
#endif
}

int Run::end() {
    for (const Screenshot& s : shots_)
        std::cerr << "tiptoe: no screenshot " << s.file.string() << ": the run ended at "
                  << director_.clock() << " s, before " << s.at << " s\n";
    if (const auto& status = platform_.exitStatus())
        return withRenderErrors(*status); // the game traced its own exit
    return finish(0, true);
}

int Run::withRenderErrors(int status) const {
    if (renderer_.renderErrors() == 0 || status != 0)
        return status;
    std::cerr << "tiptoe: " << renderer_.renderErrors()
              << " render calls were refused in this run: it ends with status 1\n";
    return 1;
}

} // namespace

int runDesktop(int argc, char** argv, const fs::path& defaultAssetDir,
               const ApplicationFactory& makeApplication) {
#ifndef __EMSCRIPTEN__
    // A trace into a pipe whose reader has gone fails its write (said once, status 1) instead
    // of killing the game on the spot.
    std::signal(SIGPIPE, SIG_IGN);
#endif
#ifdef __GLIBC__
    // Decoded pictures and textures are megabytes each and come and go as scenes change: from
    // their own mappings, each goes back to the system when freed, instead of leaving holes in
    // the heap that keep the game's memory at its highest (the route peaks 10 MB lower).
    mallopt(M_MMAP_THRESHOLD, 256 << 10);
    mallopt(M_TRIM_THRESHOLD, 1 << 20);
#endif
    std::vector<std::string> args(argv + 1, argv + argc);
    ParsedOptions parsed = parseOptions(args);
    if (!parsed.error.empty()) {
        std::cerr << "tiptoe: " << parsed.error << "\n" << usageText();
        return 2;
    }
    const Options& o = parsed.options;
    if (o.help) {
        std::cout << usageText();
        return 0;
    }
    if (o.version) {
        std::cout << versionText();
        return 0;
    }

    // Everything that can be wrong with the command line is found before the game starts.
    fs::path assetDir = o.assetDir.value_or(defaultAssetDir);
    std::error_code ec;
    if (!fs::is_directory(assetDir, ec))
        return fail("no asset folder at " + assetDir.string() +
                    " (build the 'assets' target, or pass --assets DIR)");
    fs::path settingsDir;
    if (o.settingsDir) {
        settingsDir = *o.settingsDir;
    } else {
        std::string why;
        std::optional<fs::path> dir = defaultSettingsDir(why);
        if (!dir) {
            std::cerr << "tiptoe: no folder for the settings (" << why
                      << "): set HOME, or XDG_DATA_HOME, to a folder that can be written, or "
                         "pass --settings DIR\n";
            return 2;
        }
        settingsDir = *dir;
    }
    fs::create_directories(settingsDir, ec);
    if (!fs::is_directory(settingsDir, ec))
        return fail("cannot use the settings folder " + settingsDir.string());
    // One game per folder: a second one would put its own copy back over the first one's.
    if (SettingsStore::folderInUse(settingsDir))
        return alreadyRunning(settingsDir);
    if (std::string why = outputOverInput(o, settingsDir); !why.empty()) {
        std::cerr << "tiptoe: " << why << '\n';
        return 2;
    }
    std::vector<ScriptCommand> commands;
    if (o.script) {
        Script script = loadScript(*o.script);
        if (!script.ok()) {
            std::cerr << "tiptoe: " << script.error << '\n';
            return script.unreadable ? 2 : 1;
        }
        commands = std::move(script.commands);
    }
    for (const Screenshot& s : o.screenshots)
        if (std::string why = checkWritable(s.file); !why.empty())
            return fail("cannot write the screenshot " + s.file.string() + ": " + why);
    std::unique_ptr<TraceWriter> traceFile;
    if (o.trace) {
        std::string error;
        traceFile = TraceWriter::open(*o.trace, error);
        if (!traceFile)
            return fail(error);
    }

    if (o.headless)
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SdlSession sdl(!o.headless);
    if (!sdl.ok) {
        if (!o.headless)
            return fail("cannot open a window (" + sdl.error +
                        "); without a display, run with --headless");
        return fail("cannot start SDL: " + sdl.error);
    }

    Screen screen(o.headless);
    if (!screen.renderer)
        return fail(std::string(o.headless ? "cannot make the offscreen renderer: "
                                           : "cannot open a window: ") +
                    screen.error + (o.headless ? "" : "; without a display, run with --headless"));

    SdlAudio audio;
    if (!o.headless && !o.mute)
        audio.open();
    FontCache fonts;
    Engine* current = nullptr;
    DesktopPlatform platform(
        audio, fonts, !o.headless,
        [&current] { return current ? current->director().clock() : 0.0; }, o.standInAds);
    Engine engine({assetDir, settingsDir, &platform});
    current = &engine;
    // Another game may have taken the folder since the look above.
    if (engine.settings().heldElsewhere())
        return alreadyRunning(settingsDir);
    if (traceFile)
        engine.trace().sink = [&traceFile](const TraceEvent& e) { traceFile->write(e); };
#ifdef __EMSCRIPTEN__
    web::attachPage(engine);
#endif
    if (o.seed)
        engine.random().seedSelfSeeded(*o.seed);

    FrameRenderer renderer(screen.renderer, fonts);
    renderer.onRenderError = [&engine](const std::string& call, const std::string& message) {
        std::cerr << "tiptoe: " << call << " refused to draw: " << message << '\n';
        engine.trace().record("render_error", {{"call", call}, {"message", message}});
    };
    renderer.textures().onFailed = [&engine](const std::string& name) {
        engine.assets().reportMissing(name);
    };
    audio.onFailed = [&engine, &assetDir](const std::string& path) {
        engine.assets().reportMissing(fs::path(path).lexically_relative(assetDir).string());
    };

    // The game is made first: it may limit what its keys can hold, --set values included.
    std::unique_ptr<Application> app = makeApplication();
    // One write for all of them, however many there are.
    engine.settings().setIntegers(o.settings);

    engine.director().getView()->setFrameSize(screen.pixels());
    app->applicationDidFinishLaunching();

    Run run(o, screen, engine, platform, *app, renderer, std::move(commands), cardFont(assetDir));
    int status = run.loop();
    engine.director().shutdown();
    // A trace that lost lines is a failed run, whatever the game did.
    if (traceFile && !traceFile->close() && status == 0)
        status = 1;
    // So is one whose progress could not be saved (said when saving first failed).
    if (engine.settings().saveFailed() && status == 0)
        status = 1;
    return status;
}

} // namespace engine::sdl
