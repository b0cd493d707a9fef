// Picture sizes are hit rectangles and layouts: these rules follow from where the scenes put the
// pictures, and fail when a manifest size breaks play.

#include "PictureManifest.h"

#include "app/GrownUpGate.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace picture_test;

namespace {

// Compares picture sizes from the manifest with the positions and distances at which the scenes
// use them, without drawing or opening a picture. SetUp loads the manifest into a map for each
// test, at() looks a picture up and reports an unknown name, and expectApart checks sets of placed
// pictures for overlap. The coordinates are copied from the scenes into the tests, apart from the
// gate's key positions, which come from the game's own header. When a scene moves something, the
// copied numbers here have to move with it.
class PictureLayout : public ::testing::Test {
protected:
    void SetUp() override {
        pictures = manifestByName();
        ASSERT_FALSE(pictures.empty());
    }

    // A missing name records a failure and returns a blank picture, so the test carries on and can
    // report further problems. The blank one is static because a reference to it leaves the
    // function.
    const Picture& at(const std::string& name) {
        static const Picture none;
        auto it = pictures.find(name);
        EXPECT_NE(it, pictures.end()) << name << " is not in the manifest";
        return it == pictures.end() ? none : it->second;
    }

    std::map<std::string, Picture> pictures;
};

// The centre of a picture on the 1096 x 640 screen.
struct Spot {
    double x, y;
};

// Pictures of the given sizes centred on the spots, grown by `margin` (a sway or a pulse): no two
// may overlap.
void expectApart(const std::vector<std::pair<Picture, Spot>>& items, double margin = 0) {
    // Starting j after i compares each pair once and never a picture with itself.
    for (size_t i = 0; i < items.size(); ++i)
        for (size_t j = i + 1; j < items.size(); ++j) {
            const auto& [a, p] = items[i];
            const auto& [b, q] = items[j];
            // Two centred rectangles meet on an axis when their centres are closer than half their
            // summed sizes. Centres 180 apart allow two widths of 180, since merely touching
            // passes. Dividing by 2.0 keeps the half unit of an odd sum.
            const bool overlapX = std::abs(p.x - q.x) < (a.width + b.width) / 2.0 + margin;
            const bool overlapY = std::abs(p.y - q.y) < (a.height + b.height) / 2.0 + margin;
            // Rectangles overlap only when they meet on both axes, so pictures in one column may
            // share x as long as y keeps them apart.
            EXPECT_FALSE(overlapX && overlapY)
                << a.name << " at (" << p.x << ", " << p.y << ") overlaps " << b.name << " at ("
                << q.x << ", " << q.y << ")";
        }
}

std::string numbered(const std::string& prefix, int n, const std::string& suffix = ".png") {
    return prefix + std::to_string(n) + suffix;
}

} // namespace

TEST_F(PictureLayout, FramesAndSwappedPicturesShareOneSize) {
    // Pictures swapped into one sprite keep the sprite's texture rectangle, so each group needs
    // one size; frame pairs must also line up.
    std::vector<std::vector<std::string>> groups = {
        {"sc_chr_1.png", "sc_chr_2.png"},
        {"sh_chr.png", "sh_eyes_open.png", "sh_eyes_close.png", "sh_lips.png"},
        {"miniGame/mg_p4_fly_2.png", "miniGame/mg_p4_fly_1_died.png",
         "miniGame/mg_p4_fly_2_died.png", "miniGame/mg_p4_fly_3_died.png"},
    };
    // Each of these lists becomes one group below, so pictures put in the same list are held to
    // the same size.
    std::vector<std::string> countdown, tools, tiles, animals, parts, items;
    for (int n = 1; n <= 4; ++n)
        countdown.push_back(numbered("miniGame/mg_c_num_", n));
    for (int n = 0; n <= 7; ++n)
        tools.push_back(numbered("miniGame/mg_p3_tool_", n));
    for (const char* theme : {"fish", "khumbi", "bear"})
        for (int n = 1; n <= 6; ++n)
            tiles.push_back(numbered(std::string("miniGame/mg_p1_") + theme + "_", n));
    // The animal and its outline go into one list, so the outline fits over the animal as well as
    // the animals matching each other.
    for (int n = 1; n <= 14; ++n) {
        animals.push_back(numbered("miniGame/mg_p2_animal_", n));
        animals.push_back(numbered("miniGame/mg_p2_animal_", n, "_bound.png"));
    }
    for (const char* part : {"sole", "upper", "design", "heel", "decoration"})
        for (int n = 1; n <= 6; ++n)
            parts.push_back(numbered(std::string("ssd_") + part + "_", n));
    for (int k = 1; k <= 5; ++k)
        for (int j = 1; j <= 6; ++j)
            items.push_back("ssd_btn_" + std::to_string(k) + "_" + std::to_string(j) + ".png");
    for (int n = 1; n <= 4; ++n)
        items.push_back(numbered("c_coin_", n)); // price tags stand on the item buttons
    groups.insert(groups.end(), {countdown, tools, tiles, animals, parts, items});
    for (const auto& group : groups)
        for (const auto& name : group) {
            // Comparing with the first member is enough to make the whole group equal. A failure
            // names that member, which may itself be the odd one out.
            EXPECT_EQ(at(name).width, at(group[0]).width) << name << " vs " << group[0];
            EXPECT_EQ(at(name).height, at(group[0]).height) << name << " vs " << group[0];
        }
    for (const auto& [name, p] : pictures) // a pressed picture replaces its button in place
        if (name.size() > 6 && name.compare(name.size() - 6, 6, "_p.png") == 0) {
            // c_home_p.png is checked against c_home.png. Going through at() also makes a pressed
            // picture without its normal one fail.
            const Picture& normal = at(name.substr(0, name.size() - 6) + ".png");
            EXPECT_TRUE(normal.width == p.width && normal.height == p.height) << name;
        }
}

