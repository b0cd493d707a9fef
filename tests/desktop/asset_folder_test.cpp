#include "engine/sdl/AssetFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace fs = std::filesystem;
using engine::sdl::findAssetFolder;

// The same binary finds its pack in the build folder and where it is installed.
TEST(AssetFolder, FindsThePackBesideABuildOrWhereItIsInstalled) {
    const fs::path root = fs::temp_directory_path() / "tiptoe_asset_folder_test";
    fs::remove_all(root);
    const std::vector<fs::path> candidates = {"assets", "../share/games/tiptoe"};
    struct Case {
        const char* name;
        std::vector<const char*> folders; // made under root
        const char* program;              // the program's folder under root
        const char* expected;             // under root
    } cases[] = {
        {"build tree", {"build/assets"}, "build", "build/assets"},
        {"installed",
         {"usr/games", "usr/share/games/tiptoe"},
         "usr/games",
         "usr/share/games/tiptoe"},
        {"build pack first", {"x/assets", "share/games/tiptoe"}, "x", "x/assets"},
        {"nothing there: where the installed pack belongs",
         {"opt/games"},
         "opt/games",
         "opt/share/games/tiptoe"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(root);
        for (const char* f : c.folders)
            fs::create_directories(root / f);
        EXPECT_EQ(findAssetFolder(root / c.program, candidates), root / c.expected);
    }
    // A file of that name is not a pack.
    fs::remove_all(root);
    fs::create_directories(root / "bin");
    fs::create_directories(root / "share/games/tiptoe");
    std::ofstream(root / "bin/assets") << "not a folder";
    EXPECT_EQ(findAssetFolder(root / "bin", candidates), root / "share/games/tiptoe");
    fs::remove_all(root);
}
