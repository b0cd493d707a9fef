/*
 * Runs the tool-sorting game as a column of ten sprites that are used over and over. A touch on
 * the selector starts a drag, and onTouchMoved compares the finger with two invisible side zones
 * and hands the tool in slot 1 to correctSort or wrongSwipe. Both set swipeLocked first and end in
 * releaseStep, so one swipe is decided at a time. A correct sort scores through throwStep, then
 * advanceStep turns columnOrder by one place and gives the thrown sprite a new picture and tag.
 * The tag, an index into boxTools, ties a tool to its box throughout.
 */
#include "scenes/minigames/miniPlay3.h"

#include "effects/Animations.h"
#include "engine/core/Actions.h"
#include "engine/core/Engine.h"

#include <memory>

using namespace engine;

namespace {

constexpr std::array<float, 13> kGrassX = {248, 208, 218, 218, 148, 228, 258,
                                           258, 498, 448, 398, 188, 258};
constexpr std::array<Vec2, 4> kLeafSpots{{{98, 640}, {348, 640}, {648, 640}, {928, 640}}};
// Sway times of leaf k and grass blade k, by k.
constexpr std::array<double, 13> kSway = {1.4, 0.8, 1.0, 1.2, 1.4, 0.8, 1.0,
                                          1.2, 1.4, 0.8, 1.0, 1.2, 1.0};

// Each half swing takes d seconds, so a full sway with d = 1.4 lasts 2.8 s.
void sway(Node* node, double d) {
    node->runAction(act::repeatForever(act::sequence(act::rotateTo(d, 1), act::rotateTo(d, -1))));
}

// Boxes 1 and 3 stand on the left, 2 and 4 on the right.
bool belongsLeft(int box) {
    // The index counts from 0 here: boxes 0 and 2 share x = 368 in kBoxSpots, 1 and 3 share x =
    // 728.
    return box == 0 || box == 2;
}

} // namespace

std::unique_ptr<Scene> miniPlay3::createScene() {
    return Scene::withLayer<miniPlay3>("miniPlay3");
}

std::string miniPlay3::toolPicture(int type) {
    return "miniGame/mg_p3_tool_" + std::to_string(type) + ".png";
}

std::string miniPlay3::boxPicture(int type) {
    return "miniGame/mg_p3_box_tool_" + std::to_string(type) + ".png";
}

void miniPlay3::addBackground() {
    background = addChild(Sprite::create("miniGame/mg_p3_bg.jpg"), -1);
    background->setPosition(548, 320);
}

void miniPlay3::addBehindTimeBar() {
    auto addGrass = [this](int k) {
        Sprite* blade =
            addChild(Sprite::create("miniGame/mg_p3_grass_" + std::to_string(k) + ".png"), 0);
        // Anchored at the foot, so the blade turns about its root; the leaves below are anchored
        // at the top for the same reason.
        blade->setAnchorPoint({0.5f, 0});
        blade->setPosition(kGrassX[k - 1], -5);
        if (k >= 2)
            sway(blade, kSway[k - 1]);
        grass[k - 1] = blade;
    };
    auto addLeaf = [this](int k) {
        Sprite* leaf =
            addChild(Sprite::create("miniGame/mg_p3_leaf_" + std::to_string(k) + ".png"), 6);
        leaf->setAnchorPoint({0.5f, 1});
        leaf->setPosition(kLeafSpots[k - 1]);
        sway(leaf, kSway[k - 1]);
        leaves[k - 1] = leaf;
    };
    for (int k = 1; k <= 4; ++k) {
        addGrass(k);
        addLeaf(k);
    }
    for (int k = 5; k <= 13; ++k)
        addGrass(k);
}

// Draws again until a free type turns up. In a new scene at most three of the eight types are
// taken when the last box draws, so the loop can end. The flags stay set, so a second call would
// have only the other four types to give.
void miniPlay3::toolSlector() {
    for (int& box : boxTools) {
        int type = random(kToolTypes);
        while (toolTypeUsed[type])
            type = random(kToolTypes);
        toolTypeUsed[type] = true;
        box = type;
    }
}

void miniPlay3::addGamePieces() {
    // Must come first: boxTools holds -1 until then, and the pictures of both boxes and tools are
    // chosen from it.
    toolSlector();

    for (int k = 0; k < kBoxes; ++k) {
        boxes[k] = addChild(Sprite::create(boxPicture(boxTools[k])), 0);
        boxes[k]->setPosition(kBoxSpots[k]);
    }
    // The upper boxes come in later in the game.
    boxes[2]->setScale(0.0f);
    boxes[3]->setScale(0.0f);

    for (int s = 0; s < kSlots; ++s) {
        // The first eight tools belong to the two lower boxes. A tool for an upper box can reach
        // slot 1 only after eight correct sorts, at 16 points, and the upper boxes come in at 12.
        const int box = s < 8 ? random(2) : random(4);
        tools[s] = addChild(Sprite::create(toolPicture(boxTools[box])), 5, box);
        tools[s]->setPosition(kSlotSpots[s]);
    }

    leftZone = addChild(Sprite::create("miniGame/mg_p3_side.png"), 0);
    leftZone->setPosition(kLeftZoneSpot);
    // Opacity 0 hides the zones; only their rectangles matter, as the areas a swipe has to reach.
    leftZone->setOpacity(0);
    rightZone = addChild(Sprite::create("miniGame/mg_p3_side.png"), 0);
    rightZone->setPosition(kRightZoneSpot);
    rightZone->setOpacity(0);

    selector = addChild(Sprite::create("miniGame/mg_p3_stageSelector.png"), 0);
    selector->setPosition(kSelectorSpot);
}

