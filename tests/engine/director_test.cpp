/*
 * Checks how the director switches, stacks, pauses and frees scenes, and how the view maps pixels
 * to design points. Most tests run scene A, ask for a change to B, advance the driver and compare
 * tick counts from each scene's CountingLayer, which tell whether that scene was running.
 * Node::liveCount() shows whether old scenes were freed, and the trace shows the order of scene
 * changes. Layer pointers are borrowed from their scene and may be read only while it is alive.
 */
#include "EngineFixture.h"

using namespace engine;

namespace {

// A scene whose layer counts its ticks, to see who runs when.
struct CountingLayer : Layer {
    int ticks = 0;
    bool init() override {
        // An interval of 0 fires on each tick the layer runs, so 60 counts stand for one second of
        // game time.
        schedule([this](float) { ++ticks; }, 0, "count");
        return true;
    }
};

std::unique_ptr<Scene> counting(const char* name) {
    return Scene::withLayer<CountingLayer>(name);
}

CountingLayer* layerOf(Scene* s) {
    return s->layer<CountingLayer>();
}

// Flattens the trace to strings such as "replace B", in order, so a whole history can be compared
// at once.
std::vector<std::string> sceneEvents(const Trace& t) {
    std::vector<std::string> out;
    for (const auto& e : t.all("scene"))
        out.push_back(e.text("op") + " " + e.text("name"));
    return out;
}

} // namespace

// Unlike EngineTest it starts no scene, so each test chooses its first one and can count nodes
// before any exists.
class DirectorTest : public ::testing::Test {
protected:
    DirectorTest() : d(engineTestAssets()) {}
    TestDriver d;
};

TEST_F(DirectorTest, FadeTicksBothScenesThenFreesTheOldOne) {
    d.run(counting("A"));
    Scene* a = d.scene();
    CountingLayer* la = layerOf(a);
    // Counted with A and its layer alive. B brings the same number of nodes, so an equal count at
    // the end means that A's were freed.
    long before = Node::liveCount();
    d.director().replaceScene(counting("B"), Transition::fade(1.0));
    CountingLayer* lb = layerOf(d.scene());
    d.advance(0.5);
    // Halfway through the fade both layers have had 30 ticks. la is not read after this point,
    // since A is freed when the fade ends.
    EXPECT_EQ(la->ticks, 30);
    EXPECT_EQ(lb->ticks, 30);
    EXPECT_TRUE(d.director().inTransition());
    d.advance(0.6);
    EXPECT_FALSE(d.director().inTransition());
    EXPECT_EQ(Node::liveCount(), before); // A and its layer are gone, B and its layer came
    EXPECT_EQ(sceneEvents(d.trace()), (std::vector<std::string>{"run A", "replace B"}));
}

TEST_F(DirectorTest, InputIsBlockedDuringATransition) {
    d.run(counting("A"));
    int began = 0;
    d.director().replaceScene(counting("B"), Transition::pageTurn(2.0, true));
    TouchListener l;
    l.onTouchBegan = [&](const Touch&) { return ++began, true; };
    // scene() already gives the incoming B during the transition, so these listeners are still
    // there when the same tap and key are tried afterwards.
    d.scene()->addTouchListener(l);
    int keys = 0;
    d.scene()->addKeyListener({[&](KeyCode) { ++keys; }});
    d.tap({10, 10});
    d.back();
    // The sum is 0 only if neither the touch nor the key got through.
    EXPECT_EQ(began + keys, 0);
    d.advance(2.1);
    d.tap({10, 10});
    d.back();
    EXPECT_EQ(began, 1);
    EXPECT_EQ(keys, 1);
}

