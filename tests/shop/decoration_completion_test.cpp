// The completion screen's buttons and the back key of the shop cleaning scene.

#include "tests/shop/decoration_gestures.h"

#include "engine/core/Engine.h"

#include <functional>
#include <ostream>

using engine::Vec2;

namespace {

// One row per banner button, read by EachButtonDoesItsOwnThing: button picks what to tap, and
// whichever of nextScene and urlStart is set decides which outcome is checked. Every row sets
// exactly one of the two.
struct CompletionCase {
    const char* name;
    // A getter, not a pointer, because the table is built before any shop exists; the test calls
    // it on the shop it has just cleaned.
    std::function<engine::MenuItemImage*(Scene_Decoration*)> button;
    const char* nextScene; // null: the shop stays
    const char* urlStart;  // null: no link opened
};

const CompletionCase kCases[] = {
    {"home", [](Scene_Decoration* s) { return s->homeButton; }, "Scene_Home", nullptr},
    {"play_again", [](Scene_Decoration* s) { return s->playAgainButton; }, "Scene_Decoration",
     nullptr},
    {"next", [](Scene_Decoration* s) { return s->completeNextButton; }, "Scene_Selection", nullptr},
    {"rate_us", [](Scene_Decoration* s) { return s->rateUsButton; }, nullptr,
     "market://details?id="},
    {"more_games", [](Scene_Decoration* s) { return s->moreGamesButton; }, nullptr, "https://"},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CompletionCase. Failures then show the row's name.
void PrintTo(const CompletionCase& c, std::ostream* os) {
    *os << c.name;
}

class ShopCompletion : public ShopCleaning, public ::testing::WithParamInterface<CompletionCase> {};

} // namespace

TEST_P(ShopCompletion, EachButtonDoesItsOwnThing) {
    const CompletionCase& c = GetParam();
    cleanWholeShop();
    finish();
    Scene_Decoration* s = shop();
    engine::MenuItemImage* button = c.button(s);
    const int clicks = sounds("m_click.mp3");
    const size_t urls = d.platform().urls.size();

    // The button's position is relative to the banner, while taps are in world coordinates.
    d.tap(s->completeBanner->convertToWorldSpace(button->getPosition()));
    EXPECT_EQ(sounds("m_click.mp3"), clicks + 1);
    d.advance(1.1);

    if (c.nextScene) {
        ASSERT_NE(d.scene(), nullptr);
        EXPECT_EQ(d.scene()->name(), c.nextScene);
        // Both sides must agree: after "home" the lookup gives null and the names differ, after
        // "play_again" a shop is found and the names match.
        EXPECT_EQ(d.layer<Scene_Decoration>() == nullptr,
                  std::string(c.nextScene) != "Scene_Decoration");
    } else {
        // The same pointer as before the tap, so the shop was not rebuilt.
        EXPECT_EQ(d.layer<Scene_Decoration>(), s);
    }
    // A link waits for a grown-up's answer, a scene change asks nobody.
    EXPECT_EQ(d.trace().count("gate"), c.urlStart ? 1 : 0);
    // Checked before the gate is answered: the tap alone must not open the link.
    EXPECT_EQ(d.platform().urls.size(), urls);
    if (c.urlStart) {
        ASSERT_TRUE(gametest::answerGate(d));
        ASSERT_EQ(d.platform().urls.size(), urls + 1);
        // Searching backwards from position 0 can only match at the start, so 0 means the link
        // begins with urlStart.
        EXPECT_EQ(d.platform().urls.back().rfind(c.urlStart, 0), 0u) << d.platform().urls.back();
    } else {
        EXPECT_EQ(d.platform().urls.size(), urls);
    }
    // Whichever button was tapped, it neither pays nor changes the unlock that the next arrow
    // wrote.
    EXPECT_EQ(d.settings().getInteger("coin"), 182);
    EXPECT_EQ(d.settings().getInteger("selection_lock"), 1);
}

INSTANTIATE_TEST_SUITE_P(Buttons, ShopCompletion, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShopCleaning, PlayAgainStartsAFreshShopWithTheWalletReadAgain) {
    cleanWholeShop();
    finish();
    d.tap(shop()->completeBanner->convertToWorldSpace(shop()->playAgainButton->getPosition()));
    d.advance(1.1);
    // Fetched again because the scene was replaced; a pointer taken before the tap would belong to
    // the old shop.
    Scene_Decoration* fresh = shop();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->coinCount, 182);
    EXPECT_FALSE(fresh->trashBinned[0]);
    EXPECT_FALSE(fresh->busy);
    binTrash(0);
    // 182 carried over plus 3 for one piece of trash: the new shop adds to the saved wallet and
    // does not start from zero.
    EXPECT_EQ(d.settings().getInteger("coin"), 185);
}