TEST_F(PictureLayout, FullScreenLayersCoverTheScreen) {
    std::vector<std::string> full = {"splash.jpg",
                                     "sl_bg.jpg",
                                     "sh_bg.jpg",
                                     "ss_bg.jpg",
                                     "ssd_bg.jpg",
                                     "sdb_bg.jpg",
                                     "sr_bg.jpg",
                                     "sc_bg.jpg",
                                     "miniGame/mg_p3_bg.jpg",
                                     "miniGame/mg_p4_bg.jpg",
                                     "miniGame/mg_p2_bg.png",
                                     "c_complete.png",
                                     "c_store_bg.png",
                                     "miniGame/mg_c_final.png",
                                     "ssd_foot.png",
                                     "ssd_stool.png",
                                     "ssd_bar.png",
                                     "ssd_bar_1.png",
                                     "sh_shoes.png",
                                     "sdb_name.png",
                                     "slevel_level_bg.png",
                                     "slevel_name.png",
                                     "e_overlay_black.png",
                                     "sh_chr.png",
                                     "sc_bar.png",
                                     "sh_name_1.png",
                                     "sh_name_2.png",
                                     "sh_name_3.png"};
    // Exact equality, so a layer larger than the screen fails too.
    for (const auto& name : full) {
        EXPECT_EQ(at(name).width, 1096) << name;
        EXPECT_EQ(at(name).height, 640) << name;
    }
    // The tile game's background slides 640 each way; the hub's background turns for ever.
    EXPECT_GE(at("miniGame/mg_p1_bg.jpg").width, 1096 + 640);
    EXPECT_GE(at("miniGame/mg_p1_bg.jpg").height, 640);
    // About 1269.2. A picture turning about its centre keeps the screen's corners covered at each
    // angle only if both its sides are at least this long.
    const double diagonal = std::hypot(1096.0, 640.0);
    EXPECT_GE(at("miniGame/mg_s1_bg_1.jpg").width, diagonal);
    EXPECT_GE(at("miniGame/mg_s1_bg_1.jpg").height, diagonal);
}

