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

// The web page's icons, the same boot: "icon-192.png" and "icon-512.png" on the round-cornered
// tile; "icon-maskable-512.png", sky to the edges with the art inside the middle circle (80 % of
// the side) that every launcher's mask keeps; "apple-touch-icon.png" (180 px), sky to the edges
// too, as iOS rounds the corners itself and would show clear ones black.
std::vector<std::pair<std::string, std::string>> drawWebIcons();

} // namespace picgen
