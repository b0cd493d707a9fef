/*
 * Puts sprites, labels, bars and particle systems into the fixture's scene and checks their
 * geometry, drawing order and behaviour when assets are missing. Positions are worked out by hand
 * from the sizes of the test pictures. Where drawing matters, buildFrame turns the scene into a
 * list of commands, which the tests inspect instead of pixels. Time moves only when a test
 * advances the driver.
 */
#include "EngineFixture.h"

#include "engine/core/Label.h"
#include "engine/core/ParticleSystem.h"
#include "engine/core/ProgressTimer.h"
#include "engine/core/QuadParts.h"

#include <cmath>

using namespace engine;

TEST_F(EngineTest, BoundingBoxFollowsAnchorScaleAndRotation) {
    Sprite* s = addSprite("box.png", {200, 100}); // 100 x 50, anchor at the centre
    EXPECT_EQ(s->getBoundingBox(), Rect(150, 75, 100, 50));
    // The centre stays put while the box grows to 200 x 25: 200 - 100 = 100 and 100 - 12.5 = 87.5.
    s->setScale(2, 0.5f);
    EXPECT_EQ(s->getBoundingBox(), Rect(100, 87.5f, 200, 25));
    s->setScale(1);
    // A quarter turn swaps the sides to 50 x 100 about the same centre.
    s->setRotation(90);
    Rect r = s->getBoundingBox();
    EXPECT_NEAR(r.size.width, 50, 1e-3);
    EXPECT_NEAR(r.size.height, 100, 1e-3);
    EXPECT_NEAR(r.midX(), 200, 1e-3);
    // At scale 0 the box holds no point, not even the sprite's own position, so a shrunken node
    // cannot be hit.
    s->setScale(0);
    EXPECT_TRUE(s->getBoundingBox().isEmpty());
    EXPECT_FALSE(s->getBoundingBox().containsPoint({200, 100}));
    s->setScale(1);
    s->setRotation(0);
    s->setVisible(false);
    s->setOpacity(0);
    EXPECT_EQ(s->getBoundingBox(), Rect(150, 75, 100, 50)); // looks don't change the box
}

// A sprite spun a whole number of quarter turns (a button's pop-in spin of 360 degrees) is
// exactly upright again: drawn as an upright picture, not as a turned one a hair off.
TEST_F(EngineTest, WholeQuarterTurnsLeaveASpriteExactlyUpright) {
    Sprite* s = addSprite("box.png", {200, 100});
    struct Case {
        float degrees, cos, sin; // of turning clockwise
    };
    for (Case c : {Case{360, 1, 0},
                   {720, 1, 0},
                   {-360, 1, 0},
                   {1080, 1, 0},
                   {180, -1, 0},
                   {-180, -1, 0},
                   {90, 0, 1},
                   {-270, 0, 1},
                   {270, 0, -1},
                   {-90, 0, -1}}) {
        SCOPED_TRACE(c.degrees);
        // The angle replaces the last one and does not add to it, so the cases are independent.
        s->setRotation(c.degrees);
        const Affine t = s->nodeToParentTransform();
        // Compared without tolerance on purpose: sine and cosine computed in floating point for
        // such angles leave tiny remainders, and those would make the quad count as turned.
        EXPECT_EQ(t.a, c.cos);
        EXPECT_EQ(t.d, c.cos);
        EXPECT_EQ(t.b, -c.sin);
        EXPECT_EQ(t.c, c.sin);
        // Half turns count as upright too, since the sides stay parallel to the axes. Odd quarter
        // turns are left out of this check.
        if (c.sin == 0) {
            DrawList list;
            s->visit(list, Affine{}, 255);
            ASSERT_EQ(list.commands().size(), 1u);
            EXPECT_TRUE(quads::isUpright(list.commands()[0]));
        }
    }
    s->setRotation(45); // anything else still turns
    EXPECT_NEAR(s->nodeToParentTransform().b, -std::sqrt(0.5f), 1e-6);
}