TEST_F(PictureLayout, ButtonsAndTargetsThatShareAScreenDoNotOverlap) {
    std::vector<std::pair<Picture, Spot>> levels, days, hub, boxes, shades, dirt, water, categories,
        grid, completion, dialog, activities, minigame3, panelButtons;
    // Entry k - 1 belongs to slevel_k. Columns are 180 apart and rows 150, so equal buttons may be
    // at most 180 x 150.
    const Spot levelSpots[10] = {{268, 420}, {448, 420}, {628, 420}, {808, 420}, {268, 270},
                                 {448, 270}, {628, 270}, {808, 270}, {448, 120}, {648, 120}};
    for (int k = 1; k <= 10; ++k)
        levels.push_back({at(numbered("slevel_", k)), levelSpots[k - 1]});
    // The tightest pair is days 5 and 7, in one column only 120 apart.
    const Spot daySpots[7] = {{298, 380}, {548, 380}, {798, 390}, {298, 160},
                              {548, 160}, {798, 160}, {548, 40}};
    for (int k = 1; k <= 7; ++k)
        days.push_back({at(numbered("sdb_day_", k)), daySpots[k - 1]});
    // Spots are 300 apart across and 190 up. With the margin of 10 used below, equal buttons may
    // be at most 290 x 180.
    const Spot hubSpots[4] = {{393, 460}, {693, 270}, {393, 270}, {693, 460}};
    for (int k = 1; k <= 4; ++k)
        hub.push_back({at(numbered("miniGame/mg_s1_btn_", k)), hubSpots[k - 1]});
    const Spot boxSpots[4] = {{368, 120}, {728, 120}, {368, 300}, {728, 300}};
    // These pictures are numbered from 0, unlike the neighbouring families, so k indexes the spots
    // directly.
    for (int k = 0; k < 4; ++k)
        boxes.push_back({at(numbered("miniGame/mg_p3_box_tool_", k)), boxSpots[k]});
    // Shades 4 and 5 stand side by side with centres 85 apart, which limits their average width to
    // 85.
    const Spot shelfSpots[5] = {{478, 450}, {598, 450}, {598, 310}, {468, 385}, {383, 385}};
    for (int k = 1; k <= 5; ++k)
        shades.push_back({at(numbered("sr_shade_", k)), shelfSpots[k - 1]});
    const Spot dirtSpots[4] = {{848, 270}, {648, 220}, {848, 180}, {568, 180}};
    for (int k = 1; k <= 4; ++k)
        dirt.push_back({at(numbered("sr_dirt_", k)), dirtSpots[k - 1]});
    const Spot waterSpots[3] = {{548, 180}, {648, 80}, {248, 60}};
    for (int k = 1; k <= 3; ++k)
        water.push_back({at(numbered("sr_water_", k)), waterSpots[k - 1]});
    for (int k = 1; k <= 5; ++k)
        categories.push_back({at(numbered("ssd_btn_", k)), {988, 520.0 - 100 * (k - 1)}});
    const Spot gridSpots[6] = {{548, 420}, {698, 420}, {848, 420},
                               {548, 220}, {698, 220}, {848, 220}};
    // Only the first category is placed; the size test above holds the other categories' item
    // pictures to the same size.
    for (int j = 1; j <= 6; ++j)
        grid.push_back({at("ssd_btn_1_" + std::to_string(j) + ".png"), gridSpots[j - 1]});
    completion = {{at("c_home.png"), {438, 400}},
                  {at("c_rate_us.png"), {658, 400}},
                  {at("c_play_again.png"), {438, 285}},
                  {at("c_next.png"), {658, 285}},
                  {at("c_more_games.png"), {548, 165}}};
    for (int k = 1; k <= 4; ++k)
        dialog.push_back(
            {at(numbered("sh_moreGames", k)), {k % 2 ? 360.0 : 660.0, k <= 2 ? 360.0 : 200.0}});
    activities = {{at("ss_btn_1.png"), {893, 200}}, {at("ss_btn_2.png"), {208, 170}}};
    // The same side picture stands at both ends, with the selector between them and lower down.
    minigame3 = {{at("miniGame/mg_p3_side.png"), {318, 320}},
                 {at("miniGame/mg_p3_side.png"), {778, 320}},
                 {at("miniGame/mg_p3_stageSelector.png"), {548, 180}}};
    panelButtons = {{at("miniGame/mg_c_btn_home.png"), {388, 130}},
                    {at("miniGame/mg_c_btn_replay.png"), {548, 140}},
                    {at("miniGame/mg_c_btn_moregame.png"), {708, 130}}};
    {
        // The braces around each group end its trace, so a failure carries only its own group's
        // label.
        SCOPED_TRACE("level buttons");
        expectApart(levels);
    }
    {
        SCOPED_TRACE("day slots");
        expectApart(days);
    }
    {
        SCOPED_TRACE("hub buttons, swaying 10 each way");
        expectApart(hub, 10);
    }
    {
        SCOPED_TRACE("tool boxes");
        expectApart(boxes);
    }
    {
        SCOPED_TRACE("shelf shades");
        expectApart(shades);
    }
    {
        SCOPED_TRACE("dirt patches");
        expectApart(dirt);
    }
    {
        SCOPED_TRACE("puddles");
        expectApart(water);
    }
    {
        SCOPED_TRACE("category buttons");
        expectApart(categories);
    }
    {
        SCOPED_TRACE("item grid");
        expectApart(grid);
    }
    {
        SCOPED_TRACE("completion buttons");
        expectApart(completion);
    }
    {
        SCOPED_TRACE("exit dialog icons, pulsing to 1.1");
        // At 1.1 a picture 200 wide reaches 10 further on each side, and that is the margin used
        // here.
        expectApart(dialog, at("sh_moreGames1.png").width * 0.1 / 2);
    }
    {
        SCOPED_TRACE("activity buttons");
        expectApart(activities);
    }
    {
        SCOPED_TRACE("swipe zones and selector");
        expectApart(minigame3);
    }
    {
        SCOPED_TRACE("time-up panel buttons");
        expectApart(panelButtons);
    }
}

