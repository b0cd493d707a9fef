#include "app/AppDelegate.h"
#include "engine/sdl/Desktop.h"

#include <memory>

int main(int argc, char** argv) {
    return engine::sdl::runDesktop(argc, argv, TIPTOE_ASSET_DIR,
                                   [] { return std::make_unique<AppDelegate>(); });
}
