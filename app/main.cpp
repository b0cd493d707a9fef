#include "app/AppDelegate.h"
#include "engine/sdl/AssetFolder.h"
#include "engine/sdl/Desktop.h"

#include <memory>

int main(int argc, char** argv) {
    // The pack beside a built binary (build/assets), else the one installed with it
    // (/usr/games/tiptoe reads /usr/share/games/tiptoe), whatever the install prefix.
    auto assets = engine::sdl::findAssetFolder(engine::sdl::programFolder(),
                                               {"assets", TIPTOE_INSTALLED_PACK});
    return engine::sdl::runDesktop(argc, argv, assets,
                                   [] { return std::make_unique<AppDelegate>(); });
}