TEST_F(PictureLayout, DragTargetsAreBigEnoughForAFinger) {
    // Where a picture belongs to a numbered family, as with the dirt and water, only the first
    // member is checked here.
    for (const char* name : {"sr_rect.png", "sr_shade_1.png", "sr_shade_2.png", "sr_shade_3.png",
                             "sr_shade_4.png", "sr_shade_5.png", "sc_machine.png", "sc_light.png",
                             "miniGame/mg_p3_side.png", "miniGame/mg_p3_stageSelector.png",
                             "miniGame/mg_c_btn_replay.png", "sr_dirt_1.png", "sr_water_1.png"}) {
        EXPECT_GE(at(name).width, 48) << name;
        EXPECT_GE(at(name).height, 48) << name;
    }
}

TEST_F(PictureLayout, ToolsAndTheBagReachWhereTheyAct) {
    // The duster and the machine are held 120 below the finger and rub 200 and 220 below it:
    // 80 and 100 below their centres, which must be at (or just inside) their bottom edges.
    const double dusterHalf = at("sr_duster.png").height / 2.0;
    const double machineHalf = at("sr_machine.png").height / 2.0;
    EXPECT_GE(dusterHalf, 80);
    EXPECT_LE(dusterHalf, 90);
    EXPECT_GE(machineHalf, 100);
    EXPECT_LE(machineHalf, 110);
    // The bag is carried 20 above the finger and scans when the finger + 100 enters the light:
    // that point is the bag's top edge.
    EXPECT_NEAR(20 + at("sc_bag.png").height / 2.0, 100, 5);
}

TEST_F(PictureLayout, BarsFitTheirFrames) {
    // Loading: frame centred at (548, 270), bar's lower-left corner at (178, 203).
    const Picture& frame = at("sl_bar_bg.png");
    const Picture& bar = at("sl_bar.png");
    // The bar's position is fixed, so these checks bind the frame as well: it must be at least 740
    // wide and 134 high to reach the bar's lower-left corner.
    EXPECT_GE(178, 548 - frame.width / 2.0);
    EXPECT_LE(178 + bar.width, 548 + frame.width / 2.0);
    EXPECT_GE(203, 270 - frame.height / 2.0);
    EXPECT_LE(203 + bar.height, 270 + frame.height / 2.0);
    // Mini-game time bar: the fill's lower-left corner is at (118, 35) inside the bar.
    const Picture& timeBar = at("miniGame/mg_c_timebar.png");
    const Picture& fill = at("miniGame/mg_c_timer.png");
    // The fill's offset counts against the bar's size: a fill 300 wide needs a time bar at least
    // 418 wide.
    EXPECT_LE(118 + fill.width, timeBar.width);
    EXPECT_LE(35 + fill.height, timeBar.height);
    // The wish shoe sits inside the thought bubble.
    EXPECT_LE(at("ssd_shoes_1.png").width, at("c_thinking.png").width);
    EXPECT_LE(at("ssd_shoes_1.png").height, at("c_thinking.png").height);
    // Tiles fit their 130 x 117 spacing.
    EXPECT_LE(at("miniGame/mg_p1_fish_1.png").width, 130);
    EXPECT_LE(at("miniGame/mg_p1_fish_1.png").height, 117);
}

// The grown-up gate: its ten keys apart from each other and inside the panel, below the
// question and the digits keyed in, and room around the panel for the tap outside that closes
// it.
TEST_F(PictureLayout, TheGrownUpGatesKeysSitInsideItsPanel) {
    const Picture& panel = at("c_gate_panel.png");
    const Picture& button = at("c_gate_key.png");
    std::vector<std::pair<Picture, Spot>> buttons;
    // The spots come from the gate's own code, so moving a key there is checked here without
    // editing this test.
    for (engine::Vec2 p : GrownUpGate::kChoiceSpots) {
        buttons.push_back({button, {p.x, p.y}});
        // 548 and 320 are the middle of the screen, where the panel is taken to be centred. The
        // key's outer edge must stay 20 inside the panel's edge, on whichever side the key lies.
        EXPECT_LE(std::abs(p.x - 548) + button.width / 2.0, panel.width / 2.0 - 20) << p.x;
        EXPECT_LE(std::abs(p.y - 320) + button.height / 2.0, panel.height / 2.0 - 20) << p.y;
        // The top edge of a key may reach 357 at most, which leaves the digits' line at 385 clear
        // by 28.
        EXPECT_LE(p.y + button.height / 2.0, 385 - 28) << "under the digits keyed in";
    }
    // The margin asks for a gap of at least 20 between neighbouring keys, across or up, so a
    // finger is less likely to hit two.
    expectApart(buttons, 20);
    // Leaves at least 100 free at each side, so the panel may be 896 wide at most; the next line
    // limits its height to 540.
    EXPECT_GE((1096 - panel.width) / 2, 100);
    EXPECT_GE((640 - panel.height) / 2, 50);
}
