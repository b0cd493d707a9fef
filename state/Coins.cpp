#include "state/Coins.h"

#include "effects/MyClass.h"
#include "engine/core/Engine.h"
#include "state/Keys.h"

int readWallet() {
    return engine::settings().getInteger(keys::kCoin, 0);
}

int awardCoins(int& copy, int delta, engine::Node* coin, engine::Label* label) {
    copy += delta;
    MyClass::coins(coin, label, copy);
    engine::settings().setInteger(keys::kCoin, copy);
    copy = readWallet();
    return copy;
}

bool absorbPendingCoins(int& copy) {
    auto& store = engine::settings();
    const int pending = store.getInteger(keys::kCoins, 0);
    const int before = copy;
    // Written every time, as the trace expects; unchanged values never reach the disk.
    store.setIntegers({{keys::kCoin, pending + copy}, {keys::kCoins, 0}});
    copy = readWallet();
    return copy != before;
}
