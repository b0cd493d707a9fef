#pragma once

#include "engine/core/Label.h"
#include "engine/core/Layer.h"
#include "engine/core/Sprite.h"
#include "scenes/front/ParentsCornerRows.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

// The grown-ups' corner, a panel over the home scene behind the grown-up gate: two tabs of rows
// (see ParentsCornerRows.h), each a picture, what it is about and its control at the right, and
// under them the privacy sentence. The fresh start asks twice (a tap, then a two-second hold on
// a button of another colour). While it is open it takes every touch and the back key; back or
// its close button closes it.
class ParentsCorner : public engine::Layer {
public:
    // Opens the corner over the running scene; onClose runs when it closes.
    static ParentsCorner* open(std::function<void()> onClose);
    static ParentsCorner* current();

    explicit ParentsCorner(std::function<void()> onClose) : onClose_(std::move(onClose)) {}
    bool init() override;

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
    void onKeyReleased(engine::KeyCode key) override;

    void close();
    void showPage(int page);

    // The layout, in screen points: rows top down from kFirstRowY, the controls' right edges
    // at kControlsRight.
    static constexpr int kRowsPerPage = 5;
    static constexpr float kFirstRowY = 420;
    static constexpr float kRowPitch = 70;
    static constexpr float kIconX = 140;
    static constexpr float kCaptionX = 186;
    static constexpr float kControlsRight = 980;
    static constexpr float kChoicePitch = 128;
    static constexpr std::array<engine::Vec2, kCornerPages> kTabSpots{{{378, 495}, {718, 495}}};
    static constexpr engine::Vec2 kCloseSpot{985, 555};
    static constexpr engine::Vec2 kPrivacySpot{135, 72};
    static constexpr double kHoldSeconds = 2.0;

    // Where the control of the row for `key` stands (its `choice`-th button for a row of
    // choices), and which page it is on; the fresh start's row has the key "".
    static engine::Vec2 controlSpot(const std::string& key, int choice = 0);
    static int pageOf(const std::string& key);

    // One row as drawn.
    struct RowView {
        const CornerRow* row = nullptr;
        engine::Node* group = nullptr;        // everything the row draws
        std::vector<engine::Sprite*> buttons; // the switch, the choices or the fresh start's
        engine::Label* caption = nullptr;
        engine::Label* detail = nullptr;
        std::vector<engine::Label*> names; // the words on its buttons
    };

    engine::Sprite* shade = nullptr;
    engine::Sprite* panel = nullptr;
    engine::Sprite* closeButton = nullptr;
    std::array<engine::Sprite*, kCornerPages> tabs{};
    std::array<engine::Label*, kCornerPages> tabNames{};
    std::vector<RowView> rows;
    int page = 0;
    engine::Sprite* resetButton = nullptr;
    engine::Sprite* holdButton = nullptr; // the second step: hold it down
    engine::Sprite* holdFill = nullptr;   // grows over the hold button while it is held
    // The fresh start row's lines: what it erases, then, once asked, how to confirm. A fresh
    // start that could not be done says so in resetDetail.
    engine::Label* resetCaption = nullptr;
    engine::Label* resetDetail = nullptr;
    engine::Label* privacy = nullptr;
    bool resetAsked = false;  // the first step was taken
    bool resetFailed = false; // the last fresh start could not be done
    bool holding = false;

    // The row's value as the store holds it (its default when absent or not on offer).
    static int valueOf(const CornerRow& row);

private:
    void addRow(const CornerRow& row, int slot);
    void showRow(const RowView& view);
    // Writes every word in the language the game speaks now, each kept inside its place.
    void showWords();
    void press(const RowView& view, size_t button);
    void askReset(bool asked);
    void startHold();
    void stopHold();

    std::function<void()> onClose_;
    bool closed_ = false;
    bool heldThrough_ = false; // a hold ran its full time while the finger is still down
};
