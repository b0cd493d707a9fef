#pragma once

#include "engine/core/Types.h"

#include <array>

// Design-space points that several scenes share.
namespace points {

inline constexpr engine::Vec2 kScreenCentre{548, 320};

// Where flying coins land: the coin counter at the top of the coin scenes.
inline constexpr engine::Vec2 kCoinCounter{548, 580};

// The home scene's exit dialog.
inline constexpr engine::Vec2 kExitYes{350, 515};
inline constexpr engine::Vec2 kExitNo{680, 515};
inline constexpr std::array<engine::Vec2, 4> kPromoIcons{
    {{360, 360}, {660, 360}, {360, 200}, {660, 200}}};
inline constexpr engine::Vec2 kExitPanel{550, 320};

// The buttons of a finished task's banner, in the banner's own coordinates (shop cleaning,
// shoe design, checkout counter).
inline constexpr engine::Vec2 kBannerHome{438, 400};
inline constexpr engine::Vec2 kBannerRate{658, 400};
inline constexpr engine::Vec2 kBannerPlayAgain{438, 285};
inline constexpr engine::Vec2 kBannerNext{658, 285};
inline constexpr engine::Vec2 kBannerMoreGames{548, 165};

// The top bar of the mini-games and their hub.
inline constexpr engine::Vec2 kTopRightButton{998, 590};
inline constexpr engine::Vec2 kTopBar{548, 590};
inline constexpr engine::Vec2 kTimeBar{563, 590};
inline constexpr engine::Vec2 kHeaderCoin{78, 590};
inline constexpr engine::Vec2 kHeaderCoinCount{143, 586};

// The mini-games' time-up panel, in the panel's own coordinates.
inline constexpr engine::Vec2 kPanelHome{388, 130};
inline constexpr engine::Vec2 kPanelReplay{548, 140};
inline constexpr engine::Vec2 kPanelMoreGames{708, 130};
inline constexpr engine::Vec2 kPanelCount{418, 340};
inline constexpr engine::Vec2 kPanelCoins{668, 340};

} // namespace points
