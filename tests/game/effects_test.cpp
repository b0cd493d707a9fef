/*
 * Runs the animation and sound helpers on plain sprites, labels and particle systems in an empty
 * layer, then samples the nodes at chosen moments. Most timed checks come in pairs, one just
 * before and one just after a change, so a helper that acts too early or too late fails. Sounds
 * and messages are read from the driver's trace, everything else from the nodes themselves. The
 * clock only moves forward, so the samples in a test must stay in rising order of time.
 */
#include "effects/Animations.h"
#include "effects/MyClass.h"
#include "engine/core/Engine.h"
#include "engine/core/Label.h"
#include "engine/core/ParticleSystem.h"
#include "engine/core/Sprite.h"
#include "game/GameTestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace gametest;
using engine::Vec2;

namespace {

// A system that emits until stopped, so the helpers' own stop times show.
std::unique_ptr<engine::ParticleSystem> endlessParticles() {
    engine::ParticleConfig config;
    // At 20 particles a second living 1 s each, about 20 are alive at once, which this limit just
    // holds.
    config.maxParticles = 20;
    config.emissionRate = 20;
    config.lifespan = 1;
    config.duration = -1;
    auto p = std::make_unique<engine::ParticleSystem>(config, nullptr);
    // Handed over stopped, so that an active system later shows that a helper started it.
    p->stopSystem();
    return p;
}

// Gives each test its own driver with an empty layer running. The helpers add their node to that
// layer and return the pointer addChild gives back, so a test can go on reading a node while the
// layer holds it.
class Effects : public ::testing::Test {
protected:
    void SetUp() override { layer = runEmptyLayer(d); }

    engine::Sprite* sprite(const std::string& picture, Vec2 at = {300, 300}) {
        auto* s = layer->addChild(engine::Sprite::create(picture));
        s->setPosition(at);
        return s;
    }
    engine::ParticleSystem* particles() { return layer->addChild(endlessParticles()); }
    engine::Label* label(Vec2 at) {
        auto* l = layer->addChild(engine::Label::create("0", "f_MarkerFelt.ttf", 32));
        l->setPosition(at);
        return l;
    }

    engine::TestDriver d;
    engine::Layer* layer = nullptr;
};

} // namespace

TEST_F(Effects, RectSizeIsTheUnscaledPictureAroundThePositionWithMargins) {
    struct Case {
        int dx, dy, dw, dh;
        engine::Rect expected;
    };
    // A picture of 100 by 60 centred on (200, 300) has its corner at 200 - 50 = 150 and 300 - 30 =
    // 270. dx and dy move that corner; dw and dh change the size without centring it again. So
    // -10, -10, 20, 20 gives 140, 260, 120, 80.
    const Case cases[] = {
        {0, 0, 0, 0, {150, 270, 100, 60}},
        {0, 0, -20, 0, {150, 270, 80, 60}}, // narrower, same left edge
        {10, -5, 0, 0, {160, 265, 100, 60}},
        {-10, -10, 20, 20, {140, 260, 120, 80}},
        {5, 5, -10, -10, {155, 275, 90, 50}},
    };
    auto* s = layer->addChild(std::make_unique<engine::Sprite>());
    s->setContentSize({100, 60});
    s->setPosition(200, 300);
    s->setScale(2.0f); // ignored: the rectangle is the unscaled picture
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy << "," << c.dw << "," << c.dh);
        EXPECT_EQ(Animations::rectSize(s, c.dx, c.dy, c.dw, c.dh), c.expected);
    }
}

