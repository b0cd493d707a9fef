/*
 * Builds the panel over the running scene and turns touches into settings writes or a fresh start.
 * Buttons act when the touch ends, in onTouchEnded(); the hold button alone reacts to the press.
 * toggle() and chooseBreak() store the new value first and then redraw from the settings, so the
 * pictures show what is stored. A fresh start passes through askReset() and startHold(), whose
 * action closes the corner before it erases anything.
 */
#include "scenes/front/ParentsCorner.h"

#include "app/FreshStart.h"
#include "app/Privacy.h"
#include "engine/core/Actions.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "state/ParentSettings.h"
#include "state/Points.h"

#include <string>

using namespace engine;

namespace {

// Over the home scene and its exit dialog, under the grown-up gate.
constexpr int kCornerZ = 900;

constexpr const char* kFont = "f_Raleway_Bold.ttf";
constexpr Color4B kInk{59, 47, 74, 255};

struct SwitchInfo {
    const char* key;
    int byDefault;
    const char* icon;
    const char* caption;
};
// Rows are indexed by the Switch enum, as are kSwitchSpots and the switches array, so all must
// keep the same order; toggle() also relies on it to recognise Music. byDefault is what an unset
// key reads as.
constexpr std::array<SwitchInfo, ParentsCorner::kSwitches> kSwitchInfo{{
    {parents::kVoices, 1, "c_parents_voices.png", "Voices"},
    {parents::kSounds, 1, "c_parents_sounds.png", "Sounds"},
    {parents::kMusic, 1, "c_parents_music.png", "Music"},
    {parents::kEasyCarry, 0, "c_parents_carry.png", "Tap to carry"},
}};
// Paired by index with parents::kBreakChoices, whose value chooseBreak() stores: reorder one and
// the captions no longer match the minutes.
constexpr std::array<const char*, 4> kBreakCaptions{{"Off", "15 min", "30 min", "60 min"}};

constexpr const char* kResetFirst = "Start afresh";
constexpr const char* kResetSecond = "Hold two seconds";

// The press and the release must both lie in the box, so sliding onto a button or off it presses
// nothing. A hidden sprite is never hit, which keeps the reset and hold buttons apart although
// they share one spot.
bool hit(const Sprite* s, const Touch& t) {
    if (!s || !s->isVisible())
        return false;
    const Rect box = s->getBoundingBox();
    return box.containsPoint(t.startLocation) && box.containsPoint(t.location);
}

void swap(Sprite* s, const char* picture) {
    s->setTexture(textures().addImage(picture));
}

void click() {
    audio().playEffect("m_click.mp3");
}

} // namespace

// Returns null when no scene is running, a corner is already open or init() fails; onClose is then
// dropped without being called. Otherwise the scene owns the corner and the caller only borrows
// the pointer.
ParentsCorner* ParentsCorner::open(std::function<void()> onClose) {
    Scene* scene = director().getRunningScene();
    if (!scene || current())
        return nullptr;
    auto corner = std::make_unique<ParentsCorner>(std::move(onClose));
    if (!corner->init())
        return nullptr;
    return scene->addChild(std::move(corner), kCornerZ);
}

ParentsCorner* ParentsCorner::current() {
    Scene* scene = director().getRunningScene();
    return scene ? scene->layer<ParentsCorner>() : nullptr;
}

bool ParentsCorner::init() {
    enableTouches(true);
    enableBackKey(true);

    auto label = [this](const std::string& text, float size, Vec2 at, int z = 3) {
        Label* l = addChild(Label::create(text, kFont, size), z);
        l->setTextColor(kInk);
        l->setPosition(at);
        return l;
    };
    auto picture = [this](const std::string& name, Vec2 at, int z = 2) {
        Sprite* s = addChild(Sprite::create(name), z);
        s->setPosition(at);
        return s;
    };

    shade = picture("e_overlay_black.png", points::kScreenCentre, 0);
    shade->setOpacity(200);
    panel = picture("c_parents_panel.png", points::kScreenCentre, 1);
    closeButton = picture("c_parents_close.png", kCloseSpot);

    for (int i = 0; i < kSwitches; ++i) {
        picture(kSwitchInfo[i].icon, kSwitchSpots[i] + Vec2{0, 90});
        switches[i] = picture("c_switch_off.png", kSwitchSpots[i]);
        label(kSwitchInfo[i].caption, 22, kSwitchSpots[i] - Vec2{0, 55});
        showSwitch(i);
    }

    picture("c_parents_break.png", {190, 200});
    label("A quiet break after", 22, {540, 255});
    for (size_t i = 0; i < breakChoices.size(); ++i) {
        breakChoices[i] = picture("c_choice.png", kBreakSpots[i]);
        label(kBreakCaptions[i], 22, kBreakSpots[i]);
    }
    showBreak();

    resetButton = picture("c_btn_reset.png", kResetSpot);
    holdButton = picture("c_btn_hold.png", kResetSpot);
    holdButton->setVisible(false);
    // Placed at the hold button's left edge and anchored by its own left middle, so scaling x from
    // 0 to 1 makes it grow rightwards across the button.
    holdFill =
        picture("c_hold_fill.png", kResetSpot - Vec2{holdButton->getContentSize().width / 2, 0}, 3);
    holdFill->setAnchorPoint({0, 0.5f});
    holdFill->setVisible(false);
    resetCaption = label(kResetFirst, 22, kResetSpot - Vec2{0, 65});
    // Over the hold button while it waits: what holding it does.
    resetWarning = label("Erases all progress", 22, kResetSpot + Vec2{0, 75});
    resetWarning->setTextColor({224, 80, 70, 255});
    resetWarning->setVisible(false);

    picture("c_parents_privacy.png", {135, 85});
    privacy = label(kPrivacySentence, 22, {180, 85});
    privacy->setAnchorPoint({0, 0.5f});

    trace().record("parents", {{"op", std::string("open")}});
    return true;
}

