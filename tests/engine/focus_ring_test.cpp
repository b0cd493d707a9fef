// The focus ring: keys bring it up over the scene's choices in reading order or the way an
// arrow points, a press goes through the touch a finger makes, a carried thing is picked up and
// put down with two presses, a dialog keeps the ring inside it, and a touch puts it away.

#include "EngineFixture.h"

#include "engine/core/Menu.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

Rect worldBoxOf(const Node& n) {
    return n.getParent()->nodeToWorldTransform().applyToRect(n.getBoundingBox());
}

// A menu of 100 x 50 buttons named by where they stand, over the test layer.
class FocusRingTest : public EngineTest {
protected:
    MenuItemImage* button(Vec2 at, Node* under = nullptr) {
        if (!menu)
            menu = (under ? under : layer)->addChild(Menu::create());
        auto item = MenuItemImage::create("box.png", "box_p.png",
                                          [this, at](MenuItemImage*) { pressed.push_back(at); });
        item->setPosition(at);
        return menu->addItem(std::move(item));
    }

    // Where the ring's moves were traced.
    std::vector<Vec2> focusTrail() {
        std::vector<Vec2> out;
        for (const TraceEvent& e : d.trace().all("focus"))
            out.push_back({static_cast<float>(e.integer("x")), static_cast<float>(e.integer("y"))});
        return out;
    }

    size_t fillsDrawn() {
        Frame f;
        d.director().buildFrame(f);
        size_t n = 0;
        for (const DrawCommand& c : f.scene.commands())
            n += c.kind == DrawCommand::Kind::Fill;
        return n;
    }

    Menu* menu = nullptr;
    std::vector<Vec2> pressed;
};

} // namespace

TEST_F(FocusRingTest, TabGoesInReadingOrderAndShiftTabBackWrappingRound) {
    // Made out of order, and the lower row's left button a little higher than its neighbour.
    button({700, 200});
    button({300, 500});
    button({150, 215});
    button({700, 500});
    button({500, 500});
    d.key(KeyCode::Next);
    for (int i = 0; i < 5; ++i)
        d.key(KeyCode::Next);
    d.key(KeyCode::Previous);
    d.key(KeyCode::Previous);
    EXPECT_EQ(focusTrail(), (std::vector<Vec2>{{300, 500},
                                               {500, 500},
                                               {700, 500},
                                               {150, 215},
                                               {700, 200},
                                               {300, 500},
                                               {700, 200},
                                               {150, 215}}));
    EXPECT_TRUE(pressed.empty());
}

TEST_F(FocusRingTest, ArrowsGoToTheNearestChoiceThatWayAndStayAtTheEdge) {
    button({200, 400});
    button({500, 400});
    button({520, 150});
    button({900, 160});
    struct Case {
        KeyCode key;
        Vec2 to;
    } cases[] = {
        {KeyCode::Right, {200, 400}}, // the first arrow brings the ring up on the first choice
        {KeyCode::Right, {500, 400}},
        {KeyCode::Down, {520, 150}}, // straight below, not the one
                                     // further aside
        {KeyCode::Down, {520, 150}}, // nothing further down: it stays
        {KeyCode::Right, {900, 160}},
        {KeyCode::Up, {500, 400}},
        {KeyCode::Left, {200, 400}},
    };
    for (const Case& c : cases) {
        d.key(c.key);
        ASSERT_TRUE(d.director().focusRing().box());
        const Rect b = *d.director().focusRing().box();
        EXPECT_EQ(Vec2(b.midX(), b.midY()), c.to);
    }
    // Only real moves are traced.
    EXPECT_EQ(focusTrail().size(), 6u);
}

