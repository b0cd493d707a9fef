/*
 * Each payment starts from a fresh read of the store, works out the new total, writes it in one
 * batch and then copies the stored value back into the caller's wallet.
 */
#include "state/Coins.h"

#include "effects/MyClass.h"
#include "engine/core/Engine.h"
#include "state/KeyRanges.h"
#include "state/Keys.h"

int readWallet() {
    return engine::settings().getInteger(keys::kCoin, 0);
}

int awardCoins(int& wallet, int delta, engine::Node* coin, engine::Label* label,
               std::vector<std::pair<std::string, int>> alongside) {
    // This is the new total, not the amount won: a wallet of 999,999,990 with delta 20 gives
    // 999,999,999.
    const int paid = addWithinRange(keys::kCoin, readWallet(), delta);
    MyClass::coins(coin, label, paid);
    alongside.emplace_back(keys::kCoin, paid);
    engine::settings().setIntegers(alongside);
    wallet = readWallet();
    return wallet;
}

bool absorbPendingCoins(int& wallet) {
    auto& store = engine::settings();
    const int pending = store.getInteger(keys::kCoins, 0);
    // This is the caller's copy, so a stale one counts as changed even with nothing pending: copy
    // 50 against a stored 80 returns true.
    const int before = wallet;
    // Written every time, as the trace expects; unchanged values never reach the disk.
    store.setIntegers(
        {{keys::kCoin, addWithinRange(keys::kCoin, readWallet(), pending)}, {keys::kCoins, 0}});
    wallet = readWallet();
    return wallet != before;
}

bool buyWithCoins(int& wallet, const std::string& itemKey, int price, engine::Node* coin,
                  engine::Label* label) {
    wallet = readWallet();
    if (wallet < price)
        return false;
    MyClass::coins(coin, label, wallet - price);
    engine::settings().setIntegers({{keys::kCoin, wallet - price}, {itemKey, price}});
    wallet = readWallet();
    return true;
}
