#include "app/GrownUpGate.h"

#include "engine/core/Engine.h"
#include "engine/core/Label.h"
#include "engine/core/Menu.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "state/Points.h"

#include <algorithm>
#include <cmath>
#include <vector>

using namespace engine;

namespace {

// Above everything a scene draws, its own dialogs included.
constexpr int kGateZ = 1000;

constexpr Vec2 kQuestionSpot{548, 400};
constexpr const char* kFont = "f_Raleway_Bold.ttf";
constexpr Color4B kInk{59, 47, 74, 255};

// Written out, so the question means nothing to a child who knows only the digits.
constexpr std::array<const char*, 10> kNumberWords{
    {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"}};

int pick(int count) {
    return engine::random().selfSeeded() % count;
}

int64_t rounded(float v) {
    return static_cast<int64_t>(std::lround(v));
}

} // namespace

GrownUpGate* GrownUpGate::open(std::function<void()> onPass) {
    Scene* scene = director().getRunningScene();
    if (!scene || current())
        return nullptr;
    auto gate = std::make_unique<GrownUpGate>(std::move(onPass));
    if (!gate->init())
        return nullptr;
    return scene->addChild(std::move(gate), kGateZ);
}

GrownUpGate* GrownUpGate::current() {
    Scene* scene = director().getRunningScene();
    return scene ? scene->layer<GrownUpGate>() : nullptr;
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
    question = addChild(Label::create("What is " + std::string(kNumberWords[first]) + " plus " +
                                          kNumberWords[second] + "?",
                                      kFont, 40),
                        2);
    question->setTextColor(kInk);
    question->setPosition(kQuestionSpot);

    auto menu = Menu::create();
    TraceList traced;
    for (int i = 0; i < kChoices; ++i) {
        auto button = MenuItemImage::create("c_gate_number.png", "c_gate_number_p.png",
                                            [this](MenuItemImage* sender) { choose(sender); });
        button->setPosition(kChoiceSpots[i]);
        const Size size = button->getContentSize();
        auto number = Label::create(std::to_string(choices[i]), kFont, 64);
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

    trace().record(
        "gate",
        {{"op", std::string("open")}, {"answer", int64_t{answer}}, {"choices", std::move(traced)}});
    return true;
}

// Two numbers from three to nine that make at least eleven, so the answer is never a single
// digit; the wrong choices lie within three of it, and the right one takes any of the places.
void GrownUpGate::drawQuestion() {
    first = 3 + pick(7);
    const int lowest = std::max(3, 11 - first);
    second = lowest + pick(10 - lowest);
    answer = first + second;

    std::vector<int> near{-3, -2, -1, 1, 2, 3};
    const int wrong1 = answer + near[static_cast<size_t>(pick(6))];
    near.erase(std::find(near.begin(), near.end(), wrong1 - answer));
    const int wrong2 = answer + near[static_cast<size_t>(pick(5))];

    const int right = pick(kChoices);
    const int wrong[2] = {wrong1, wrong2};
    for (int i = 0, w = 0; i < kChoices; ++i)
        choices[i] = i == right ? answer : wrong[w++];
}

bool GrownUpGate::onTouchBegan(const Touch&) {
    return true; // every touch is the gate's while it is open
}

void GrownUpGate::onTouchEnded(const Touch& touch) {
    // A tap on the panel between the buttons does nothing; one that starts and ends outside it
    // closes the gate.
    const Rect box = panel->getBoundingBox();
    if (box.containsPoint(touch.startLocation) || box.containsPoint(touch.location))
        return;
    audio().playEffect("m_click.mp3");
    finish("close");
}

void GrownUpGate::onKeyReleased(KeyCode key) {
    if (key != KeyCode::Back)
        return;
    audio().playEffect("m_click.mp3");
    finish("close");
}

void GrownUpGate::choose(MenuItemImage* sender) {
    audio().playEffect("m_click.mp3");
    auto it = std::find(choiceButtons.begin(), choiceButtons.end(), sender);
    if (it == choiceButtons.end())
        return;
    if (choices[static_cast<size_t>(it - choiceButtons.begin())] == answer) {
        finish("pass");
        return;
    }
    audio().playEffect("m_wrong.mp3");
    finish("fail");
}

void GrownUpGate::finish(const char* op) {
    if (finished_)
        return;
    finished_ = true;
    trace().record("gate", {{"op", std::string(op)}});
    std::function<void()> pass = std::string(op) == "pass" ? std::move(onPass_) : nullptr;
    removeFromParent(); // freed after this event; the link below no longer needs the gate
    if (pass)
        pass();
}