bool miniPlay3::onTouchBegan(const Touch& touch) {
    if (!Animations::rectSize(selector, 0, 0, 0, 0).containsPoint(touch.getLocation()) ||
        swipeLocked || dragging != 0 || !running)
        return false;
    audio().playEffect("miniGame/mg_m_click.mp3");
    dragging = 1;
    return true;
}

void miniPlay3::onTouchMoved(const Touch& touch) {
    if (dragging != 1 || swipeLocked || !running)
        return;
    Sprite* tool = currentTool();
    tool->setScale(1.1f);
    const int box = tool->getTag();
    // The tag is used as an index into the box arrays from here on, so it is checked first.
    if (box < 0 || box >= kBoxes)
        return;
    const Vec2 p = touch.getLocation();
    Sprite* correct = belongsLeft(box) ? leftZone : rightZone;
    Sprite* wrong = belongsLeft(box) ? rightZone : leftZone;
    if (Animations::rectSize(correct, 0, 0, 0, 0).containsPoint(p))
        correctSort(tool, box);
    else if (Animations::rectSize(wrong, 0, 0, 0, 0).containsPoint(p))
        wrongSwipe(tool);
}

void miniPlay3::onTouchEnded(const Touch&) {
    currentTool()->setScale(1.0f);
    // A finger lifted while a swipe is being played out does not open the way for a new one:
    // swipeLocked still refuses touches until releaseStep.
    dragging = 0;
}

void miniPlay3::correctSort(Sprite* tool, int box) {
    swipeLocked = true;
    // A sort too late to be thrown leaves the column where it stands.
    auto thrown = std::make_shared<bool>(false);
    // These steps run after correctSort has returned, so the shared flag carries throwStep's
    // answer to the later step. The lock lasts 0.2 s for a left box and 0.11 s for a right one.
    tool->runAction(act::sequence(
        act::call([this, tool, box, thrown] { *thrown = throwStep(tool, box); }), act::delay(0.1),
        act::call([this, thrown] {
            if (*thrown)
                advanceStep();
        }),
        act::delay(belongsLeft(box) ? 0.1 : 0.01), act::call([this] { releaseStep(); })));
    boxes[box]->runAction(act::sequence(act::scaleTo(0.1, 1.1f), act::scaleTo(0.1, 1.0f)));
}

void miniPlay3::wrongSwipe(Sprite* tool) {
    // The tool stays in slot 1 and nothing is scored. When the blink ends releaseStep also ends
    // the drag, so another try needs a new touch on the selector.
    swipeLocked = true;
    audio().stopAllEffects();
    audio().playEffect("miniGame/mg_m_fail.mp3");
    tool->runAction(act::sequence(act::blink(0.2, 6), act::call([this] { releaseStep(); })));
}

bool miniPlay3::throwStep(Sprite* tool, int box) {
    // Swiped on the last tick: the timer ran first, so the sort is too late to count.
    if (!running)
        return false;
    tool->runAction(act::spawn(act::moveTo(0.3, kBoxSpots[box]), act::rotateBy(0.3, 360.0f)));
    points += 2;
    // Points rise by 2 at a time, so they hit 12 exactly once and the upper boxes grow only once.
    if (points == kUpperBoxesPoints) {
        boxes[2]->runAction(act::scaleTo(0.4, 1.0f));
        boxes[3]->runAction(act::scaleTo(0.4, 1.0f));
    }
    // Two points a sort makes this true at 4, 8, 12 and so on, which is every second sort.
    if (points % 4 == 0)
        coinAward();
    return true;
}

void miniPlay3::advanceStep() {
    // The thrown tool comes back at the top of the column as a new one.
    const int box = random(kBoxes);
    // Fetched before columnOrder turns, as afterwards currentTool() is the next tool.
    Sprite* recycled = currentTool();
    Animations::changetexture(recycled, toolPicture(boxTools[box]));
    recycled->setPosition(kSlotSpots[kSlots - 1]);
    recycled->setTag(box);
    // It was enlarged under the finger, and lifting the finger only rescales the tool then in
    // slot 1: back to size here, or it would stand out in the column.
    recycled->setScale(1.0f);

    // From {0, 1, ..., 9} this makes {1, 2, ..., 9, 0}: tool 1 is now in slot 1 and the recycled
    // tool 0 in slot 10.
    for (int& entry : columnOrder)
        entry = (entry + 1) % kSlots;
    for (int s = 0; s < kSlots; ++s)
        tools[columnOrder[s]]->runAction(act::moveTo(0.2, kSlotSpots[s]));
}

void miniPlay3::releaseStep() {
    swipeLocked = false;
    dragging = 0;
}

void miniPlay3::eventHandler(MenuItemImage* sender) {
    handleFrameButton(sender);
}

std::optional<HintStep> miniPlay3::playStep() const {
    if (swipeLocked || dragging != 0)
        return std::nullopt;
    const int box = currentTool()->getTag();
    if (box < 0 || box >= kBoxes)
        return std::nullopt;
    return HintStep::drag(kSelectorSpot, belongsLeft(box) ? kLeftZoneSpot : kRightZoneSpot);
}

void miniPlay3::playChoices(std::vector<FocusChoice>& out) const {
    if (swipeLocked || dragging != 0)
        return;
    // Every box stands inside its side's swipe zone: carried there, the tool crosses that side
    // as a finger's swipe does, and the side decides right or wrong.
    std::vector<Vec2> places;
    // An upper box that has not come in yet has scale 0 and is not offered as a place.
    for (int k = 0; k < kBoxes; ++k)
        if (boxes[k]->getScale() > 0)
            places.push_back(kBoxSpots[k]);
    out.push_back({currentTool()->getBoundingBox(), places, kSelectorSpot});
}