TEST_F(FocusRingTest, PressGoesThroughTheTouchAndSkipsWhatTheRingMayNotPress) {
    MenuItemImage* exit = button({100, 300});
    exit->setFocusable(false);
    MenuItemImage* off = button({300, 300});
    off->setEnabled(false);
    MenuItemImage* hidden = button({500, 300});
    hidden->setVisible(false);
    button({700, 300});
    // Something over the menu that takes every touch first: a press must reach it as a tap does.
    std::vector<std::string> log;
    TouchListener spy;
    spy.swallowTouches = false;
    spy.onTouchBegan = [&](const Touch& t) {
        log.push_back("began " + std::to_string(static_cast<int>(t.location.x)));
        return false;
    };
    layer->addChild(Node::create(), 10)->addTouchListener(spy);

    d.key(KeyCode::Next);
    d.key(KeyCode::Next); // only one choice: it stays there
    EXPECT_EQ(focusTrail(), (std::vector<Vec2>{{700, 300}, {700, 300}}));
    d.key(KeyCode::Press);
    EXPECT_TRUE(menu->getChildrenCount() > 0);
    EXPECT_TRUE(pressed.empty()); // the button shows itself pressed for a moment first
    d.advance(0.2);
    EXPECT_EQ(pressed, (std::vector<Vec2>{{700, 300}}));
    EXPECT_EQ(log, std::vector<std::string>{"began 700"});
}

TEST_F(FocusRingTest, ARingThatShowsIsDrawnAndATouchPutsItAway) {
    button({300, 300});
    EXPECT_EQ(fillsDrawn(), 0u);
    d.key(KeyCode::Next);
    const size_t drawn = fillsDrawn();
    EXPECT_GT(drawn, 0u);
    // Big enough to see round a small thing.
    const Rect b = *d.director().focusRing().box();
    EXPECT_GE(b.size.width, FocusRing::kMinSide);
    EXPECT_TRUE(b.containsPoint({250, 275}) && b.containsPoint({350, 325}));

    d.tap({900, 600});
    EXPECT_FALSE(d.director().focusRing().isShowing());
    EXPECT_EQ(fillsDrawn(), 0u);
    // With no ring, a press is the scene's own (the next step), not the button's.
    std::vector<KeyCode> heard;
    layer->addKeyListener({[&](KeyCode k) { heard.push_back(k); }});
    d.key(KeyCode::Press);
    d.advance(0.2);
    EXPECT_TRUE(pressed.empty());
    EXPECT_EQ(heard, std::vector<KeyCode>{KeyCode::Press});
}

TEST_F(FocusRingTest, ADialogThatKeepsTheKeysKeepsTheRing) {
    button({200, 300});
    Node* dialog = layer->addChild(Node::create(), 20);
    dialog->addKeyListener({[](KeyCode) {}, true});
    Menu* dialogMenu = dialog->addChild(Menu::create());
    for (float x : {500.0f, 700.0f}) {
        auto item = MenuItemImage::create("box.png", "", [this, x](MenuItemImage*) {
            pressed.push_back({x, 0});
        });
        item->setPosition({x, 300});
        dialogMenu->addItem(std::move(item));
    }
    for (int i = 0; i < 3; ++i)
        d.key(KeyCode::Next);
    EXPECT_EQ(focusTrail(), (std::vector<Vec2>{{500, 300}, {700, 300}, {500, 300}}));
}

