// A frame that would show what the screen shows already is not drawn again; anything a person
// could see change (a picture, a place, a colour, a shade, a word, the card over the game, the
// play area's place, a transition's step) makes it a new frame.

#include "EngineFixture.h"
#include "engine/core/Label.h"
#include "engine/core/ShownFrame.h"
#include "engine/core/Texture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using engine::DrawCommand;
using engine::Frame;
using engine::Label;
using engine::Rect;
using engine::ShownFrame;

namespace {

const Rect kViewport{0, 0, 1096, 640};

struct Fixture {
    engine::Texture sky, shoe;
    std::unique_ptr<Label> coins = Label::create("12", "nope.ttf", 32);

    Fixture() {
        sky.id = 1;
        shoe.id = 2;
    }

    DrawCommand quad(const engine::Texture* t, Rect r) const {
        DrawCommand c;
        c.texture = t;
        c.corners[0] = {r.minX(), r.minY()};
        c.corners[1] = {r.maxX(), r.minY()};
        c.corners[2] = {r.minX(), r.maxY()};
        c.corners[3] = {r.maxX(), r.maxY()};
        return c;
    }

    // The scene as each game frame builds it afresh; its shoe where and as given.
    Frame build(Rect shoeAt = {100, 100, 80, 60}, const engine::Texture* shoePicture = nullptr,
                uint8_t shoeAlpha = 255) const {
        Frame f;
        DrawCommand back = quad(&sky, kViewport);
        back.opaque = true;
        f.scene.add(back);
        DrawCommand s = quad(shoePicture ? shoePicture : &shoe, shoeAt);
        s.color.a = shoeAlpha;
        f.scene.add(s);
        DrawCommand text = quad(nullptr, {900, 580, 60, 40});
        text.kind = DrawCommand::Kind::Text;
        text.label = coins.get();
        f.scene.add(text);
        return f;
    }
};

// Labels need a running engine.
class ShownFrameTest : public EngineTest {};

TEST_F(ShownFrameTest, TheSameFrameBuiltAgainIsKnownAndEveryVisibleChangeIsNot) {
    Fixture fx;
    ShownFrame shown;
    EXPECT_FALSE(shown.sameAs(fx.build(), "", kViewport)) << "nothing is shown yet";
    shown.remember(fx.build(), "", kViewport);
    EXPECT_TRUE(shown.sameAs(fx.build(), "", kViewport));

    // Each changes what the next frame shows from what was remembered.
    struct Case {
        const char* what;
        std::function<void(Fixture&, Frame&, std::string&, Rect&)> change;
    };
    const std::vector<Case> cases = {
        {"a picture moved by a tenth of a point",
         [](Fixture& f, Frame& fr, std::string&, Rect&) {
             fr = f.build({100.1f, 100, 80, 60});
         }},
        {"another picture in the same place",
         [](Fixture& f, Frame& fr, std::string&, Rect&) {
             fr = f.build({100, 100, 80, 60}, &f.sky);
         }},
        {"a picture faded by one level",
         [](Fixture& f, Frame& fr, std::string&, Rect&) {
             fr = f.build({100, 100, 80, 60}, nullptr, 254);
         }},
        {"a shade over it all",
         [](Fixture&, Frame& fr, std::string&, Rect&) {
             DrawCommand shade;
             shade.kind = DrawCommand::Kind::Shade;
             shade.color = {0, 0, 0, 100};
             fr.scene.add(shade);
         }},
        {"the label's words, in the same label",
         [](Fixture& f, Frame&, std::string&, Rect&) { f.coins->setString("13"); }},
        {"the card's seconds", [](Fixture&, Frame&, std::string& o, Rect&) { o = "home\n2"; }},
        {"the play area's place in a widened window",
         [](Fixture&, Frame&, std::string&, Rect& v) {
             v = {252, 0, 1096, 640};
         }},
        {"a fade's step",
         [](Fixture&, Frame& fr, std::string&, Rect&) {
             fr.transition = engine::TransitionKind::Fade;
             fr.progress = 0.25f;
         }},
        {"the scene a transition leaves",
         [](Fixture& f, Frame& fr, std::string&, Rect&) {
             fr.outgoing.add(f.quad(&f.shoe, {0, 0, 10, 10}));
         }},
    };
    for (const Case& c : cases) {
        Fixture f;
        ShownFrame seen;
        seen.remember(f.build(), "", kViewport);
        Frame next = f.build();
        std::string overlay;
        Rect viewport = kViewport;
        c.change(f, next, overlay, viewport);
        EXPECT_FALSE(seen.sameAs(next, overlay, viewport)) << c.what;
    }
}

TEST_F(ShownFrameTest, AFrameForgottenIsDrawnAgainEvenUnchanged) {
    Fixture fx;
    ShownFrame shown;
    shown.remember(fx.build(), "home\n2", kViewport);
    ASSERT_TRUE(shown.sameAs(fx.build(), "home\n2", kViewport));
    shown.forget(); // exposed, resized, the renderer's targets lost
    EXPECT_FALSE(shown.sameAs(fx.build(), "home\n2", kViewport));
}

} // namespace
