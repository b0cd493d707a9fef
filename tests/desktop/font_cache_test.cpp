// Fonts through the desktop's real SDL_ttf: one that will not open is a missing asset like
// any other, traced once, and its label draws nothing.
#include "engine/core/Engine.h"
#include "engine/core/Label.h"
#include "engine/sdl/DesktopPlatform.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

TEST(FontCache, AFontThatWillNotOpenIsTracedMissing) {
    // The process id in the name keeps test processes running at the same time out of each other's
    // files.
    const fs::path dir = fs::temp_directory_path() / ("tiptoe-fonts-" + std::to_string(::getpid()));
    fs::create_directories(dir / "assets");
    // The temporary stream closes at the end of this statement, so the text is on disk before a
    // label asks for the font.
    std::ofstream(dir / "assets" / "f_broken.ttf") << "not a font at all";
    const fs::path system = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    const bool haveSystemFont = fs::is_regular_file(system);
    if (haveSystemFont)
        fs::copy_file(system, dir / "assets" / "f_good.ttf", fs::copy_options::overwrite_existing);

    ASSERT_EQ(TTF_Init(), 0);
    {
        // Destruction runs in reverse: the engine goes before the platform it points to, and the
        // platform before the audio and fonts passed to it.
        engine::sdl::SdlAudio audio;
        engine::sdl::FontCache fonts;
        engine::sdl::DesktopPlatform platform(audio, fonts, false, [] { return 0.0; });
        engine::Engine engine({dir / "assets", dir / "settings", &platform});

        auto broken = engine::Label::create("12", "f_broken.ttf", 32);
        // Same file at another size: two failed requests, 32 and 40, must still leave a trace
        // count of 1.
        auto again = engine::Label::create("34", "f_broken.ttf", 40);
        EXPECT_FALSE(broken->hasFont());
        EXPECT_EQ(broken->getContentSize(), engine::Size(0, 0));
        EXPECT_EQ(engine.trace().count("missing", "file", "f_broken.ttf"), 1);
        // Without the system font only the broken half is checked.
        if (haveSystemFont) {
            auto good = engine::Label::create("12", "f_good.ttf", 32);
            EXPECT_TRUE(good->hasFont());
            EXPECT_GT(good->getContentSize().width, 0);
            EXPECT_EQ(engine.trace().count("missing", "file", "f_good.ttf"), 0);
        }
    }
    // The block has ended, so the font cache is gone before SDL_ttf shuts down; a font must not be
    // closed after that.
    TTF_Quit();
    fs::remove_all(dir);
}
