#pragma once

#include "scenes/minigames/MiniGameFrame.h"

#include <array>
#include <memory>
#include <string>

// One tile of the odd-tile grid: its sprite and the two pictures of its pair, as names
// without ".png".
struct TileRecord {
    std::string shownPicture;
    std::string otherPicture;
    engine::Sprite* tileSprite = nullptr;
    bool showsCommon = false;
};

// The odd-tile grid: most tiles of a small grid show one picture of a pair, a few show the
// other. Tapping a tile turns it over; a grid whose tiles all show the same picture earns a
// coin and makes way for a new one, larger from the twelfth grid on.
class miniPlay1 : public MiniGameFrame {
public:
    static constexpr int kTiles = 40;

    // The tile table, shared by every odd-tile game of the process; the newest game fills it
    // when it is created. A game only reads it while it owns it, and a game that goes away
    // clears the sprites it put there, so no entry ever points into a scene that is gone.
    static inline std::array<TileRecord, kTiles> d{};
    static inline const miniPlay1* tableOwner = nullptr;

    static constexpr MiniGameRules kRules{
        .coinsPerAward = 1,
        .coinStart = engine::Vec2{548, 320},
        .cleanUpBeforeTopHome = true,
        .clearGuardAtTimeUp = false,
    };

    miniPlay1() : MiniGameFrame(kRules) {}
    ~miniPlay1() override;

    static std::unique_ptr<engine::Scene> createScene();

    // The game's button handler: the frame's five buttons.
    void eventHandler(engine::MenuItemImage* sender);

    // Builds the 40 tile sprites and the first grid (during the countdown).
    void gameStart();
    // The next grid: size 4 gives 2 or 3 tiles each way, size 5 gives 3 or 4.
    void MakeGrid(int size);
    // Turns between low and high draws of the grid's tiles into odd tiles.
    void randmCall(int low, int high);

    bool onTouchBegan(const engine::Touch& touch) override;

    bool ownsTable() const { return tableOwner == this; }
    int gridTiles() const { return gridAcross * gridUp; }
    std::string commonName() const;
    std::string oddName() const;

    std::string theme;
    int themeIndex = 0;
    int variant = 0;
    int gridAcross = 0;
    int gridUp = 0;
    int spacingX = 130;
    int spacingY = 117;
    int finalCount = 0;
    engine::Sprite* background = nullptr;

protected:
    void addBackground() override;
    void addAfterCountdown() override { gameStart(); }
    int timeUpCount() override;
    // An odd tile, to turn over.
    std::optional<HintStep> playStep() const override;
    // Every tile of the grid, right or wrong.
    void playChoices(std::vector<engine::FocusChoice>& out) const override;
    std::unique_ptr<engine::Scene> newGameScene() override { return createScene(); }
    void callButtonHandler(engine::MenuItemImage* sender) override { eventHandler(sender); }

private:
    void flip(TileRecord& record);
    bool gridFinished() const;
    void setCommon(TileRecord& record);
    void setOdd(TileRecord& record);
};
