#pragma once

#include "effects/HintHand.h"
#include "engine/core/Label.h"
#include "engine/core/Menu.h"
#include "engine/core/ParticleSystem.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <span>

// The shop cleaning activity: bin the trash, dust the dirt, vacuum the water, shelve the
// shoes, earning coins for every finished task; then the celebration and completion screen.
class Scene_Decoration : public engine::Layer {
public:
    static constexpr int kTrash = 4;
    static constexpr int kDirt = 4;
    static constexpr int kShoes = 5;
    static constexpr int kWater = 3;

    static std::unique_ptr<engine::Scene> createScene();

    bool init() override;
    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
    void onKeyReleased(engine::KeyCode key) override;

    // The five completion-screen buttons.
    void levelComplete(engine::MenuItemImage* sender);
    // The next button shown once the shop is clean.
    void MenuCloseCallback(engine::MenuItemImage* sender);
    // What the hint hand shows while nothing moves: the trash to the bin, the tool button,
    // the tool over the nearest patch, a shoe to its shelf, the next button, then the
    // completion screen's next.
    std::optional<HintStep> nextStep() const;
    // What the keys' focus ring may carry while the scene waits: every piece of trash still on
    // the floor to the bin, every shoe still to shelve to its own spot.
    void focusChoices(std::vector<engine::FocusChoice>& out) const;

    // --- home spots of the movable items ---------------------------------------------------
    std::array<engine::Vec2, kTrash> trashSpots{{{128, 100}, {298, 100}, {598, 50}, {448, 90}}};
    std::array<engine::Vec2, kDirt> dirtSpots{{{848, 270}, {648, 220}, {848, 180}, {568, 180}}};
    std::array<engine::Vec2, kShoes> shoeSpots{
        {{558, 180}, {578, 180}, {518, 160}, {498, 180}, {598, 160}}};
    std::array<engine::Vec2, kWater> waterSpots{{{548, 180}, {648, 80}, {248, 60}}};
    std::array<engine::Vec2, kShoes> shelfSpots{
        {{478, 450}, {598, 450}, {598, 310}, {468, 385}, {383, 385}}};
    engine::Vec2 dustbinPoint{968, 120};

    // --- nodes (owned by the scene graph) -----------------------------------------------------
    std::array<engine::Sprite*, kTrash> trash{};
    std::array<engine::Sprite*, kShoes> shoes{};
    std::array<engine::Sprite*, kShoes> shelfShades{};
    std::array<engine::Sprite*, kDirt> dirt{};
    std::array<engine::Sprite*, kWater> water{};
    engine::Sprite* dustbinFront = nullptr;
    engine::Sprite* dustbinBack = nullptr;
    engine::Sprite* dropZone = nullptr;
    engine::Sprite* duster = nullptr;
    engine::Sprite* dusterButton = nullptr;
    engine::Sprite* vacuumButton = nullptr;
    engine::Sprite* machine = nullptr;
    engine::Sprite* flyingCoin = nullptr;
    engine::Sprite* coinPlate = nullptr;
    engine::Label* coinLabel = nullptr;
    engine::ParticleSystem* dustParticles = nullptr;
    engine::ParticleSystem* waterParticles = nullptr;
    engine::ParticleSystem* sparkle = nullptr;
    engine::ParticleSystem* celebration = nullptr;
    engine::ParticleSystem* touchTrail = nullptr;
    engine::Sprite* completeBanner = nullptr;
    engine::MenuItemImage* homeButton = nullptr;
    engine::MenuItemImage* rateUsButton = nullptr;
    engine::MenuItemImage* playAgainButton = nullptr;
    engine::MenuItemImage* completeNextButton = nullptr;
    engine::MenuItemImage* moreGamesButton = nullptr;
    engine::MenuItemImage* nextButton = nullptr;

    // --- hit rectangles, each taken at the moment the play needs it -----------------------------
    engine::Rect dropZoneRect, dusterRect, dusterButtonRect, machineRect, vacuumButtonRect;
    std::array<engine::Rect, kTrash> trashRects{};
    std::array<engine::Rect, kDirt> dirtRects{};
    std::array<engine::Rect, kWater> waterRects{};
    std::array<engine::Rect, kShoes> shoeRects{};
    std::array<engine::Rect, kShoes> shelfRects{};

    // --- scene state ----------------------------------------------------------------------------
    int coinCount = 0;
    int selectedIndex = 0;
    bool busy = false;
    bool holdingTrash = false;
    std::array<bool, kTrash> trashBinned{};
    bool trashStageDone = false;
    bool dusterButtonShown = false;
    bool vacuumButtonShown = false;
    bool dusterPending = false;
    bool dusterOut = false;
    bool holdingDuster = false;
    std::array<bool, kDirt> dirtCleared{};
    std::array<int, kDirt> dirtOpacity{255, 255, 255, 255};
    bool dustingDone = false;
    bool vacuumPending = false;
    bool holdingMachine = false;
    std::array<bool, kWater> waterCleared{};
    std::array<int, kWater> waterOpacity{255, 255, 255};
    bool vacuumingDone = false;
    int rubCount = 0;
    bool holdingShoe = false;
    std::array<bool, kShoes> shoePlaced{};
    bool shoeStageDone = false;
    // The shoes have been brought in (the vacuum machine has parked).
    bool shoesShown = false;
    bool touchTrailOn = false;
    int selectionLockValue = 0;
    bool backPressed = false;

private:
    // One kind of patch rubbed away by a tool: dirt for the duster, water for the machine.
    struct Patches {
        std::span<engine::Sprite*> sprites;
        std::span<engine::Rect> rects;
        std::span<int> opacity;
        std::span<bool> cleared;
        std::span<const engine::Vec2> spots;
        engine::ParticleSystem* particles;
    };

    void buildCompletionScreen();
    void buildNextButton();
    void buildShop();
    void buildTools();
    void buildCoinCounter();

    void pickUp(engine::Sprite* item, bool& holding);
    // A tool button pressed: the tool shows and is ready to pick up 0.4 s later.
    void takeOutTool(engine::Sprite* button, engine::Sprite* tool, bool& pending,
                     std::function<void()> ready);
    void award(int coins);
    void cheer();

    void dropTrash(int index);
    void fallIn(int index);
    void binned(int index);
    void binsGone();
    void dusterReady();
    void dusterParked();
    void machineReady();
    void machineParked();
    // One rubbing contact at q; true when it cleared the last patch of the kind.
    bool rub(engine::Vec2 q, Patches patches);
    void dustingFinished();
    void vacuumingFinished();
    void placeShoe(int index);
    void shoePlacedStep(int index);
    void announceShopClean();
    void shopClean();
    void celebrate();

    void itemBack(engine::Sprite* item);
    void toolBack(engine::Sprite* tool, engine::ParticleSystem* particles);
    void leaveTo(std::unique_ptr<engine::Scene> next);
    // The finger's trip that rubs the nearest patch not yet cleared with the tool.
    std::optional<HintStep> rubHint(const engine::Sprite* tool, std::span<const engine::Vec2> spots,
                                    std::span<const bool> cleared, engine::Vec2 rubOffset) const;
};