TEST_F(FocusRingTest, ACarriedThingIsPickedUpThenPutDownWhereTheRingIs) {
    // A thing at (200, 200) that can go to either of two places, told by a key listener.
    std::vector<std::string> log;
    Vec2 lastMove;
    TouchListener thing;
    thing.onTouchBegan = [&](const Touch& t) {
        log.push_back("picked at " + std::to_string(static_cast<int>(t.location.x)));
        return true;
    };
    thing.onTouchMoved = [&](const Touch& t) { lastMove = t.location; };
    thing.onTouchEnded = [&](const Touch& t) {
        log.push_back("put at " + std::to_string(static_cast<int>(t.location.x)));
    };
    thing.onTouchCancelled = [&](const Touch&) { log.push_back("went back"); };
    layer->addTouchListener(thing);
    KeyListener names;
    names.onKeyReleased = [](KeyCode) {};
    names.focusChoices = [](std::vector<FocusChoice>& out) {
        out.push_back({{150, 150, 100, 100}, {{600, 200}, {900, 200}}});
    };
    layer->addKeyListener(names);

    d.key(KeyCode::Next);
    d.key(KeyCode::Press);
    EXPECT_TRUE(d.director().focusRing().isCarrying());
    d.key(KeyCode::Next);
    EXPECT_EQ(focusTrail(), (std::vector<Vec2>{{200, 200}, {600, 200}, {900, 200}}));
    d.key(KeyCode::Press);
    d.advance(KeyGesture::kCarry / 2);
    EXPECT_GT(lastMove.x, 300); // on its way
    EXPECT_LT(lastMove.x, 800);
    EXPECT_EQ(log, std::vector<std::string>{"picked at 200"});
    d.advance(KeyGesture::kCarry + KeyGesture::kRub);
    EXPECT_EQ(log, (std::vector<std::string>{"picked at 200", "put at 900"}));
    EXPECT_FALSE(d.director().focusRing().isCarrying());

    // Picked up again, then Back: it goes back, and the back key goes no further.
    std::vector<KeyCode> heard;
    layer->addKeyListener({[&](KeyCode k) { heard.push_back(k); }});
    log.clear();
    d.key(KeyCode::Next);
    d.key(KeyCode::Press);
    d.back();
    d.advance(1.0);
    EXPECT_EQ(log, (std::vector<std::string>{"picked at 200", "went back"}));
    EXPECT_TRUE(heard.empty());
}

TEST_F(FocusRingTest, AScanMovesOnByItselfAndWaitsForAPressAndForAThingMovingPast) {
    button({200, 300});
    button({500, 300});
    button({800, 300});
    d.director().focusRing().setScanInterval(1.5);
    auto focusTimes = [this] {
        std::vector<double> out;
        for (const TraceEvent& e : d.trace().all("focus"))
            out.push_back(e.t);
        return out;
    };
    const double start = d.time();
    d.advance(4.6);
    EXPECT_EQ(focusTrail(), (std::vector<Vec2>{{200, 300}, {500, 300}, {800, 300}}));
    ASSERT_EQ(focusTimes().size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(focusTimes()[i] - start, 1.5 * static_cast<double>(i + 1), 1.0 / 60 + 1e-6);

    // The switch presses where the ring stands; the scan then gives a whole step again.
    d.key(KeyCode::Press);
    const double pressedAt = d.time();
    d.advance(0.3);
    EXPECT_EQ(pressed, (std::vector<Vec2>{{800, 300}}));
    d.advance(1.5);
    ASSERT_EQ(focusTimes().size(), 4u);
    EXPECT_GE(focusTimes()[3] - pressedAt, 1.5 - 1e-6);
    EXPECT_EQ(focusTrail().back(), Vec2(200, 300));

    // A thing moving past under the ring holds it there while it moves.
    Sprite* mover = addSprite("box.png", {500, 500});
    KeyListener names;
    names.onKeyReleased = [](KeyCode) {};
    names.focusChoices = [mover](std::vector<FocusChoice>& out) {
        out.push_back({worldBoxOf(*mover), {}});
    };
    layer->addKeyListener(names);
    d.advance(1.5 * 3); // (500, 300), (800, 300), then the thing, first in reading order
    ASSERT_EQ(focusTrail().back(), Vec2(500, 500));
    const size_t before = focusTimes().size();
    mover->runAction(act::moveBy(4.0, {300, 0}));
    d.advance(3.5);
    EXPECT_EQ(focusTimes().size(), before);
    // Still round it where it has got to.
    const Rect ring = *d.director().focusRing().box();
    EXPECT_TRUE(ring.containsPoint(mover->getPosition()));
    d.advance(0.5 + 1.5 + 0.1); // it stops: a whole step later the ring moves on
    EXPECT_EQ(focusTimes().size(), before + 1);
}