TEST_F(DirectorTest, PushedSceneCoversAndPausesTheOneBelow) {
    d.run(counting("A"));
    CountingLayer* la = layerOf(d.scene());
    d.director().pushScene(counting("B"), Transition::fade(1.0));
    d.advance(1.5);
    // Taken after the 1.0 fade has ended, because ticks that A may get during the fade are not
    // what is tested.
    int ticksWhileCovered = la->ticks;
    d.advance(2);
    EXPECT_EQ(la->ticks, ticksWhileCovered);
    d.director().popScene();
    EXPECT_EQ(d.scene()->name(), "A");
    d.advance(1);
    // The count goes on from where it stood: the covered 2 seconds are not made up, and one second
    // adds 60.
    EXPECT_EQ(la->ticks, ticksWhileCovered + 60);
}

TEST_F(DirectorTest, PopDuringAPushedTransitionShowsTheSceneBelowAtOnce) {
    d.run(counting("A"));
    d.director().pushScene(counting("B"), Transition::fade(1.0));
    d.advance(0.2);
    // The fade still has 0.8 to go. The checks follow without a step, so the pop itself must end
    // the transition.
    d.director().popScene();
    EXPECT_FALSE(d.director().inTransition());
    EXPECT_EQ(d.scene()->name(), "A");
    CountingLayer* la = layerOf(d.scene());
    int t = la->ticks;
    d.advance(1);
    EXPECT_EQ(la->ticks, t + 60);
}

TEST_F(DirectorTest, TheLatestRequestDuringATransitionWins) {
    d.run(counting("A"));
    d.director().replaceScene(counting("B"), Transition::fade(1.0));
    d.director().replaceScene(counting("C"), Transition::fade(1.0));
    d.director().replaceScene(counting("D"));
    // Enough for B's fade but not for a second one after it. If C had been started in its turn,
    // its own fade would still be running here.
    d.advance(1.2);
    EXPECT_EQ(d.scene()->name(), "D");
    // Replacing must not leave B or C on the stack.
    EXPECT_EQ(d.director().stackDepth(), 1u);
}

TEST_F(DirectorTest, ACallbackMayReplaceItsSceneOrRemoveItsOwnNode) {
    d.run(counting("A"));
    Node* doomed = d.scene()->addChild(Node::create());
    // The node is removed while its own sequence is running and has a step left, which must not
    // touch freed memory.
    doomed->runAction(act::sequence(act::delay(0.1), act::removeSelf(), act::call([] {})));
    Node* host = layerOf(d.scene());
    host->runAction(act::sequence(act::delay(0.2),
                                  act::call([&] { d.director().replaceScene(counting("B")); }),
                                  act::call([host] { host->setVisible(false); })));
    // The step after the replacement uses host, a node of the scene just replaced, so that scene
    // has to outlive the actions of the current tick.
    d.advance(0.5);
    EXPECT_EQ(d.scene()->name(), "B");
}

TEST_F(DirectorTest, BackgroundFreezesGameTimeButNotTheClock) {
    d.run(counting("A"));
    CountingLayer* la = layerOf(d.scene());
    d.advance(1);
    d.director().stopAnimation();
    d.advance(3);
    d.director().startAnimation();
    d.advance(1);
    // Only the first and last second count as game time, giving 120 ticks, while the driver's
    // clock also counts the 3 stopped seconds and reaches 5.
    EXPECT_EQ(la->ticks, 120);
    EXPECT_NEAR(d.time(), 5, 1e-9);
}

TEST_F(DirectorTest, EndFreesEveryScene) {
    long base = Node::liveCount();
    d.run(counting("A"));
    // A is covered but still on the stack, so end() has two scenes to free.
    d.director().pushScene(counting("B"));
    d.director().end();
    // The count is read after one more step, which gives the director a tick to finish ending.
    d.step();
    EXPECT_EQ(Node::liveCount(), base);
    EXPECT_EQ(d.scene(), nullptr);
}