TEST_F(EngineTest, ChildSpaceConvertsThroughEveryParent) {
    Sprite* parent = addSprite("box.png", {500, 300});
    parent->setScale(2);
    auto child = Sprite::create("dot.png");
    child->setPosition({10, 5});
    Sprite* c = parent->addChild(std::move(child));
    // Points in node space are measured from the node's lower-left corner, so the child's centre
    // lands on its position, then goes through the parent's scale and place.
    Vec2 world = c->convertToWorldSpace({4, 4}); // the child's centre
    // parent lower-left (400, 250) + 2 * (10, 5)
    EXPECT_NEAR(world.x, 420, 1e-3);
    EXPECT_NEAR(world.y, 260, 1e-3);
    // The way back: (420 - 400) / 2 = 10 and (260 - 250) / 2 = 5.
    Vec2 local = parent->convertToNodeSpace({420, 260});
    EXPECT_NEAR(local.x, 10, 1e-3);
    EXPECT_NEAR(local.y, 5, 1e-3);
}

TEST_F(EngineTest, DrawOrderIsZThenInsertion) {
    Sprite* a = addSprite("box.png", {0, 0}, 3);
    Sprite* b = addSprite("big.png", {0, 0}, 1);
    Sprite* c = addSprite("dot.png", {0, 0}, 1);
    a->setName("a");
    b->setName("b");
    c->setName("c");
    std::string order;
    layer->walk([&](Node& n) { order += n.getName(); });
    EXPECT_EQ(order, "bca");
    // A changed z must take effect on the next walk without adding the node again. With a at 0 it
    // precedes b and c, which keep their order of insertion at z 1.
    a->setLocalZOrder(0);
    order.clear();
    layer->walk([&](Node& n) { order += n.getName(); });
    EXPECT_EQ(order, "abc");

    Frame f;
    d.director().buildFrame(f);
    ASSERT_EQ(f.scene.size(), 3u);
    EXPECT_EQ(f.scene.commands()[0].texture->name, "box.png");
}

TEST_F(EngineTest, HiddenAndFadedNodesDrawNothingAndOpacityCascades) {
    Sprite* parent = addSprite();
    Sprite* child = parent->addChild(Sprite::create("dot.png"));
    parent->setOpacity(128);
    child->setOpacity(128);
    Frame f;
    d.director().buildFrame(f);
    ASSERT_EQ(f.scene.size(), 2u);
    // The child's opacity is multiplied by its parent's: 128 * 128 / 255 is 64 in whole numbers.
    // The parent is drawn first, so the child is command 1.
    EXPECT_EQ(f.scene.commands()[1].color.a, 128 * 128 / 255);
    parent->setVisible(false);
    // The same Frame is used again and must come out empty, so buildFrame replaces earlier
    // contents.
    d.director().buildFrame(f);
    EXPECT_EQ(f.scene.size(), 0u);
}

TEST_F(EngineTest, TextureSwapKeepsTheTextureRectangle) {
    Sprite* s = addSprite("box.png");
    const Texture* big = textures().addImage("big.png");
    EXPECT_EQ(big, textures().addImage("big.png")); // cached
    // The sprite keeps the 100 x 50 rectangle it got from box.png, whatever the size of the new
    // picture.
    s->setTexture(big);
    EXPECT_EQ(s->getTextureRect(), Rect(0, 0, 100, 50));
}

TEST_F(EngineTest, MissingFilesAreCountedNeverFatal) {
    int before = d.engine().assets().misses();
    Sprite* s = addSprite("nope.png");
    EXPECT_EQ(s->getContentSize(), Size(0, 0));
    audio().playEffect("nope.mp3");
    auto label = Label::create("12", "nope.ttf", 32);
    EXPECT_FALSE(label->hasFont());
    auto p = ParticleSystem::create("nope.plist");
    p->resetSystem();
    layer->addChild(std::move(p));
    d.advance(1);
    // One miss each for the picture, the sound, the font and the particle description. The objects
    // stay usable: the particle system is reset, added and advanced without its file.
    EXPECT_EQ(d.engine().assets().misses() - before, 4);
    EXPECT_EQ(d.trace().count("missing"), 4);
    // An effect that could not be loaded must not be traced as played.
    EXPECT_EQ(d.trace().count("sound"), 0);
}

TEST_F(EngineTest, LabelSizeComesFromTheFontMetrics) {
    Label* l = layer->addChild(Label::create("182", "font.ttf", 32));
    EXPECT_GT(l->getContentSize().width, 0);
    float three = l->getContentSize().width;
    l->setString("7");
    // Holds because the digits of the test font are equally wide; a font with narrower ones would
    // break it.
    EXPECT_NEAR(l->getContentSize().width * 3, three, 1e-3);
}

