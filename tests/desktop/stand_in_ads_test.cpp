#include "engine/sdl/DesktopPlatform.h"
#include "engine/sdl/StandInAds.h"

#include <gtest/gtest.h>

using engine::sdl::StandInAds;

namespace {

struct Ads : ::testing::Test {
    double now = 0;
    // The lambda reads now when it is called, so assigning to now is enough to move time. Each
    // test gets a fresh fixture that starts at 0.
    StandInAds ads{[this] { return now; }};
};

} // namespace

TEST_F(Ads, APreloadBecomesAvailableAfterItsDelay) {
    EXPECT_FALSE(ads.available("home"));
    ads.preload("home");
    now = StandInAds::kLoadSeconds - 0.01;
    EXPECT_FALSE(ads.available("home"));
    now = StandInAds::kLoadSeconds;
    EXPECT_TRUE(ads.available("home"));
    EXPECT_FALSE(ads.available("gameover")); // placements are separate
}

TEST_F(Ads, ARepeatedPreloadDoesNotPushTheReadyTimeBack) {
    ads.preload("home");
    now = 0.4;
    // Had this restarted the wait, the ad would be ready at 0.4 + kLoadSeconds and the check below
    // would fail.
    ads.preload("home");
    now = StandInAds::kLoadSeconds;
    EXPECT_TRUE(ads.available("home"));
}

TEST_F(Ads, ShowConsumesThePlacementAndPutsUpACardForAMoment) {
    ads.preload("gameover");
    // Works only while kLoadSeconds is at most 1; otherwise the ad would still be loading and show
    // would put up no card.
    now = 1;
    ads.show("gameover");
    ASSERT_TRUE(ads.card());
    EXPECT_EQ(ads.card()->placement, "gameover");
    EXPECT_FALSE(ads.available("gameover"));
    now = 1 + StandInAds::kCardSeconds - 0.1;
    EXPECT_TRUE(ads.card());
    now = 1 + StandInAds::kCardSeconds;
    EXPECT_FALSE(ads.card());
}

TEST_F(Ads, ShowingAnUnloadedPlacementShowsNothing) {
    ads.show("home");
    EXPECT_FALSE(ads.card());
    ads.preload("home");
    now = 0.1; // still loading
    ads.show("home");
    EXPECT_FALSE(ads.card());
    now = 1;
    EXPECT_TRUE(ads.available("home")); // the early show did not spend it
}

TEST_F(Ads, AClickClosesTheCardAndOnlyWhileItIsUp) {
    EXPECT_FALSE(ads.click());
    ads.preload("home");
    now = 1;
    ads.show("home");
    EXPECT_TRUE(ads.click());
    EXPECT_FALSE(ads.card());
    EXPECT_FALSE(ads.click());
}

// The desktop has no ad network: unless the stand-in is asked for (--stand-in-ads), nothing is
// ever available and nothing shows, so the game's fallbacks run.
TEST(DesktopAds, NoneAvailableUnlessTheStandInIsAskedFor) {
    for (bool standIn : {false, true}) {
        SCOPED_TRACE(standIn ? "stand-in ads" : "no ads");
        engine::sdl::SdlAudio audio;
        engine::sdl::FontCache fonts;
        double now = 0;
        engine::sdl::DesktopPlatform platform(
            audio, fonts, false, [&now] { return now; }, standIn);
        platform.adInit();
        platform.adPreload("home");
        now = 1;
        EXPECT_EQ(platform.adAvailable("home"), standIn);
        platform.adShow("home");
        // The calls are the same in both rounds, so the results may differ only through standIn.
        EXPECT_EQ(platform.ads().card().has_value(), standIn);
    }
}
