#include "app/GrownUpGate.h"

#include "engine/core/Actions.h"
#include "engine/core/Engine.h"
#include "engine/core/Label.h"
#include "engine/core/Menu.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "state/Points.h"

#include <algorithm>
#include <cmath>

using namespace engine;

namespace {

// Above everything a scene draws, its own dialogs included.
constexpr int kGateZ = 1000;

constexpr Vec2 kQuestionSpot{548, 428};
// The question stays inside the panel, with a margin, however long the language says it.
constexpr float kQuestionWidth = 600;
constexpr Vec2 kEntrySpot{548, 385};
constexpr const char* kFont = "f_Raleway_Bold.ttf";
constexpr Color4B kInk{59, 47, 74, 255};

// Written out, so the question means nothing to a child who knows only the digits; in the
// family's language, each word looked up in its catalog.
constexpr std::array<const char*, 10> kNumberWords{
    {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"}};

int pick(int count) {
    return engine::random().selfSeeded() % count;
}

int64_t rounded(float v) {
    return static_cast<int64_t>(std::lround(v));
}

GrownUpGate* gateOn(Scene* scene) {
    return scene ? scene->layer<GrownUpGate>() : nullptr;
}

} // namespace

GrownUpGate* GrownUpGate::open(std::function<void()> onPass) {
    Scene* scene = director().getRunningScene();
    if (!scene || gateOn(scene)) // one still swallowing its last touches counts too
        return nullptr;
    auto gate = std::make_unique<GrownUpGate>(std::move(onPass));
    if (!gate->init())
        return nullptr;
    return scene->addChild(std::move(gate), kGateZ);
}

GrownUpGate* GrownUpGate::current() {
    GrownUpGate* gate = gateOn(director().getRunningScene());
    return gate && !gate->ended ? gate : nullptr;
}

bool GrownUpGate::init() {
    enableTouches(true);
    enableBackKey(true);

    shade = addChild(Sprite::create("e_overlay_black.png"), 0);
    shade->setPosition(points::kScreenCentre);
    shade->setOpacity(200);
    panel = addChild(Sprite::create("c_gate_panel.png"), 1);
    panel->setPosition(points::kScreenCentre);

    drawQuestion();
    question = addChild(Label::create(tr("What is {1} plus {2}?",
                                         {tr(kNumberWords[first]), tr(kNumberWords[second])}),
                                      kFont, 40),
                        2);
    question->setTextColor(kInk);
    question->setPosition(kQuestionSpot);
    question->fitWidth(kQuestionWidth);
    entry = addChild(Label::create("", kFont, 56), 2);
    entry->setTextColor(kInk);
    entry->setPosition(kEntrySpot);
    showEntry();

    auto menu = Menu::create();
    // The keys answer nothing until the gate has stood for a moment: a tap meant for the button
    // that opened it must not land on a key.
    menu->setEnabled(false);
    Menu* keys = menu.get();
    TraceList traced;
    for (int i = 0; i < kKeys; ++i) {
        choices[i] = kKeyDigits[i];
        auto button = MenuItemImage::create("c_gate_key.png", "c_gate_key_p.png",
                                            [this](MenuItemImage* sender) { choose(sender); });
        button->setPosition(kChoiceSpots[i]);
        const Size size = button->getContentSize();
        auto number = Label::create(std::to_string(choices[i]), kFont, 48);
        number->setTextColor(kInk);
        // The disc keeps its bottom 4 points for the pressed picture: centre on the disc.
        number->setPosition({size.width / 2, (size.height + 4) / 2});
        button->addChild(std::move(number), 1);
        choiceButtons[i] = menu->addItem(std::move(button));
        traced.items.push_back({{"n", choices[i]},
                                {"x", rounded(kChoiceSpots[i].x)},
                                {"y", rounded(kChoiceSpots[i].y)}});
    }
    addChild(std::move(menu), 3);
    runAction(act::sequence(act::delay(kSettleSeconds), act::call([this, keys] {
                                settled = true;
                                keys->setEnabled(true);
                            })));

    trace().record("gate", {{"op", std::string("open")},
                            {"answer", int64_t{answer}},
                            {"choices", std::move(traced)},
                            {"question", question->getString()},
                            {"lang", Engine::current().words().language()}});
    return true;
}

// Two numbers from three to nine that make twelve or more, so the answer always has two
// digits, and two different ones: a double tap on one key never keys in a whole answer.
void GrownUpGate::drawQuestion() {
    first = 3 + pick(7);
    const int lowest = std::max(3, 12 - first);
    second = lowest + pick(10 - lowest);
    answer = first + second;
}

void GrownUpGate::showEntry() {
    std::string shown;
    for (size_t i = 0; i < 2; ++i) {
        if (i > 0)
            shown += ' ';
        shown += i < entered.size() ? entered[i] : '_';
    }
    entry->setString(shown);
}

bool GrownUpGate::onTouchBegan(const Touch&) {
    return true; // every touch is the gate's while it is there
}

void GrownUpGate::onTouchEnded(const Touch& touch) {
    if (ended)
        return;
    // A touch begun while the gate settles answers nothing, not even by closing it; a tap on
    // the panel between the keys does nothing; one that starts and ends outside it closes the
    // gate.
    if (!settled || touch.cancelled)
        return;
    const Rect box = panel->getBoundingBox();
    if (box.containsPoint(touch.startLocation) || box.containsPoint(touch.location))
        return;
    audio().playEffect("m_click.mp3");
    finish("close");
}

void GrownUpGate::onKeyReleased(KeyCode key) {
    if (ended)
        return;
    // A grown-up at a keyboard keys the digits: each presses its key on the pad, as a finger
    // would, so the pad's own rules hold for it.
    if (const int digit = digitOf(key); digit >= 0) {
        for (size_t i = 0; i < choiceButtons.size(); ++i)
            if (choices[i] == digit && choiceButtons[i]->getParent())
                director().keyGesture().tap(choiceButtons[i]->getParent()->convertToWorldSpace(
                    choiceButtons[i]->getPosition()));
        return;
    }
    if (key != KeyCode::Back)
        return;
    audio().playEffect("m_click.mp3");
    finish("close");
}

void GrownUpGate::choose(MenuItemImage* sender) {
    if (ended)
        return;
    audio().playEffect("m_click.mp3");
    auto it = std::find(choiceButtons.begin(), choiceButtons.end(), sender);
    if (it == choiceButtons.end())
        return;
    const std::string digits = std::to_string(answer);
    const char keyed =
        static_cast<char>('0' + choices[static_cast<size_t>(it - choiceButtons.begin())]);
    if (keyed != digits[entered.size()]) {
        audio().playEffect("m_wrong.mp3");
        finish("fail");
        return;
    }
    entered += keyed;
    showEntry();
    if (entered == digits)
        finish("pass");
}

void GrownUpGate::finish(const char* op) {
    if (ended)
        return;
    ended = true;
    trace().record("gate", {{"op", std::string(op)}});
    // Gone from the screen at once, and from the back key: the next press is the scene's.
    for (Node* child : getChildren())
        child->setVisible(false);
    for (const auto& keys : keyListeners())
        keys->swallowKeys = false;
    runAction(act::sequence(act::delay(kLingerSeconds), act::call([this] {
                                schedule([this](float) { leaveWhenLetGo(); }, 0, "leave");
                            })));
    if (std::string(op) == "pass" && onPass_) {
        std::function<void()> pass = std::move(onPass_);
        pass();
    }
}

void GrownUpGate::leaveWhenLetGo() {
    if (director().touchesDown() > 0)
        return;
    unschedule("leave");
    removeFromParent();
}
