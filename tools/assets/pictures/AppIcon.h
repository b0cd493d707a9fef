#pragma once

#include <string>
#include <utility>
#include <vector>

namespace picgen {

// The sizes of the game's menu icon in the hicolor theme, smallest first.
inline constexpr int kAppIconSizes[] = {48, 64, 128, 256, 512};

// The game's menu icon, one PNG per size, named as the hicolor theme lays them out
// ("48x48/apps/tiptoe.png"): a finished boot of the design scene on a round-cornered tile.
std::vector<std::pair<std::string, std::string>> drawAppIcons();

} // namespace picgen
