// Carrying with a tap: with the grown-ups' switch on, a child who only taps what the hint hand
// points at cleans the shop and pays at the checkout, with the same sounds, coins and steps as
// a child who drags; dragging still works, and the tools are still rubbed.

#include "effects/EasyCarry.h"
#include "game/GameTestSupport.h"
#include "game/hint_follower.h"
#include "scenes/shop/Scene_Counter.h"
#include "scenes/shop/Scene_Decoration.h"
#include "state/ParentSettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using engine::Vec2;

namespace {

// What a scene played through by its hints leaves in the trace.
struct Played {
    std::vector<HintStep> steps;
    std::vector<int> coins;          // "coin" written, in order
    std::vector<std::string> sounds; // every sound started, in order
    std::vector<std::string> scenes; // what replaced the scene
};

template <class L> Played playByHints(bool easyCarry, const std::string& name) {
    engine::TestDriver d;
    d.settings().setInteger(parents::kEasyCarry, easyCarry ? 1 : 0);
    d.trace().clear();
    d.run(L::createScene());
    Played out;
    out.steps = gametest::followHints<L>(d, name, 60);
    d.advance(2.0);
    out.coins = gametest::valuesWritten(d.trace(), "coin");
    for (const engine::TraceEvent& e : d.trace().all("sound"))
        out.sounds.push_back(e.text("file"));
    out.scenes = gametest::replacements(d.trace());
    return out;
}

std::vector<std::string> sorted(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
}

int drags(const Played& p) {
    return static_cast<int>(std::count_if(p.steps.begin(), p.steps.end(), [](const HintStep& h) {
        return h.kind == HintStep::Kind::Drag;
    }));
}

} // namespace

TEST(EasyCarry, TapsCleanTheShopLikeDragsWithOnlyTheToolsRubbed) {
    const Played dragged = playByHints<Scene_Decoration>(false, "Scene_Decoration");
    const Played tapped = playByHints<Scene_Decoration>(true, "Scene_Decoration");
    // Four pieces of trash and five shoes carried, the tools' patches rubbed.
    const int carries = Scene_Decoration::kTrash + Scene_Decoration::kShoes;
    const int rubs = drags(dragged) - carries;
    ASSERT_GT(rubs, 0);
    EXPECT_EQ(drags(tapped), rubs) << "every carry became a tap, every rub stayed a drag";
    EXPECT_EQ(tapped.steps.size(), dragged.steps.size());

    EXPECT_EQ(tapped.coins, dragged.coins);
    ASSERT_FALSE(tapped.coins.empty());
    EXPECT_EQ(tapped.coins.back(), 182) << "the whole shop's coins";
    // A child who taps reaches for the next shoe while the last one still hops onto its shelf,
    // so the sounds come in another order, but they are the same sounds.
    EXPECT_EQ(sorted(tapped.sounds), sorted(dragged.sounds));
    EXPECT_EQ(std::count(tapped.sounds.begin(), tapped.sounds.end(), "m_trash.mp3"),
              Scene_Decoration::kTrash);
    EXPECT_EQ(tapped.scenes, dragged.scenes);
    EXPECT_EQ(tapped.scenes, std::vector<std::string>{"Scene_Selection"});
}

TEST(EasyCarry, TapsScanTheBagAndPayEveryNoteLikeDrags) {
    const Played dragged = playByHints<Scene_Counter>(false, "Scene_Counter");
    const Played tapped = playByHints<Scene_Counter>(true, "Scene_Counter");
    EXPECT_EQ(drags(tapped), 0) << "at the checkout everything is carried";
    EXPECT_EQ(drags(dragged), 1 + Scene_Counter::kNotes);
    EXPECT_EQ(tapped.steps.size(), dragged.steps.size());
    EXPECT_EQ(tapped.coins, dragged.coins);
    EXPECT_EQ(tapped.coins.size(), 1u + Scene_Counter::kNotes) << "the scan and every note pay";
    EXPECT_EQ(tapped.sounds, dragged.sounds);
    EXPECT_EQ(tapped.scenes, std::vector<std::string>{"Scene_Level_Selection"});
}

TEST(EasyCarry, DraggingStillCarriesAndAShortDragIsNoTap) {
    engine::TestDriver d;
    d.settings().setInteger(parents::kEasyCarry, 1);
    d.run(Scene_Counter::createScene());
    d.advanceTo(4.4); // the bag has slid in
    Scene_Counter* s = d.layer<Scene_Counter>();
    const Vec2 bag = s->bag->getPosition();

    // Carried a little way and let go short of the light: it goes back, nothing scans.
    d.drag(bag, bag + Vec2{easy_carry::kTapSlop + 30, 0}, 0.3);
    d.advance(1.0);
    EXPECT_EQ(d.trace().count("sound", "file", "m_scanner.mp3"), 0);
    EXPECT_FALSE(s->busy);

    // Carried all the way, it scans as always.
    d.drag(s->bag->getPosition(), s->scannerLight->getPosition() - Vec2{0, 100}, 0.4);
    EXPECT_EQ(d.trace().count("sound", "file", "m_scanner.mp3"), 1);
    d.advance(2.5);
    EXPECT_TRUE(s->bagScanned);
}

TEST(EasyCarry, OffATapPutsThingsBack) {
    engine::TestDriver d;
    d.run(Scene_Decoration::createScene());
    d.advance(1.0);
    Scene_Decoration* s = d.layer<Scene_Decoration>();
    d.tap(s->trashSpots[0]);
    d.advance(1.5);
    EXPECT_FALSE(s->trashBinned[0]);
    EXPECT_EQ(d.trace().count("sound", "file", "m_trash.mp3"), 0);
}