TEST_F(Effects, ChangetextureTakesTheNewSizeButKeepsTheTextureRectangle) {
    const engine::Texture* eyes = engine::textures().addImage("sh_eyes_close.png");
    const engine::Texture* coin = engine::textures().addImage("c_coin.png");
    ASSERT_NE(eyes->size, coin->size) << "the test needs two pictures of different sizes";

    engine::Sprite* s = sprite("sh_eyes_close.png");
    s->setScale(0.5f);
    s->setRotation(30);
    // Read before the change, because the content size is about to follow the new picture while
    // this rectangle must not.
    const engine::Rect rect = s->getTextureRect();

    Animations::changetexture(s, "c_coin.png");
    EXPECT_EQ(s->getTexture(), coin);
    EXPECT_EQ(s->getContentSize(), coin->size);
    EXPECT_EQ(s->getTextureRect(), rect);
    EXPECT_EQ(s->getPosition(), Vec2(300, 300));
    EXPECT_FLOAT_EQ(s->getScale(), 0.5f);
    EXPECT_FLOAT_EQ(s->getRotation(), 30);

    // Recorded after the first change, so an equal count later shows that the second call added no
    // picture to the cache.
    const size_t cached = engine::textures().size();
    Animations::changetexture(s, "c_coin.png");
    EXPECT_EQ(s->getTexture(), coin); // the cached picture again
    EXPECT_EQ(engine::textures().size(), cached);
    EXPECT_EQ(d.engine().assets().misses(), 0);
}

TEST_F(Effects, ScaleUpDown2BreathesBetweenPointNineAndOnePointOne) {
    engine::Sprite* s = sprite("c_coin.png");
    Animations::scaleUpDown2(s);
    // Each leg lasts one second, so the samples fall on the turning points; the third shows that
    // the movement repeats.
    d.advance(1.0);
    EXPECT_NEAR(s->getScale(), 0.9f, 1e-4);
    d.advance(1.0);
    EXPECT_NEAR(s->getScale(), 1.1f, 1e-4);
    d.advance(1.0);
    EXPECT_NEAR(s->getScale(), 0.9f, 1e-4);
}

TEST(Sparking, PicksItsVoiceFromTheDrawModuloTheCount) {
    struct Case {
        int draw, count;
        std::optional<std::string> voice;
    };
    // The voice number is draw % count + 1: draw 11 of 6 gives 5 + 1 = 6, and draw 7 of 1 gives 0
    // + 1 = 1. With a count of 20, draw 9 still gives voice 10, but draw 13 would give 14.
    const Case cases[] = {
        {0, 6, "m_random_1.mp3"},   {5, 6, "m_random_6.mp3"}, {6, 6, "m_random_1.mp3"},
        {11, 6, "m_random_6.mp3"},  {4, 5, "m_random_5.mp3"}, {7, 1, "m_random_1.mp3"},
        {9, 20, "m_random_10.mp3"}, {13, 20, std::nullopt}, // past the tenth: no voice
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "draw " << c.draw << " count " << c.count);
        // A driver for each case keeps the scripted draw and the traced sounds apart from those of
        // other cases.
        engine::TestDriver local;
        auto* p = runEmptyLayer(local)->addChild(endlessParticles());
        // Must come before Sparking, which takes its draw from this script.
        local.engine().random().scriptStandard({c.draw});
        MyClass::Sparking(p, c.count);

        EXPECT_TRUE(p->isActive());
        EXPECT_EQ(local.trace().count("sound", "file", "m_sparking.mp3"), 1);
        // The comparison in the loop would pass unnoticed if no voice played at all, so the voices
        // are counted too.
        int voices = 0;
        for (const auto& e : local.trace().all("sound"))
            if (e.text("file").rfind("m_random_", 0) == 0) {
                ++voices;
                EXPECT_EQ(c.voice, e.text("file"));
            }
        EXPECT_EQ(voices, c.voice ? 1 : 0);
        // Samples at 0.95 s and 1.05 s bracket a stop after one second, which must come from
        // Sparking because the system itself never ends.
        local.advance(0.95);
        EXPECT_TRUE(p->isActive());
        local.advance(0.1);
        EXPECT_FALSE(p->isActive());
    }
}

