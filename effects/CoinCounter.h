#pragma once

#include "engine/core/Label.h"
#include "engine/core/Layer.h"
#include "engine/core/Sprite.h"

#include <string>

// The coin counter of the shop scenes: the coin plate at spot, the balance in font just right
// of it, and the coin that flies into it on every award, waiting hidden at the centre. The
// layer owns all three nodes.
struct CoinCounter {
    engine::Sprite* flyingCoin = nullptr;
    engine::Sprite* plate = nullptr;
    engine::Label* label = nullptr;
};

CoinCounter addCoinCounter(engine::Layer& layer, int balance, const std::string& font,
                           engine::Vec2 spot);
