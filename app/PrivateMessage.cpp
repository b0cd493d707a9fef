#include "app/PrivateMessage.h"

#include "app/GrownUpGate.h"
#include "app/StoreIds.h"
#include "engine/core/Engine.h"

#include <array>
#include <functional>
#include <string_view>

namespace {

// Interstitial placements configured in the ad client.
constexpr const char* kHomePlacement = "home";
constexpr const char* kGameOverPlacement = "gameover";

std::string webPage(const char* path, const char* id) {
    return std::string("https://") + store::webHost + path + "?id=" + id;
}

// Detail pages go over https too: a cleartext link from a children's game could be altered on
// the way.
std::string details(const char* id) {
    return webPage("/store/apps/details", id);
}

// Shows the preferred placement if it is loaded; otherwise asks for it for next time and
// shows the other one (which may not be loaded either, then nothing shows).
void showWithFallback(const char* preferred, const char* other) {
    auto& ads = engine::ads();
    if (ads.isAvailable(preferred)) {
        ads.show(preferred);
        return;
    }
    ads.preload(preferred);
    ads.show(other);
}

// A route either opens a link (behind the grown-up gate) or acts on the spot.
struct Route {
    std::string_view message;
    std::function<std::string()> link;
    std::function<void()> action;
};

const std::array<Route, 20>& routes() {
    static const std::array<Route, 20> table{{
        {"rateUs", [] { return std::string("market://details?id=") + store::ownStoreId; }, {}},
        {"moreGames", [] { return webPage("/store/apps/developer", store::developerStoreId); }, {}},
        {"Vibrate", {}, {}},
        {"icon1", [] { return details(store::promoStoreId1); }, {}},
        {"icon2", [] { return details(store::promoStoreId2); }, {}},
        {"icon3", [] { return details(store::promoStoreId3); }, {}},
        {"icon4", [] { return details(store::promoStoreId4); }, {}},
        {"promo", {}, {}},
        {"cacheSlot1", {}, {}},
        {"showSlot1", {}, {}},
        {"cacheSlot2", {}, [] { engine::ads().preload(kHomePlacement); }},
        {"showSlot2", {}, [] { showWithFallback(kHomePlacement, kGameOverPlacement); }},
        {"cacheSlot3", {}, [] { engine::ads().preload(kGameOverPlacement); }},
        {"showSlot3", {}, [] { showWithFallback(kGameOverPlacement, kHomePlacement); }},
        // There are no banner ads.
        {"showSlotB", {}, {}},
        {"hideSlotB", {}, {}},
        {"loadSlotB", {}, {}},
        {"showSlotBT", {}, {}},
        {"hideSlotBT", {}, {}},
        {"loadBanners", {}, {}},
    }};
    return table;
}

} // namespace

void privateMessage(const std::string& message) {
    // Every message goes into the run's trace, known or not, so runs show what was asked.
    engine::trace().record("message", {{"text", message}});
    for (const Route& route : routes()) {
        if (route.message != message)
            continue;
        // No link leaves the game without a grown-up: the gate opens it once answered.
        if (route.link)
            GrownUpGate::open([url = route.link()] { engine::Engine::current().openURL(url); });
        if (route.action)
            route.action();
        return;
    }
}
