/*
 * Keeps three flies in flight and turns taps into swats. A timer calls flyAnimation, which
 * launches each fly whose flyActive flag is clear along a random path. The flag is cleared again
 * either by land, at the end of the flight and its rest, or by swatStep, shortly after a hit. The
 * squashed picture is a separate sprite, so it can go on fading while the fly itself is already in
 * the air again. buttonGuard is held from swat to swatStep, and selectedFly is meaningful during
 * that time.
 */
#include "scenes/minigames/miniPlay4.h"

#include "effects/Animations.h"
#include "effects/MyClass.h"
#include "engine/core/Actions.h"
#include "engine/core/Engine.h"

#include <string>

using namespace engine;

namespace {

// With no part this names the body's picture; flyPicture(2, "_died") gives
// "miniGame/mg_p4_fly_2_died.png".
std::string flyPicture(int k, const std::string& part = "") {
    return "miniGame/mg_p4_fly_" + std::to_string(k) + part + ".png";
}

// Where the wings and legs of each fly hang, in the body's own coordinates, and their
// anchors: wing 1, wing 2, leg 1, leg 2.
struct Limb {
    Vec2 at;
    // The limb's own point that is pinned to the body and that it turns about: x = 1 is its right
    // edge, so it reaches out to the left, and x = 0 the reverse.
    Vec2 anchor;
};
constexpr std::array<std::array<Limb, 4>, 3> kLimbs{{
    {{{{73, 85}, {1, 0.9f}}, {{78, 85}, {0, 0.9f}}, {{73, 85}, {1, 0.6f}}, {{78, 85}, {0, 0.6f}}}},
    {{{{73, 80}, {1, 1.0f}}, {{78, 80}, {0, 1.0f}}, {{75, 80}, {1, 0.6f}}, {{81, 80}, {0, 0.6f}}}},
    {{{{70, 110}, {1, 0.9f}},
      {{83, 110}, {0, 0.9f}},
      {{68, 110}, {1, 0.7f}},
      {{83, 110}, {0, 0.7f}}}},
}};

// The flight paths: a start, a start rotation and the moves there and out at the top, with
// a wobble or turn alongside.
struct Path {
    Vec2 start;
    float rotation;
};
// The index is the path number r, which pathMoves and pathAlongside switch on too. The three must
// agree, and path 4 is their default case.
constexpr std::array<Path, 5> kFlightPaths{{
    {{248, -180}, 40},
    {{848, -180}, -40},
    {{548, -180}, 0},
    {{48, -180}, 45},
    {{1048, -180}, -45},
}};

// A flight at `pace` times its full-speed length.
ActionPtr pathMoves(int r, double pace) {
    switch (r) {
    case 0:
        // At pace 1 this flight takes 0.8 + 0.1 + 0.8 = 1.7 s.
        return act::sequence(act::moveTo(pace * 0.8, {398, 300}),
                             act::moveTo(pace * 0.1, {393, 340}),
                             act::moveTo(pace * 0.8, {248, 820}));
    case 1:
        return act::sequence(act::moveTo(pace * 1.0, {698, 300}),
                             act::moveTo(pace * 0.15, {703, 340}),
                             act::moveTo(pace * 1.0, {848, 820}));
    case 2:
        return act::moveTo(pace * 2.7, {558, 820});
    case 3:
        return act::moveTo(pace * 2.0, {1048, 820});
    default:
        return act::moveTo(pace * 1.8, {48, 820});
    }
}

ActionPtr wobble(Vec2 by, double pace) {
    // Each round goes out and back, so it adds no lasting shift. At pace 1 the five rounds take 5
    // s, longer than the flights of 1.8 to 2.7 s with up to 2 s of rest; land cuts off what is
    // left.
    return act::repeat(
        act::sequence(act::moveBy(pace * 0.5, by), act::moveBy(pace * 0.5, {-by.x, -by.y})), 5);
}

ActionPtr pathAlongside(int r, double pace) {
    switch (r) {
    case 0:
        return act::sequence(act::delay(pace * 0.5), act::rotateTo(pace * 0.8, -45));
    case 1:
        return act::sequence(act::delay(pace * 0.8), act::rotateTo(pace * 1.0, 40));
    case 2:
        return wobble({80, 0}, pace);
    case 3:
        return wobble({100, -100}, pace);
    default:
        return wobble({100, 100}, pace);
    }
}

ActionPtr swing(double each, float a, float b) {
    return act::repeatForever(act::sequence(act::rotateTo(each, a), act::rotateTo(each, b)));
}

} // namespace

