#pragma once

#include "scenes/minigames/MiniGameFrame.h"

#include <array>
#include <memory>
#include <string>

// Tool sorting: a column of tools stands in the middle; the child touches the bottom one and
// swipes it towards the side whose box shows the same tool. A correct swipe throws it into
// its box (2 points, a coin every second time) and the column moves down; a wrong one makes
// the tool blink. Two boxes at first, four from the sixth correct sort on.
class miniPlay3 : public MiniGameFrame {
public:
    static constexpr int kToolTypes = 8;
    static constexpr int kBoxes = 4;
    static constexpr int kSlots = 10;
    static constexpr std::array<engine::Vec2, kBoxes> kBoxSpots{
        {{368, 120}, {728, 120}, {368, 300}, {728, 300}}};
    // Slot 1 at the bottom is the current tool's; slots 5 to 10 wait above the screen.
    static constexpr std::array<engine::Vec2, kSlots> kSlotSpots{{{548, 180},
                                                                  {548, 320},
                                                                  {548, 460},
                                                                  {548, 600},
                                                                  {548, 880},
                                                                  {548, 1160},
                                                                  {548, 1440},
                                                                  {548, 1720},
                                                                  {548, 2000},
                                                                  {548, 2280}}};
    static constexpr engine::Vec2 kSelectorSpot{548, 180};
    static constexpr engine::Vec2 kLeftZoneSpot{318, 320};
    static constexpr engine::Vec2 kRightZoneSpot{778, 320};
    // The points at which the upper boxes come in: the sixth correct sort.
    static constexpr int kUpperBoxesPoints = 12;

    static constexpr MiniGameRules kRules{
        .coinsPerAward = 1,
        .coinStart = engine::Vec2{548, 180},
        .cleanUpBeforeTopHome = false,
        .clearGuardAtTimeUp = false,
    };

    miniPlay3() : MiniGameFrame(kRules) {}

    static std::unique_ptr<engine::Scene> createScene();

    // The game's button handler: the frame's five buttons.
    void eventHandler(engine::MenuItemImage* sender);

    // Gives the four boxes four different tool types.
    void toolSlector();

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;

    static std::string toolPicture(int type);
    static std::string boxPicture(int type);
    // The tool standing in slot 1.
    engine::Sprite* currentTool() const { return tools[columnOrder[0]]; }

    std::array<int, kBoxes> boxTools{-1, -1, -1, -1};
    std::array<bool, kToolTypes> toolTypeUsed{};
    std::array<engine::Sprite*, kBoxes> boxes{};
    // Each tool's node tag is the index of the box it belongs in.
    std::array<engine::Sprite*, kSlots> tools{};
    // columnOrder[s] is the tool standing in slot s + 1.
    std::array<int, kSlots> columnOrder{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    engine::Sprite* background = nullptr;
    std::array<engine::Sprite*, 13> grass{};
    std::array<engine::Sprite*, 4> leaves{};
    engine::Sprite* leftZone = nullptr;
    engine::Sprite* rightZone = nullptr;
    engine::Sprite* selector = nullptr;
    int points = 0;
    int dragging = 0;
    bool swipeLocked = false;

protected:
    void addBackground() override;
    void addBehindTimeBar() override;
    void addGamePieces() override;
    int timeUpCount() override { return points; }
    // The swipe from the tool in front towards the side of its box.
    std::optional<HintStep> playStep() const override;
    // The tool in front, to carry to any box on the field, its own or a wrong one.
    void playChoices(std::vector<engine::FocusChoice>& out) const override;
    void onTimeUp() override { dragging = 0; }
    std::unique_ptr<engine::Scene> newGameScene() override { return createScene(); }
    void callButtonHandler(engine::MenuItemImage* sender) override { eventHandler(sender); }

private:
    void correctSort(engine::Sprite* tool, int box);
    void wrongSwipe(engine::Sprite* tool);
    // False when time was up first: nothing is thrown or scored.
    bool throwStep(engine::Sprite* tool, int box);
    void advanceStep();
    void releaseStep();
};