TEST_F(Effects, CoinsFlyToTheTopCounterWhereverTheLabelIs) {
    engine::Sprite* coin = sprite("c_coin.png", {298, 420});
    coin->setVisible(false);
    // Placed far from (548, 580), so landing there shows that this overload uses the label for its
    // text and not for its position.
    engine::Label* counter = label({100, 100});
    MyClass::coins(coin, counter, 350);

    EXPECT_TRUE(coin->isVisible());
    EXPECT_FLOAT_EQ(coin->getScale(), 2.0f);
    EXPECT_EQ(soundTimes(d.trace(), "m_coin.mp3").size(), 1u);
    // 0.45 s and 0.55 s lie on either side of the landing, when the coin vanishes and the text
    // changes together.
    d.advance(0.45);
    EXPECT_EQ(counter->getString(), "0"); // no count-up: the value shows when the coin lands
    EXPECT_TRUE(coin->isVisible());
    d.advance(0.1);
    EXPECT_EQ(coin->getPosition(), Vec2(548, 580));
    EXPECT_FLOAT_EQ(coin->getScale(), 0.0f);
    EXPECT_FALSE(coin->isVisible());
    EXPECT_EQ(counter->getString(), "350");
}

// Unlike the overload without particles, this one takes its target from the label.
TEST_F(Effects, CoinsWithParticlesFlyToTheLabelAndBurstThereForASecond) {
    engine::Sprite* coin = sprite("c_coin.png", {548, 320});
    engine::Label* counter = label({143, 586});
    engine::ParticleSystem* burst = particles();
    MyClass::coins(coin, counter, burst, 12);

    EXPECT_EQ(burst->getPosition(), Vec2(143, 586)); // moved at once
    // Already in place but idle: it starts only when the coin arrives.
    EXPECT_FALSE(burst->isActive());
    d.advance(0.55);
    EXPECT_EQ(coin->getPosition(), Vec2(143, 586));
    EXPECT_FALSE(coin->isVisible());
    EXPECT_EQ(counter->getString(), "12");
    EXPECT_TRUE(burst->isActive());
    // The burst is still on at 1.45 s and off at 1.6 s, which fits a start at about 0.5 s and a
    // length of one second.
    d.advance(0.9);
    EXPECT_TRUE(burst->isActive());
    d.advance(0.15);
    EXPECT_FALSE(burst->isActive());
}

TEST_F(Effects, LevelCompleteAsksForTheAdThreeSecondsBeforeTheBannerMoves) {
    engine::Sprite* banner = sprite("c_coin.png", {548, -400});
    banner->setVisible(false);
    engine::ParticleSystem* celebration = particles();
    MyClass::levelComplete(banner, celebration);

    // Comparing whole lists checks both the time and that the event came just once.
    EXPECT_EQ(messageTimes(d.trace(), "showSlot3"), std::vector<double>{0.0});
    EXPECT_EQ(soundTimes(d.trace(), "m_scene_done.mp3"), std::vector<double>{0.0});
    EXPECT_TRUE(celebration->isActive());

    // 2.95 s and 3.05 s bracket the moment when the celebration stops and the banner appears.
    d.advance(2.95);
    EXPECT_FALSE(banner->isVisible());
    EXPECT_EQ(banner->getPosition(), Vec2(548, -400));
    EXPECT_TRUE(celebration->isActive());
    d.advance(0.1); // 3.05 s
    EXPECT_FALSE(celebration->isActive());
    EXPECT_TRUE(banner->isVisible());
    EXPECT_GT(banner->getPositionY(), -400);
    // Just after the start the banner has left -400 but is still small, so it grows while it
    // rises.
    EXPECT_LT(banner->getScale(), 0.2f);
    // advanceTo takes a time on the driver's clock, not a step: this adds 0.75 s to the 3.05 s
    // already run.
    d.advanceTo(3.8);
    EXPECT_NEAR(banner->getPositionY(), 320, 0.5);
    EXPECT_NEAR(banner->getScale(), 1.0f, 1e-3);
    d.advanceTo(4.0);
    EXPECT_NEAR(banner->getPositionY(), 335, 0.5); // the little bounce
    d.advanceTo(4.4);
    EXPECT_EQ(banner->getPosition(), Vec2(548, 320));
}

