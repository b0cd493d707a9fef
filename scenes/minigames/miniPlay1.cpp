/*
 * Plays a tile-matching game inside the shared frame. addBackground() settles the picture theme,
 * gameStart() creates the sprites and lays the first grid, and from then on onTouchBegan() flips
 * tiles and, once they all agree, awards the coin and has MakeGrid() lay the next grid with the
 * same sprites. The tile table is static, so ownsTable() is checked before play touches it: once a
 * newer game has filled it, an older one leaves it alone.
 */
#include "scenes/minigames/miniPlay1.h"

#include "effects/Animations.h"
#include "engine/core/Actions.h"
#include "engine/core/Engine.h"

#include <array>
#include <cmath>

using namespace engine;

namespace {

constexpr std::array<const char*, 3> kThemes = {"fish", "khumbi", "bear"};
// Suffixes of the common and the odd picture of each pair.
constexpr std::array<const char*, 3> kCommonSuffix = {"_1", "_3", "_5"};
// variant indexes both suffix arrays, so equal positions form a pair: 1 joins _3 with _4.
constexpr std::array<const char*, 3> kOddSuffix = {"_2", "_4", "_6"};

constexpr Vec2 kFirstGridOrigin{458, 180};
constexpr Vec2 kNarrowOrigin{408, 180};
constexpr Vec2 kLargeOrigin{358, 120};

// arc-random(n): the self-seeding source, modulo n.
int arcRandom(int n) {
    return static_cast<int>(static_cast<unsigned>(engine::random().selfSeeded()) %
                            static_cast<unsigned>(n));
}

} // namespace

std::unique_ptr<Scene> miniPlay1::createScene() {
    return Scene::withLayer<miniPlay1>("miniPlay1");
}

// On a replay the new game may own the table before this one is destroyed, and its entries must
// not be cleared then.
miniPlay1::~miniPlay1() {
    if (!ownsTable())
        return;
    for (TileRecord& record : d)
        record.tileSprite = nullptr;
    tableOwner = nullptr;
}

std::string miniPlay1::commonName() const {
    return "miniGame/mg_p1_" + theme + kCommonSuffix[variant];
}

std::string miniPlay1::oddName() const {
    return "miniGame/mg_p1_" + theme + kOddSuffix[variant];
}

void miniPlay1::addBackground() {
    background = addChild(Sprite::create("miniGame/mg_p1_bg.jpg"), -1);
    background->setPosition(228, 320);
    background->runAction(act::repeatForever(
        act::sequence(act::moveTo(10, {868, 320}), act::moveTo(10, {228, 320}))));

    themeIndex = random(3);
    theme = kThemes[themeIndex];
}

void miniPlay1::setCommon(TileRecord& record) {
    record.shownPicture = commonName();
    record.otherPicture = oddName();
    record.showsCommon = true;
    Animations::changetexture(record.tileSprite, record.shownPicture + ".png");
}

void miniPlay1::setOdd(TileRecord& record) {
    record.shownPicture = oddName();
    record.otherPicture = commonName();
    record.showsCommon = false;
    Animations::changetexture(record.tileSprite, record.shownPicture + ".png");
}

void miniPlay1::gameStart() {
    tableOwner = this;
    variant = random(3);
    // All sprites are made once, hidden; later grids only show as many as they need, at most 4 x 4
    // = 16.
    for (TileRecord& record : d) {
        record.tileSprite = addChild(Sprite::create("miniGame/mg_p1_" + theme + "_1.png"), 5);
        record.tileSprite->setScale(0.9f);
        record.tileSprite->setPosition(0, 0);
        record.tileSprite->setVisible(false);
    }

    // Draws of 0 and 1 are thrown away below, leaving 2 or 3 each way; a 0 would have
    // random(gridTiles()) divide by zero.
    gridAcross = random(4);
    gridUp = random(4);
    while (gridAcross < 2)
        gridAcross = random(4);
    while (gridUp < 2)
        gridUp = random(4);

    for (int i = 0; i < gridAcross; ++i)
        for (int j = 0; j < gridUp; ++j) {
            // Tiles fill the table column by column from d[0] with no gaps, so gridTiles() bounds
            // the loops over the grid. With gridUp 2, the tile at i = 2, j = 1 is d[5], placed at
            // (718, 297).
            TileRecord& record = d[j + i * gridUp];
            setCommon(record);
            record.tileSprite->setPosition(
                kFirstGridOrigin +
                Vec2(static_cast<float>(spacingX * i), static_cast<float>(spacingY * j)));
            record.tileSprite->setVisible(true);
        }

    // Three draws, possibly of the same tile: one to three odd tiles.
    std::array<int, 3> odd{};
    for (int& k : odd)
        k = random(gridTiles());
    // The smallest grid has four tiles, so even three odd ones leave a common one and the first
    // grid cannot start finished.
    for (int k : odd)
        setOdd(d[k]);
}