TEST_F(EngineTest, ProgressBarShowsItsShareFromTheMidpoint) {
    auto bar = ProgressTimer::create(Sprite::create("box.png"));
    bar->setMidpoint({0, 0.1f});
    // Only the width follows the percentage; the height stays whole. With the midpoint at x = 0
    // the bar grows from its left edge.
    bar->setBarChangeRate({1, 0});
    bar->setPercentage(30);
    EXPECT_NEAR(bar->shownFraction().size.width, 0.3f, 1e-6);
    EXPECT_NEAR(bar->shownFraction().minX(), 0, 1e-6);
    EXPECT_NEAR(bar->shownFraction().size.height, 1, 1e-6);
    bar->setMidpoint({0, 2}); // out of range: clamped
    EXPECT_NEAR(bar->shownFraction().size.width, 0.3f, 1e-6);
    bar->setPercentage(250);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 100);
}

TEST_F(EngineTest, ParticlesEmitMoveAndStop) {
    ParticleSystem* p = layer->addChild(ParticleSystem::create("spark.plist"));
    // Emission is stopped first, so the zero shows that a stopped system creates nothing.
    // resetSystem starts it again.
    p->stopSystem();
    p->setPosition({300, 300});
    d.advance(0.5);
    EXPECT_EQ(p->getParticleCount(), 0);
    p->resetSystem();
    d.advance(0.25);
    EXPECT_GT(p->getParticleCount(), 0);
    EXPECT_LE(p->getParticleCount(), 50);
    Frame f;
    d.director().buildFrame(f);
    EXPECT_EQ(static_cast<int>(f.scene.size()), p->getParticleCount());
    p->stopSystem();
    d.advance(0.6); // every particle lives 0.5 s
    EXPECT_EQ(p->getParticleCount(), 0);
}

// A description may ask for particles of any size; what one system draws in a frame stays
// bounded by what the play area can show.
TEST_F(EngineTest, ParticlesCoverABoundedAreaEachFrame) {
    // The configuration is made in code and bypasses the parser, so the limits must hold in the
    // particle system itself. The long lifespan keeps particles from dying before the full number
    // is reached.
    engine::ParticleConfig c;
    c.maxParticles = engine::kMaxParticles;
    c.emissionRate = engine::kMaxEmissionRate;
    c.lifespan = 10;
    c.startSize = 1e6f; // as the parser used to let through
    c.finishSize = 2e6f;
    ParticleSystem* p = layer->addChild(
        std::make_unique<ParticleSystem>(c, engine::textures().addImage("dot.png")));
    p->setPosition({548, 320});
    p->resetSystem();
    d.advance(1.0);
    // With fewer particles the area limit would be tested too weakly.
    ASSERT_EQ(p->getParticleCount(), engine::kMaxParticles);
    Frame f;
    d.director().buildFrame(f);
    ASSERT_GT(f.scene.size(), 0u);
    double area = 0;
    for (const engine::DrawCommand& cmd : f.scene.commands()) {
        // Edge lengths are measured between corners, so a turned particle gives the same sides as
        // an upright one.
        float w = (cmd.corners[1] - cmd.corners[0]).length();
        float h = (cmd.corners[2] - cmd.corners[0]).length();
        EXPECT_LE(std::max(w, h), engine::kMaxParticleSize * 1.001f);
        area += double(w) * h;
    }
    // Overlapping particles count in full, as each is painted separately. The factor allows for
    // rounding.
    EXPECT_LE(area, engine::kMaxDrawnArea * 1.001);
}

TEST_F(EngineTest, ScriptedRandomDrawsComeFirst) {
    Random& r = engine::random();
    r.scriptStandard({7, 3});
    EXPECT_EQ(r.standard(), 7);
    EXPECT_EQ(r.standard(), 3);
    // The two scripted values are used up, so this draw comes from the generator and only its sign
    // is known.
    EXPECT_GE(r.standard(), 0);
    r.seedSelfSeeded(42);
    int a = r.selfSeeded();
    r.seedSelfSeeded(42);
    EXPECT_EQ(r.selfSeeded(), a);
}