TEST_F(Effects, EyesAreOpenOnePointTwoSecondsOfEveryOnePointSix) {
    engine::Sprite* eyes = sprite("sh_eyes_close.png");
    MyClass::eyeOpenClose(eyes, "sh_eyes_open.png", "sh_eyes_close.png");
    struct Sample {
        double t;
        const char* picture;
    };
    // The eyes close twice in a cycle, seen here at 0.3 s and 1.5 s. The last three samples are
    // 0.1, 0.3 and 0.5 plus one period of 1.6 s, so they show the cycle starting again.
    const Sample samples[] = {{0.1, "sh_eyes_open.png"},  {0.3, "sh_eyes_close.png"},
                              {0.5, "sh_eyes_open.png"},  {1.35, "sh_eyes_open.png"},
                              {1.5, "sh_eyes_close.png"}, {1.7, "sh_eyes_open.png"},
                              {1.9, "sh_eyes_close.png"}, {2.1, "sh_eyes_open.png"}};
    for (const Sample& s : samples) {
        d.advanceTo(s.t);
        EXPECT_EQ(eyes->getTexture()->name, s.picture) << "at " << s.t << " s";
    }
}

TEST_F(Effects, PanelsRiseOrDropIntoTheCentreAndTheOldOneSinksAway) {
    engine::Sprite* buy = sprite("c_coin.png");
    buy->setVisible(false);
    MyClass::buyCoins(buy);
    // The start is 1000 below the centre, 320 - 1000 = -680; the incoming panel further down
    // starts 1000 above it, at 1320.
    EXPECT_EQ(buy->getPosition(), Vec2(548, -680));
    EXPECT_TRUE(buy->isVisible());
    EXPECT_EQ(soundTimes(d.trace(), "m_coin.mp3").size(), 1u);

    engine::Sprite* incoming = sprite("c_coin.png");
    // Starts at the centre, the place the incoming panel takes over.
    engine::Sprite* outgoing = sprite("c_coin.png", {548, 320});
    MyClass::miniGameBtn(incoming, outgoing);
    EXPECT_EQ(incoming->getPosition(), Vec2(548, 1320));
    EXPECT_FLOAT_EQ(incoming->getScale(), 0.0f);
    EXPECT_EQ(soundTimes(d.trace(), "m_coin.mp3").size(), 1u); // no sound of its own

    // Both panels started at time 0, so these samples serve both. At 0.8 s the incoming one is 15
    // above the centre, the same small bounce as the level banner's, and by 1.1 s it rests.
    d.advanceTo(0.8);
    EXPECT_NEAR(incoming->getPositionY(), 335, 0.5);
    d.advanceTo(1.1);
    EXPECT_EQ(incoming->getPosition(), Vec2(548, 320));
    EXPECT_FLOAT_EQ(incoming->getScale(), 1.0f);
    EXPECT_EQ(buy->getPosition(), Vec2(548, 320));
    EXPECT_FLOAT_EQ(buy->getScale(), 1.0f);
    EXPECT_FALSE(outgoing->isVisible());
    EXPECT_EQ(outgoing->getPosition(), Vec2(548, -680));
    EXPECT_FLOAT_EQ(outgoing->getScale(), 0.0f);
}

TEST_F(Effects, PulsesAndTint) {
    engine::Sprite* a = sprite("c_coin.png");
    engine::Sprite* b = sprite("c_coin.png");
    engine::Sprite* grey = sprite("c_coin.png");
    MyClass::ScaleTo(a, 0.5f);
    // The arguments are the length of a leg, the scale at the end of odd legs and the scale at the
    // end of even ones. With 0.25 s legs, b is at 1.2 after one leg and 0.8 after two; 1.25 s ends
    // the fifth leg, so it is at 1.2 again. Given no scales, a swings between 1.0 and 0.9.
    MyClass::ScaleTo(b, 0.25f, 1.2f, 0.8f);
    MyClass::TintTo(grey);
    d.advanceTo(0.25);
    EXPECT_NEAR(b->getScale(), 1.2f, 1e-4);
    EXPECT_EQ(grey->getColor(), (engine::Color3B{128, 128, 128}));
    d.advanceTo(0.5);
    EXPECT_NEAR(a->getScale(), 1.0f, 1e-4);
    EXPECT_NEAR(b->getScale(), 0.8f, 1e-4);
    d.advanceTo(1.0);
    EXPECT_NEAR(a->getScale(), 0.9f, 1e-4);
    d.advanceTo(1.25);
    EXPECT_NEAR(b->getScale(), 1.2f, 1e-4);
}
