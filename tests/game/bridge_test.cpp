/*
 * Sends text messages to privateMessage and checks which links open and which ad calls follow. A
 * table pairs a message and the ads already loaded with the exact results, and a loop plays each
 * row on a new driver, answering the gate that a link raises. Further tests cover a link with no
 * scene, a second link under an open gate, several links in a row and an ad that loads between two
 * requests.
 */
#include "app/GrownUpGate.h"
#include "app/PrivateMessage.h"
#include "app/StoreIds.h"
#include "game/GameTestSupport.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// Takes the host from the store constants, so the expected links follow a change made there.
std::string details(const char* id) {
    return std::string("https://") + store::webHost + "/store/apps/details?id=" + id;
}

// An empty urls says two things: no link opens, and no gate may appear, since the loop derives the
// gate check from it.
struct BridgeCase {
    std::string message;
    std::set<std::string> loadedAds; // placements the ad client holds before the message
    std::vector<std::string> urls;
    std::vector<std::string> adCalls; // "op:placement"
};

// Keeps trace order, so one comparison of vectors checks the calls, their sequence and the absence
// of extra ones.
std::vector<std::string> adCalls(const engine::Trace& trace) {
    std::vector<std::string> out;
    for (const engine::TraceEvent& e : trace.all("ad"))
        out.push_back(e.text("op") + ":" + e.text("placement"));
    return out;
}

// showSlot2 prefers "home" and showSlot3 "gameover". If the preferred placement is not loaded, it
// is preloaded and the other one is shown, without asking whether that one is available: with
// nothing loaded, showSlot2 still ends in show:gameover.
std::vector<BridgeCase> bridgeCases() {
    const std::string market = std::string("market://details?id=") + store::ownStoreId;
    const std::string developer = std::string("https://") + store::webHost +
                                  "/store/apps/developer?id=" + store::developerStoreId;
    return {
        {"rateUs", {}, {market}, {}},
        {"moreGames", {}, {developer}, {}},
        {"icon1", {}, {details(store::promoStoreId1)}, {}},
        {"icon2", {}, {details(store::promoStoreId2)}, {}},
        {"icon3", {}, {details(store::promoStoreId3)}, {}},
        {"icon4", {}, {details(store::promoStoreId4)}, {}},
        {"cacheSlot2", {}, {}, {"preload:home"}},
        {"cacheSlot3", {}, {}, {"preload:gameover"}},
        {"showSlot2", {"home"}, {}, {"available:home", "show:home"}},
        {"showSlot2", {"gameover"}, {}, {"available:home", "preload:home", "show:gameover"}},
        {"showSlot2", {}, {}, {"available:home", "preload:home", "show:gameover"}},
        {"showSlot3", {"gameover"}, {}, {"available:gameover", "show:gameover"}},
        {"showSlot3", {"home"}, {}, {"available:gameover", "preload:gameover", "show:home"}},
        // Accepted, and nothing happens.
        {"Vibrate", {}, {}, {}},
        {"promo", {}, {}, {}},
        {"cacheSlot1", {}, {}, {}},
        {"showSlot1", {"home", "gameover"}, {}, {}},
        {"showSlotB", {}, {}, {}},
        {"hideSlotB", {}, {}, {}},
        {"loadSlotB", {}, {}, {}},
        {"showSlotBT", {}, {}, {}},
        {"hideSlotBT", {}, {}, {}},
        {"loadBanners", {}, {}, {}},
        // Matching is exact and case-sensitive.
        {"rateus", {}, {}, {}},
        {"RateUs", {}, {}, {}},
        {"rateUs ", {}, {}, {}},
        {" moreGames", {}, {}, {}},
        {"showslot2", {"home"}, {}, {}},
        {"icon5", {}, {}, {}},
        {"", {}, {}, {}},
    };
}

} // namespace

// Links wait behind the grown-up gate: nothing opens until its question is answered.
TEST(PrivateMessage, EachMessageDoesWhatItsRouteSays) {
    for (const BridgeCase& c : bridgeCases()) {
        SCOPED_TRACE("message \"" + c.message + "\"");
        engine::TestDriver d;
        // A link needs a running scene to raise its gate over.
        gametest::runEmptyLayer(d);
        d.platform().availableAds = c.loadedAds;
        privateMessage(c.message);
        EXPECT_TRUE(d.platform().urls.empty());
        EXPECT_EQ(GrownUpGate::current() != nullptr, !c.urls.empty());
        // The result is ignored because rows without a link have no gate to answer.
        gametest::answerGate(d);
        EXPECT_EQ(d.platform().urls, c.urls);
        EXPECT_EQ(adCalls(d.trace()), c.adCalls);
        // A message is traced once even when it matches no route.
        EXPECT_EQ(d.trace().count("message", "text", c.message), 1);
    }
}

TEST(PrivateMessage, ALinkWithNoSceneToAskOverOpensNothing) {
    engine::TestDriver d;
    privateMessage("rateUs");
    EXPECT_EQ(d.trace().count("gate"), 0);
    EXPECT_TRUE(d.platform().urls.empty());
}

TEST(PrivateMessage, ASecondLinkWhileTheGateIsOpenIsDropped) {
    engine::TestDriver d;
    gametest::runEmptyLayer(d);
    privateMessage("icon1");
    privateMessage("icon2");
    EXPECT_EQ(d.trace().count("gate"), 1);
    ASSERT_TRUE(gametest::answerGate(d));
    // The dropped link is not queued either: answering the gate opens the first link alone.
    EXPECT_EQ(d.platform().urls, std::vector<std::string>{details(store::promoStoreId1)});
}

TEST(PrivateMessage, PromotionLinksOpenFourDifferentAppsOverHttps) {
    engine::TestDriver d;
    gametest::runEmptyLayer(d);
    for (const char* m : {"icon1", "icon2", "icon3", "icon4"}) {
        privateMessage(m);
        // Answered inside the loop, since a link sent while a gate is open would be dropped.
        gametest::answerGate(d);
    }
    const std::vector<std::string>& urls = d.platform().urls;
    ASSERT_EQ(urls.size(), 4u);
    // A set drops duplicates, so a size of 4 means no two links are equal.
    EXPECT_EQ(std::set<std::string>(urls.begin(), urls.end()).size(), 4u);
    // rfind with position 0 can match only at the start, which makes it a test of the prefix.
    for (const std::string& url : urls)
        EXPECT_EQ(url.rfind("https://", 0), 0u) << url;
}

TEST(PrivateMessage, FallbackPreloadReadiesThePreferredPlacementForNextTime) {
    engine::TestDriver d;
    // Lets the first message's preload change what the second one finds. No layer is run, as ad
    // messages raise no gate.
    d.platform().preloadMakesAvailable = true;
    privateMessage("showSlot2"); // "home" not loaded yet: asks for it, shows "gameover"
    privateMessage("showSlot2"); // now "home" is there
    EXPECT_EQ(adCalls(d.trace()),
              (std::vector<std::string>{"available:home", "preload:home", "show:gameover",
                                        "available:home", "show:home"}));
}