TEST_F(ShopCleaning, TheCompletionButtonsCannotBeTouchedBeforeTheBannerArrives) {
    cleanWholeShop();
    Scene_Decoration* s = shop();
    d.tap(s->nextButton->getPosition());
    // The celebration starts about 0.6 s after the tap and the banner is down by 5.0 s, so 1.0 s
    // falls in between.
    d.advance(1.0); // celebrating, the banner still hidden above the screen
    d.tap({438, 400});
    d.advance(1.1);
    EXPECT_EQ(d.layer<Scene_Decoration>(), s);
}

TEST_F(ShopCleaning, TheBackKeyFadesHomeOnceAndKeepsTheCoinsEarned) {
    binTrash(0);
    binTrash(1);
    Scene_Decoration* s = shop();
    d.back();
    // The second press comes while the first one's fade is under way and must not start another
    // change of scene.
    d.back();
    EXPECT_TRUE(s->backPressed);
    EXPECT_TRUE(s->busy);
    d.advance(1.1);
    ASSERT_NE(d.scene(), nullptr);
    EXPECT_EQ(d.scene()->name(), "Scene_Home");
    int homes = 0;
    for (const auto& e : d.trace().all("scene"))
        homes += e.text("name") == "Scene_Home";
    // Counted over the whole trace, so a second replacement by the same scene would show up here
    // although the final scene's name would look right.
    EXPECT_EQ(homes, 1);
    EXPECT_EQ(d.settings().getInteger("coin"), 6);
}

TEST_F(ShopCleaning, ACoinEarnedJustBeforeTheBackKeyIsStillPaid) {
    // Thrown in, then back at once: the piece lands in the bin during the fade.
    dragTo(shop()->trash[0]->getPosition(), kBin);
    d.back();
    d.advance(1.1);
    EXPECT_EQ(d.settings().getInteger("coin"), 3);
}

// Back right after the next arrow, before the celebration starts: the way home wins, and the
// celebration's sound and interstitial never come over the fade.
class BackAfterNext : public ShopCleaning, public ::testing::WithParamInterface<double> {};

// Each wait ends before the 0.6 s at which the celebration would start, so its start is still
// pending when the back key arrives.
TEST_P(BackAfterNext, StopsTheCelebration) {
    cleanWholeShop();
    d.tap(shop()->nextButton->getPosition());
    d.advance(GetParam());
    // Drops what the cleaning and the tap recorded, so the counts below cover only what follows
    // the back key.
    d.trace().clear();
    d.back();
    // Long enough to pass both the fade and the moment the celebration was due.
    d.advance(2.0);
    EXPECT_EQ(sounds("m_scene_done.mp3"), 0);
    EXPECT_EQ(d.trace().count("message", "text", "showSlot3"), 0);
    EXPECT_EQ(d.trace().count("message", "text", "showSlot1"), 1);
    ASSERT_NE(d.scene(), nullptr);
    EXPECT_EQ(d.scene()->name(), "Scene_Home");
    // The unlock is written at the tap on the arrow itself, so cancelling the celebration does not
    // undo it.
    EXPECT_EQ(d.settings().getInteger("selection_lock"), 1) << "the cleaning still counts";
}

// 0.55 s is the tightest case, just short of the celebration's start.
INSTANTIATE_TEST_SUITE_P(Waits, BackAfterNext, ::testing::Values(0.0, 0.3, 0.55));
