/*
 * Builds the three counter nodes as children of the given layer and hands back plain pointers to
 * them; z-orders 50, 51 and 55 put the coin above the plate and the number above both.
 */
#include "effects/CoinCounter.h"

#include "state/Points.h"

using namespace engine;

CoinCounter addCoinCounter(Layer& layer, int balance, const std::string& font, Vec2 spot) {
    CoinCounter counter;
    counter.flyingCoin = layer.addChild(Sprite::create("c_coin.png"), 51);
    counter.flyingCoin->setPosition(points::kScreenCentre);
    counter.flyingCoin->setVisible(false);
    counter.plate = layer.addChild(Sprite::create("c_coin_menu.png"), 50);
    counter.plate->setPosition(spot);
    counter.label = layer.addChild(Label::create(std::to_string(balance), font, 32), 55);
    counter.label->setTextColor({0, 0, 0, 255});
    counter.label->setPosition(spot + Vec2{25, -2});
    return counter;
}