TEST(ViewTest, ShowAllKeepsTheWholeDesignVisible) {
    View v;
    v.setDesignResolutionSize(1096, 640, ResolutionPolicy::ShowAll);
    v.setFrameSize({2192, 1600}); // taller than the design: bars above and below
    // The smaller ratio wins: 2192 / 1096 is 2 and 1600 / 640 is 2.5. At 2 the design is 1280
    // pixels high, and the 320 left over make two bars of 160.
    EXPECT_FLOAT_EQ(v.scale(), 2);
    EXPECT_FLOAT_EQ(v.viewport().minY(), 160);
    // Pixels count down from the top and design points up from the bottom, so the first pixel row
    // under the upper bar is y 640. Pixel row 10, inside the bar, gives 640 + 150 / 2 = 715.
    Vec2 p = v.toDesign({0, 160});
    EXPECT_NEAR(p.x, 0, 1e-4);
    EXPECT_NEAR(p.y, 640, 1e-4);
    Vec2 inBar = v.toDesign({100, 10}); // still converts, below the top edge of the design
    EXPECT_GT(inBar.y, 640);
    Vec2 back = v.toPixels(v.toDesign({700, 900}));
    EXPECT_NEAR(back.x, 700, 1e-3);
    EXPECT_NEAR(back.y, 900, 1e-3);
}

TEST_F(DirectorTest, ATransitionAskedForInATickLastsItsFullLength) {
    d.run(counting("A"));
    double endedAt = -1;
    d.scene()->runAction(act::sequence(
        act::delay(1.0),
        act::call([&] { d.director().replaceScene(counting("B"), Transition::fade(1.0)); })));
    // Steps one tick at a time to catch the tick in which the transition ends. The limit of 200
    // ticks, over 3 seconds, stops the loop if it never does, and endedAt then stays -1 and fails
    // the check.
    for (int i = 0; i < 200 && endedAt < 0; ++i) {
        bool before = d.director().inTransition();
        d.step();
        if (before && !d.director().inTransition())
            endedAt = d.time();
    }
    // One second of waiting and one of fading. If the tick that asked for the fade also counted
    // towards it, the end would come a tick early.
    EXPECT_NEAR(endedAt, 2.0, 1e-9);
}

// A window shows fewer frames while nothing but endless loops runs; anything else that moves,
// a transition or a finger on the screen counts as busy.
TEST_F(DirectorTest, OnlyIdleLoopsWhileEveryRunningActionRepeatsForEver) {
    d.run(counting("A"));
    d.step();
    EXPECT_TRUE(d.director().onlyIdleLoops()) << "a layer's scheduled tick is no motion";
    Node* breathing = d.scene()->addChild(std::make_unique<Node>());
    breathing->runAction(
        act::repeatForever(act::sequence(act::scaleTo(0.5, 1.1f), act::scaleTo(0.5, 1.0f))));
    d.step();
    EXPECT_TRUE(d.director().onlyIdleLoops());

    Node* mover = d.scene()->addChild(std::make_unique<Node>());
    mover->runAction(act::moveBy(0.5, {100, 0}));
    d.step();
    EXPECT_FALSE(d.director().onlyIdleLoops()) << "a move under way";
    d.advance(0.6);
    EXPECT_TRUE(d.director().onlyIdleLoops()) << "the move is over";
    // The flag is set on the node, and the same finite move that counted as busy above now counts
    // as idle.
    mover->setIdleMotion(true);
    mover->runAction(act::moveBy(0.5, {100, 0}));
    d.step();
    EXPECT_TRUE(d.director().onlyIdleLoops()) << "a hint's motion comes round again";

    d.down({10, 10});
    // Read without a step in between, so the answer must follow the finger at once, both down and
    // up.
    EXPECT_FALSE(d.director().onlyIdleLoops()) << "a finger down";
    d.up({10, 10});
    EXPECT_TRUE(d.director().onlyIdleLoops());

    d.director().replaceScene(counting("B"), Transition::fade(0.5));
    d.step();
    EXPECT_FALSE(d.director().onlyIdleLoops()) << "a transition";
    d.advance(0.6);
    EXPECT_TRUE(d.director().onlyIdleLoops());
}
