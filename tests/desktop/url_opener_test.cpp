/*
 * Follows a URL from the caller to the program that opens it. The fixture puts a small script
 * named xdg-open at the front of PATH; the script records its arguments in a file, which the tests
 * wait for and compare. Other tests cover the cases where the URL is printed to stderr instead,
 * and the rewriting of store links, first alone and then through DesktopPlatform. PATH belongs to
 * the whole process, so tests that change it put it back.
 */
#include "engine/sdl/DesktopPlatform.h"
#include "engine/sdl/StoreLinks.h"
#include "engine/sdl/UrlOpener.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;
using engine::sdl::findOnPath;
using engine::sdl::UrlOpener;

namespace {

// A stand-in xdg-open first on PATH that writes down the arguments it was given.
struct FakeOpener : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("tiptoe-url-" + std::to_string(::getpid()));
    // getenv gives null for an unset variable, and a std::string must not be built from null.
    std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";

    // The script writes one argument per line to args.tmp and then renames it to args, so a reader
    // that sees args finds it complete.
    void SetUp() override {
        fs::create_directories(dir);
        // The temporary stream closes at the end of this statement, so the script is fully written
        // before anything runs it.
        std::ofstream(dir / "xdg-open")
            << "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > \""
            << (dir / "args.tmp").string() << "\"\nmv \"" << (dir / "args.tmp").string() << "\" \""
            << (dir / "args").string() << "\"\n";
        // A newly created file has no execute permission, and without it the script could not be
        // run.
        fs::permissions(dir / "xdg-open", fs::perms::owner_all);
        ::setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);
    }
    void TearDown() override {
        ::setenv("PATH", oldPath.c_str(), 1);
        fs::remove_all(dir);
    }
    // What the opener was given, once it has run (it runs on its own).
    std::string arguments() {
        // Waits at most 500 x 10 ms, about 5 seconds. If the file never appears the result is an
        // empty string, and the caller's comparison fails.
        for (int i = 0; i < 500 && !fs::exists(dir / "args"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(dir / "args");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

} // namespace

TEST_F(FakeOpener, FindsTheFirstExecutableOnPath) {
    EXPECT_EQ(findOnPath("xdg-open"), dir / "xdg-open");
    EXPECT_FALSE(findOnPath("tiptoe-no-such-program"));
}

// The space would split the URL into two lines if it were passed as several arguments, and a shell
// would run either touch and create the file.
TEST_F(FakeOpener, TheUrlIsOneArgumentAndNoShellReadsIt) {
    std::string url = "https://play.example/store?id=a b&c=$(touch " + (dir / "pwned").string() +
                      ");`touch " + (dir / "pwned").string() + "`";
    UrlOpener(true).open(url);
    EXPECT_EQ(arguments(), url + "\n");
    // Checked after arguments() has waited, when the opener has already run.
    EXPECT_FALSE(fs::exists(dir / "pwned"));
}

TEST_F(FakeOpener, WhenNotLaunchingTheUrlGoesToStderr) {
    testing::internal::CaptureStderr();
    UrlOpener(false).open("market://details?id=com.example.tiptoe");
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "open URL: market://details?id=com.example.tiptoe\n");
    // An absent file cannot be waited for, so this gives an opener started by mistake time to
    // leave its mark.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(fs::exists(dir / "args"));
}

// Needs no fixture: with PATH naming a folder that does not exist, no opener is found even though
// launching is on.
TEST(UrlOpener, WithoutXdgOpenTheUrlGoesToStderr) {
    std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", "/nonexistent", 1);
    testing::internal::CaptureStderr();
    UrlOpener(true).open("https://example.org/");
    std::string err = testing::internal::GetCapturedStderr();
    ::setenv("PATH", oldPath.c_str(), 1);
    EXPECT_EQ(err, "open URL: https://example.org/\n");
}

// A store link has no handler on the desktop: its details page on the store's web site opens
// instead. Everything else goes out as it is.
TEST(StoreLinks, AStoreLinkOpensItsWebPage) {
    // Each pair is the link given and the link expected. The last rows show that the match needs
    // an id and is case-sensitive.
    const std::pair<std::string, std::string> cases[] = {
        {"market://details?id=com.tiptoe.shoeshop",
         "https://play.google.com/store/apps/details?id=com.tiptoe.shoeshop"},
        {"https://play.google.com/store/apps/developer?id=TiptoeGames",
         "https://play.google.com/store/apps/developer?id=TiptoeGames"},
        {"market://details?id=", "market://details?id="}, // no app named: left alone
        {"market://search?q=shoes", "market://search?q=shoes"},
        {"Market://details?id=x", "Market://details?id=x"},
        {"", ""},
    };
    for (const auto& [url, page] : cases)
        EXPECT_EQ(engine::sdl::webLinkFor(url), page) << url;
}

TEST_F(FakeOpener, TheDesktopOpensTheStorePageAndSaysWhatItOpened) {
    engine::sdl::SdlAudio audio;
    engine::sdl::FontCache fonts;
    engine::sdl::DesktopPlatform platform(audio, fonts, true, [] { return 0.0; });
    const std::string page = "https://play.google.com/store/apps/details?id=com.tiptoe.bakery";
    // The return value is the rewritten address, and the opener must receive that same one.
    EXPECT_EQ(platform.openURL("market://details?id=com.tiptoe.bakery"), page);
    EXPECT_EQ(arguments(), page + "\n");
}
