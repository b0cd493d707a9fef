#pragma once

#include "effects/HintHand.h"
#include "engine/core/Label.h"
#include "engine/core/Menu.h"
#include "engine/core/ParticleSystem.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"

#include <array>
#include <memory>
#include <optional>
#include <string>

// The checkout after every shoe design: the customer walks up, the bag slides in, the child
// drags the bag over the scanner (a receipt prints and five notes appear) and each note onto
// the card machine. The scan and every note pay 3 coins; the next arrow counts the order and
// goes back to the level selection, or home when the cycle of ten orders wraps.
class Scene_Counter : public engine::Layer {
public:
    static constexpr int kNotes = 5;

    static std::unique_ptr<engine::Scene> createScene();

    bool init() override;
    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
    void onKeyReleased(engine::KeyCode key) override;

    void MenuCloseCallback(engine::MenuItemImage* sender);
    // What the hint hand shows while nothing moves: the bag to the scanner, a note to the
    // card machine, the next arrow.
    std::optional<HintStep> nextStep() const;

    // Where the notes lie (and go back to when let go off the machine).
    std::array<engine::Vec2, kNotes> noteSpots{
        {{548, 250}, {578, 250}, {518, 250}, {548, 260}, {578, 260}}};
    // Where the sparkle goes when a note is paid.
    std::array<engine::Vec2, kNotes> sparkleSpots{
        {{278, 260}, {548, 260}, {778, 260}, {793, 260}, {548, 250}}};
    engine::Vec2 coinCounterSpot{548, 580};

    // Where the bag rests after its entry and after the scan, and where it goes back to when
    // it is let go before reaching the light.
    static constexpr engine::Vec2 kBagRest{348, 270};
    static constexpr engine::Vec2 kBagReturn{348, 220};

    engine::Menu* nextMenu = nullptr;
    engine::MenuItemImage* nextButton = nullptr;
    engine::Sprite* background = nullptr;
    engine::Sprite* customer = nullptr;
    engine::Sprite* counterTop = nullptr;
    engine::Sprite* scanner = nullptr;
    engine::Sprite* scannerLight = nullptr;
    engine::Sprite* cardMachine = nullptr;
    engine::Sprite* drawer = nullptr;
    engine::Sprite* bag = nullptr;
    engine::Sprite* receipt = nullptr;
    std::array<engine::Sprite*, kNotes> notes{};
    engine::ParticleSystem* sparkle = nullptr;
    engine::Sprite* flyingCoin = nullptr;
    engine::Sprite* coinHeader = nullptr;
    engine::Label* coinLabel = nullptr;
    std::string counterFont = "f_DalelandsUncialCondensed.otf";

    // Hit rectangles, taken at the start of every touch.
    engine::Rect bagRect;
    engine::Rect lightRect;
    engine::Rect machineRect;
    std::array<engine::Rect, kNotes> noteRects{};

    int coinCount = 0;
    bool busy = false;
    bool draggingBag = false;
    bool bagScanned = false;
    int currentNote = 0;
    bool draggingNote = false;
    std::array<bool, kNotes> notePaid{};
    bool allPaid = false;
    bool backPressed = false;
    // The notes are out on the counter (the receipt has printed). Before that they lie there
    // hidden and must not be picked up.
    bool notesShown = false;

private:
    void takeRects();
    void scanBag();
    void bagDone();
    void printReceipt();
    // Note k has reached the card machine: it goes in and is paid.
    void noteReachedMachine(int k);
    void payNote();
};