void miniPlay1::MakeGrid(int size) {
    if (!ownsTable())
        return;
    variant = random(3);
    gridAcross = random(size);
    gridUp = random(size);
    const int least = size == 5 ? 3 : 2;
    const int draw = size == 5 ? 5 : 4;
    while (gridAcross < least)
        gridAcross = random(draw);
    while (gridUp < least)
        gridUp = random(draw);

    const Vec2 origin = size == 5 ? kLargeOrigin : variant == 0 ? kFirstGridOrigin : kNarrowOrigin;
    for (int i = 0; i < gridAcross; ++i)
        for (int j = 0; j < gridUp; ++j) {
            TileRecord& record = d[j + i * gridUp];
            setCommon(record);
            record.tileSprite->setScale(0.0f);
            record.tileSprite->runAction(act::scaleTo(0.4, 1.0f));
            record.tileSprite->setPosition(
                origin + Vec2(static_cast<float>(spacingX * i), static_cast<float>(spacingY * j)));
            record.tileSprite->setVisible(true);
        }

    const double n = gridTiles();
    const double high = size == 5 ? 0.65 : 0.45;
    // For 3 x 3 tiles at size 4 this asks for ceil(2.25) = 3 to ceil(4.05) = 5 draws. At both
    // sizes the upper count stays below the number of tiles, so a common tile is left and the new
    // grid cannot start finished.
    randmCall(static_cast<int>(std::ceil(n * 0.25)), static_cast<int>(std::ceil(n * high)));
}

void miniPlay1::randmCall(int low, int high) {
    // Both ends are included. A tile can be drawn twice, so n is the most odd tiles there can be.
    const int n = low + arcRandom(high - low + 1);
    for (int t = 0; t < n; ++t) {
        TileRecord& record = d[random(gridTiles())];
        setOdd(record);
        record.tileSprite->setScale(0.0f);
        record.tileSprite->runAction(act::scaleTo(0.5, 1.0f));
    }
}

// Compares with tile 0, so a grid turned wholly to the odd picture counts as finished too.
bool miniPlay1::gridFinished() const {
    for (int k = 1; k < gridTiles(); ++k)
        if (d[k].showsCommon != d[0].showsCommon)
            return false;
    return true;
}

void miniPlay1::flip(TileRecord& record) {
    record.tileSprite->runAction(act::sequence(act::scaleTo(0.1, 1.2f), act::scaleTo(0.1, 1.0f)));
    std::swap(record.shownPicture, record.otherPicture);
    record.showsCommon = !record.showsCommon;
    Animations::changetexture(record.tileSprite, record.shownPicture + ".png");
}

bool miniPlay1::onTouchBegan(const Touch& touch) {
    if (!running || !ownsTable())
        return false;
    const Vec2 p = touch.getLocation();
    audio().playEffect(random(2) == 1 ? "miniGame/mg_m_tap_2.mp3" : "miniGame/mg_m_tap_1.mp3");

    // The bound is read again each round: a finished grid hands the rest of the round to the
    // new one, whose tiles are still popping in from scale 0 and so cannot be hit.
    for (int k = 0; k < gridTiles(); ++k) {
        if (!d[k].tileSprite->getBoundingBox().containsPoint(p))
            continue;
        flip(d[k]);
        if (!gridFinished())
            continue;
        coinAward();
        // Hidden while gridTiles() still gives the old size: the next grid may be smaller and
        // would leave the rest on show.
        for (int r = 0; r < gridTiles(); ++r)
            d[r].tileSprite->setVisible(false);
        // gameCoins already includes this grid's coin, so 11 here makes the twelfth grid the first
        // large one.
        MakeGrid(gameCoins >= 11 ? 5 : 4);
    }
    return false;
}

int miniPlay1::timeUpCount() {
    // With 7 coins the count falls between 14 and 23. It is only shown on the panel; payWinnings()
    // uses gameCoins alone.
    finalCount = random(10) + 2 * gameCoins;
    return finalCount;
}

void miniPlay1::eventHandler(MenuItemImage* sender) {
    handleFrameButton(sender);
}

std::optional<HintStep> miniPlay1::playStep() const {
    if (!ownsTable())
        return std::nullopt;
    for (int i = 0; i < std::min(gridTiles(), kTiles); ++i) {
        const TileRecord& tile = d[static_cast<size_t>(i)];
        // A tile in mid-pulse or still growing is passed over, so the hand is not sent to a moving
        // one.
        if (tile.tileSprite && !tile.showsCommon && tile.tileSprite->isVisible() &&
            tile.tileSprite->getNumberOfRunningActions() == 0)
            return HintStep::tap(HintHand::spotOf(tile.tileSprite));
    }
    return std::nullopt;
}

void miniPlay1::playChoices(std::vector<FocusChoice>& out) const {
    // The table may by now hold another scene's sprites, so a game that lost it offers nothing.
    if (!ownsTable())
        return;
    for (int k = 0; k < std::min(gridTiles(), kTiles); ++k) {
        const Sprite* tile = d[static_cast<size_t>(k)].tileSprite;
        // A tile still popping in from nothing has no box yet, and a finger cannot hit it.
        if (tile && tile->isVisible())
            out.push_back({tile->getBoundingBox(), {}, HintHand::spotOf(tile)});
    }
}