std::unique_ptr<Scene> miniPlay4::createScene() {
    return Scene::withLayer<miniPlay4>("miniPlay4");
}

void miniPlay4::addBackground() {
    background = addChild(Sprite::create("miniGame/mg_p4_bg.jpg"), 0);
    background->setPosition(548, 320);
    // The kitchen's front edges: the flies pass behind them.
    overlay = addChild(Sprite::create("miniGame/mg_p4_bg1.png"), 48);
    overlay->setPosition(548, 320);
}

void miniPlay4::addGamePieces() {
    for (int k = 1; k <= kFlies; ++k)
        addFly(k);
    schedule([this](float dt) { flyAnimation(dt); }, 1.0f, "flyAnimation");
}

void miniPlay4::addFly(int k) {
    Fly& fly = flies[k - 1];
    const std::array<Limb, 4>& limbs = kLimbs[k - 1];
    fly.body = addChild(Sprite::create(flyPicture(k)), 2);
    // Flies 1 to 3 wait at x = 348, 548 and 748, well below the screen, until their first launch.
    fly.body->setPosition(348.0f + 200.0f * static_cast<float>(k - 1), -580);

    auto limb = [&](const std::string& part, const Limb& l, int z) {
        Sprite* s = fly.body->addChild(Sprite::create(flyPicture(k, part)), z);
        s->setAnchorPoint(l.anchor);
        s->setPosition(l.at);
        return s;
    };
    fly.wings[0] = limb("_feather_1", limbs[0], 0);
    // Legs come third and fourth in kLimbs; z = -1 draws them behind the body.
    fly.legs[0] = limb("_leg_1", limbs[2], -1);
    fly.wings[1] = limb("_feather_2", limbs[1], 0);
    fly.legs[1] = limb("_leg_2", limbs[3], -1);

    // Every squashed fly starts as a body picture; a swat gives it its own.
    fly.squashed = addChild(Sprite::create(flyPicture(2)), 10);
    // Scale 0 keeps it unseen until a swat. It hangs on the layer and not on the body, because
    // swatStep hides the body and would hide it as well.
    fly.squashed->setScale(0.0f);
}

void miniPlay4::flyAnimation(float) {
    if (!running)
        return;
    for (int k = 1; k <= kFlies; ++k)
        if (!flyActive[k - 1])
            launch(k);
}

void miniPlay4::flap(Fly& fly) {
    // A fresh flap at every launch; the last flight's loops go first, or they would pile up.
    for (Sprite* part : {fly.wings[0], fly.wings[1], fly.legs[0], fly.legs[1]})
        part->stopAllActions();
    auto shimmer = [] {
        return act::repeatForever(act::sequence(act::fadeTo(0.1, 180), act::fadeTo(0.1, 255)));
    };
    // The second wing gets the first one's angles with the signs turned round, so the two beat as
    // mirror images, 0.06 s a beat.
    fly.wings[0]->runAction(swing(0.03, -45, 20));
    fly.wings[1]->runAction(swing(0.03, 45, -20));
    fly.wings[0]->runAction(shimmer());
    fly.wings[1]->runAction(shimmer());
    fly.legs[0]->runAction(swing(0.2, 5, 0));
    fly.legs[1]->runAction(swing(0.2, -5, 0));
}

