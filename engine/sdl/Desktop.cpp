#include "engine/sdl/Desktop.h"

#include "engine/core/Engine.h"
#include "engine/core/Language.h"
#include "engine/core/Utf8.h"
#include "engine/sdl/DesktopPlatform.h"
#include "engine/sdl/FrameRenderer.h"
#include "engine/sdl/GameRun.h"
#include "engine/sdl/Loops.h"
#include "engine/sdl/Options.h"
#include "engine/sdl/Screen.h"
#include "engine/sdl/Screenshot.h"
#include "engine/sdl/ScriptPlayer.h"
#include "engine/sdl/TraceWriter.h"
#include "engine/sdl/VideoDriver.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <optional>

#include <fcntl.h>
#include <unistd.h>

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
    // An empty variable is an unset one, as the XDG base directory rules say; SDL would take
    // an empty one for the root folder.
    for (const char* name : {"XDG_DATA_HOME", "HOME"})
        if (const char* value = std::getenv(name); value && !*value)
            ::unsetenv(name);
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

// A game started with stdin, stdout or stderr closed (2>&-) would hand that number to the next
// file it opens: its messages would land in the trace, or in the settings store's temporary
// file. Each closed one is opened on /dev/null first.
void keepStandardStreamsOpen() {
#ifndef __EMSCRIPTEN__
    for (int fd = 0; fd <= 2; ++fd)
        if (::fcntl(fd, F_GETFD) == -1 && errno == EBADF)
            ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY); // takes the lowest free number
#endif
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
    keepStandardStreamsOpen();
    std::vector<std::string> args(argv + 1, argv + argc);
    ParsedOptions parsed = parseOptions(args);
    if (!parsed.error.empty()) {
        // The words come from the command line: escape sequences in them show as text.
        std::cerr << "tiptoe: " << printable(parsed.error) << "\n" << usageText();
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
    // Without its index a trimmed pack's pictures stand in the wrong places all over.
    if (!fs::is_regular_file(assetDir / PictureIndex::kFileName, ec))
        return fail("the asset folder " + assetDir.string() + " has no " + PictureIndex::kFileName +
                    ": not a whole pack (build the 'assets' target)");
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
            std::cerr << "tiptoe: " << printable(script.error) << '\n';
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
    if (std::string driver = o.headless ? "" : unseenVideoDriver(); !driver.empty()) {
        std::cerr << "tiptoe: no display to open the window on (SDL's video driver is " << driver
                  << ", which shows nothing); run with --headless for a run without a window\n";
        return 2;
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
    // The system's language from the environment: the page's loader fills it in from the
    // browser's languages, so both read it the same way.
    Engine engine({assetDir, settingsDir, &platform, languageFromEnvironment(std::getenv)});
    current = &engine;
    // Another game may have taken the folder since the look above: then this run leaves the
    // trace file as it found it (it may be the other game's).
    if (engine.settings().heldElsewhere()) {
        if (traceFile)
            traceFile->leaveUntouched();
        return alreadyRunning(settingsDir);
    }
    if (traceFile)
        engine.trace().sink = [&traceFile](const TraceEvent& e) { traceFile->write(e); };
    attachPlatform(engine);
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
    if (!engine.settings().setIntegers(o.settings)) {
        std::cerr << "tiptoe: the --set values could not be kept (said above); nothing was set\n";
        return 2;
    }

    engine.director().getView()->setFrameSize(screen.pixels());
    app->applicationDidFinishLaunching();

    GameRun run(o, screen, engine, platform, *app, renderer, std::move(commands),
                cardFont(assetDir));
    int status = o.headless ? runHeadless(run) : runShown(run);
    engine.director().shutdown();
    // A trace that lost lines is a failed run, whatever the game did.
    if (traceFile && !traceFile->close() && status == 0)
        status = 1;
    // So is one whose progress could not be saved (said when saving first failed).
    if (engine.settings().saveFailed() && status == 0)
        status = 1;
    // And one whose startup report was lost (stdout a full disk, a closed pipe).
    if (o.startupReport && !(std::cout << std::flush)) {
        std::cerr << "tiptoe: cannot write the startup report to stdout\n";
        if (status == 0)
            status = 1;
    }
    return status;
}

} // namespace engine::sdl