void ParentsCorner::showSwitch(int which) {
    const SwitchInfo& info = kSwitchInfo[which];
    const bool on = settings().getInteger(info.key, info.byDefault) != 0;
    swap(switches[which], on ? "c_switch_on.png" : "c_switch_off.png");
}

// Lights the choice equal to the minutes in force; if none is equal, all of them stay unlit.
void ParentsCorner::showBreak() {
    const int minutes = parents::breakMinutes();
    for (size_t i = 0; i < breakChoices.size(); ++i)
        swap(breakChoices[i],
             parents::kBreakChoices[i] == minutes ? "c_choice_on.png" : "c_choice.png");
}

bool ParentsCorner::onTouchBegan(const Touch& touch) {
    // The hold button is visible only after askReset(true), so a hold cannot begin without the
    // first tap.
    if (holdButton->isVisible() && holdButton->getBoundingBox().containsPoint(touch.location))
        startHold();
    return true; // every touch is the corner's while it is open
}

// Sliding off ends the hold, and sliding back does not resume it, since only a new press calls
// startHold(). Letting go outside then counts as a tap elsewhere and takes the question back.
void ParentsCorner::onTouchMoved(const Touch& touch) {
    if (holding && !holdButton->getBoundingBox().containsPoint(touch.location))
        stopHold();
}

void ParentsCorner::onTouchEnded(const Touch& touch) {
    // Tested before the cancelled check, so a touch that is taken away stops the fill too;
    // otherwise it would run on to the erasing with no finger down. The hold button stays up for
    // another try.
    if (holding) {
        stopHold(); // let go too soon
        return;
    }
    if (touch.cancelled)
        return; // ended by going away: no button was pressed
    if (hit(closeButton, touch)) {
        click();
        close();
        return;
    }
    for (int i = 0; i < kSwitches; ++i)
        if (hit(switches[i], touch)) {
            click();
            toggle(i);
            return;
        }
    for (size_t i = 0; i < breakChoices.size(); ++i)
        if (hit(breakChoices[i], touch)) {
            click();
            chooseBreak(static_cast<int>(i));
            return;
        }
    if (hit(resetButton, touch)) {
        click();
        askReset(true);
        return;
    }
    // A tap anywhere else takes the fresh start's question back.
    if (resetAsked && !hit(holdButton, touch))
        askReset(false);
}

void ParentsCorner::onKeyReleased(KeyCode key) {
    if (key != KeyCode::Back)
        return;
    click();
    close();
}

void ParentsCorner::toggle(int which) {
    const SwitchInfo& info = kSwitchInfo[which];
    // Any stored value but 0 counts as on, so a 2 is switched to 0, and the next tap writes 1.
    const bool on = settings().getInteger(info.key, info.byDefault) != 0;
    settings().setInteger(info.key, on ? 0 : 1);
    showSwitch(which);
    // Music switched off stops at once; switched on, it waits for a scene to start it.
    if (which == Music && on)
        audio().stopBackgroundMusic();
}

void ParentsCorner::chooseBreak(int index) {
    settings().setInteger(parents::kBreak, parents::kBreakChoices[static_cast<size_t>(index)]);
    showBreak();
}

// Moves between the two steps by swapping buttons, caption and warning. Nothing is erased here.
void ParentsCorner::askReset(bool asked) {
    resetAsked = asked;
    resetButton->setVisible(!asked);
    holdButton->setVisible(asked);
    resetCaption->setString(asked ? kResetSecond : kResetFirst);
    resetWarning->setVisible(asked);
}

void ParentsCorner::startHold() {
    holding = true;
    holdFill->setVisible(true);
    holdFill->setScale(0.0f, 1.0f);
    holdFill->runAction(act::sequence(act::scaleTo(kHoldSeconds, 1.0f, 1.0f), act::call([this] {
                                          // Reached only if the fill grew to full width. The
                                          // corner closes, and onClose runs, before the fresh
                                          // start begins.
                                          holding = false;
                                          close();
                                          startAfresh();
                                      })));
}

void ParentsCorner::stopHold() {
    holding = false;
    // Stopping the sequence also drops the call waiting behind the scaling, which is what keeps a
    // broken-off hold from erasing progress.
    holdFill->stopAllActions();
    holdFill->setVisible(false);
}

void ParentsCorner::close() {
    // A second call ends here, so the trace event and onClose happen once however the corner is
    // closed.
    if (closed_)
        return;
    closed_ = true;
    trace().record("parents", {{"op", std::string("close")}});
    // Moved to a local before the layer leaves its parent, so calling it afterwards needs no
    // member of the corner.
    std::function<void()> onClose = std::move(onClose_);
    removeFromParent();
    if (onClose)
        onClose();
}