void miniPlay4::launch(int k) {
    Fly& fly = flies[k - 1];
    flyActive[k - 1] = true;
    flap(fly);

    // One draw picks the start, the moves and the turn or wobble, which only fit together for the
    // same r.
    const int r = random(kPaths);
    fly.body->setPosition(kFlightPaths[r].start);
    // Needed after a swat, which leaves the body hidden.
    fly.body->setVisible(true);
    fly.body->setRotation(kFlightPaths[r].rotation);
    MyClass::ScaleTo(fly.body, 0.2f);

    // A pause of 0, 1 or 2 s above the screen, during which the fly still counts as active. On
    // path 2 at pace 1 with a rest of 1, land comes after 3.7 s and the next timer call launches
    // the fly again.
    const double rest = random(3);
    fly.body->runAction(act::sequence(pathMoves(r, paced(1.0)), act::delay(rest),
                                      act::call([this, k] { land(k); })));
    fly.body->runAction(pathAlongside(r, paced(1.0)));
}

void miniPlay4::land(int k) {
    flyActive[k - 1] = false;
    flies[k - 1].body->stopAllActions();
}

bool miniPlay4::onTouchBegan(const Touch& touch) {
    const Vec2 p = touch.getLocation();
    for (int k = 1; k <= kFlies; ++k) {
        const Sprite* body = flies[k - 1].body;
        // The guard is tested for each fly, and swat sets it at once, so where flies overlap one
        // tap takes only the lowest-numbered one. Visibility matters because a swatted body keeps
        // its position while hidden.
        if (body->getBoundingBox().containsPoint(p) && !buttonGuard && body->isVisible() && running)
            swat(k);
    }
    return false;
}

void miniPlay4::swat(int k) {
    Fly& fly = flies[k - 1];
    buttonGuard = true;
    selectedFly = k;
    audio().playEffect("miniGame/mg_m_fly_" + std::to_string(random(3) + 1) + ".mp3");

    // This also drops the pending call to land, so flyActive stays set and the timer leaves the
    // fly alone until swatStep clears it.
    fly.body->stopAllActions();
    const Vec2 at = fly.body->getPosition();

    // The squash of an earlier swat of this fly may still be fading.
    fly.squashed->stopAllActions();
    fly.squashed->setPosition(at);
    fly.squashed->setRotation(fly.body->getRotation());
    fly.squashed->setScale(0.0f);
    fly.squashed->setOpacity(255);
    Animations::changetexture(fly.squashed, flyPicture(k, "_died"));

    hits += 1;
    // The rules give no fixed coin start, so the fly's position is passed along.
    if (hits % 2 == 0)
        coinAward(at);

    // The lock ends with swatStep after 0.05 s, while the picture stays for 0.5 s more and then
    // fades for 0.2 s. Another fly can be swatted in the meantime.
    fly.squashed->runAction(act::sequence(act::scaleTo(0.05, 1.0f),
                                          act::call([this] { swatStep(); }), act::delay(0.5),
                                          act::fadeOut(0.2)));
}

void miniPlay4::swatStep() {
    flies[selectedFly - 1].body->setVisible(false);
    flyActive[selectedFly - 1] = false;
    buttonGuard = false;
}

void miniPlay4::MenuCloseCallback(MenuItemImage* sender) {
    handleFrameButton(sender);
}

std::optional<HintStep> miniPlay4::playStep() const {
    if (buttonGuard)
        return std::nullopt;
    for (const Fly& fly : flies) {
        const Vec2 at = fly.body->getPosition();
        // Flies waiting at y = -580, or resting at 820 after a flight, are still visible, so the
        // position has to be checked too.
        if (fly.body->isVisible() && at.x > 0 && at.x < 1096 && at.y > 0 && at.y < 560)
            return HintStep::tap(at);
    }
    // Between two flights: where every fly crosses the middle of the screen.
    return HintStep::tap({548, 320});
}

// The list of places is left empty, as a fly is tapped where it is and not carried anywhere.
void miniPlay4::playChoices(std::vector<FocusChoice>& out) const {
    // The ring keeps only those on screen; a fly waiting below it is not there to swat.
    for (const Fly& fly : flies)
        if (fly.body->isVisible())
            out.push_back({fly.body->getBoundingBox(), {}});
}
