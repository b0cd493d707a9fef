/*
 * Lays a paged panel of settings rows over the running scene and stores each choice as soon as it
 * is made. init() builds every row of the cornerRows() table once through addRow(); after that
 * showRow(), showWords() and showPage() just change pictures, text and visibility. A tap goes from
 * onTouchEnded() to press(), which stores the value, tells the row's changed hook and rewrites the
 * words. The fresh start takes two steps: a tap swaps its button for a second one, which must then
 * be held until its fill is complete. resetAsked, holding, heldThrough_ and resetFailed carry that
 * exchange from one touch to the next.
 */
#include "scenes/front/ParentsCorner.h"

#include "app/FreshStart.h"
#include "app/Privacy.h"
#include "engine/core/Actions.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "state/Points.h"

#include <algorithm>
#include <string>

using namespace engine;

namespace {

// Over the home scene and its exit dialog, under the grown-up gate.
constexpr int kCornerZ = 900;

constexpr const char* kFont = "f_Raleway_Bold.ttf";
constexpr Color4B kInk{59, 47, 74, 255};
constexpr Color4B kSoftInk{110, 96, 124, 255};
constexpr Color4B kWarning{200, 60, 50, 255};
constexpr float kCaptionSize = 22;
constexpr float kDetailSize = 16;

// The choices of a row share the room between the captions and the right edge; more than four
// close up and shrink to fit.
constexpr float kChoicesLeft = 536;
// The layout works from these widths and not from the pictures' own, so a picture of another width
// would no longer end at kControlsRight.
constexpr float kChoiceWidth = 120;
constexpr float kSwitchWidth = 120;
constexpr float kResetWidth = 150;
constexpr float kCycleWidth = 200;
// Room between a caption and its row's control, and inside a button around its words.
constexpr float kCaptionGap = 12;
// Taken off both sides: a cycle button 200 wide leaves 180 for its words.
constexpr float kButtonMargin = 10;
constexpr float kTabWidth = 300;

constexpr const char* kResetSecond = "Hold it down two seconds";
constexpr const char* kResetFailed = "The fresh start could not be done: nothing was erased";

// The touch must have begun on the sprite and still be on it, so sliding onto a button or off it
// presses nothing. A null or hidden sprite is not hit.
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

// Where the row stands on its page, counted from the top. The fresh start keeps the bottom
// slot however many rows stand above it, so a grown-up finds it where it always was.
int slotOf(const CornerRow& wanted) {
    if (wanted.kind == CornerRow::FreshStart)
        return ParentsCorner::kRowsPerPage - 1;
    int slot = 0;
    for (const CornerRow& row : cornerRows()) {
        // Rows are compared by address, so the argument must be the table's own row; a copy would
        // run through to -1. Rows of other pages take no slot: the third row of its page gets slot
        // 2 wherever it stands in the table.
        if (&row == &wanted)
            return slot;
        if (row.page == wanted.page)
            ++slot;
    }
    return -1;
}

// y grows upwards, so each further slot lies one pitch lower.
float rowY(int slot) {
    return ParentsCorner::kFirstRowY - static_cast<float>(slot) * ParentsCorner::kRowPitch;
}

// The distance between the centres of neighbouring choices. When the usual pitch would not fit,
// the room is split evenly and the leftmost centre lands on kChoicesLeft. Fewer than two choices
// have no gap, and returning early avoids dividing by zero.
float choicePitch(size_t count) {
    if (count < 2)
        return 0;
    const float room = ParentsCorner::kControlsRight - kChoiceWidth / 2 - kChoicesLeft;
    return std::min(ParentsCorner::kChoicePitch, room / static_cast<float>(count - 1));
}

Vec2 buttonSpot(const CornerRow& row, int slot, size_t button) {
    const float y = rowY(slot);
    switch (row.kind) {
    case CornerRow::Switch:
        return {ParentsCorner::kControlsRight - kSwitchWidth / 2, y};
    case CornerRow::Choices: {
        // Choices are laid out from the right edge: of three, button 0 stands two pitches left of
        // the last. The button must be below the number of choices, or this unsigned subtraction
        // wraps round.
        const size_t fromRight = row.choices.size() - 1 - button;
        return {ParentsCorner::kControlsRight - kChoiceWidth / 2 -
                    static_cast<float>(fromRight) * choicePitch(row.choices.size()),
                y};
    }
    case CornerRow::Cycle:
        return {ParentsCorner::kControlsRight - kCycleWidth / 2, y};
    case CornerRow::FreshStart:
        break;
    }
    return {ParentsCorner::kControlsRight - kResetWidth / 2, y};
}

// How wide a row's caption may be: up to its leftmost control.
float captionRoom(const CornerRow& row) {
    float left = ParentsCorner::kControlsRight;
    switch (row.kind) {
    case CornerRow::Switch:
        left -= kSwitchWidth;
        break;
    case CornerRow::Choices:
        // Any slot would do here, since x does not depend on it.
        left = buttonSpot(row, 0, 0).x - kChoiceWidth / 2;
        break;
    case CornerRow::Cycle:
        left -= kCycleWidth;
        break;
    case CornerRow::FreshStart:
        left -= kResetWidth;
        break;
    }
    return left - kCaptionGap - ParentsCorner::kCaptionX;
}

// The row's detail line for its value (a Cycle row may say more about the value it shows).
std::string detailFor(const CornerRow& row, int value) {
    if (row.detailOf)
        if (std::string detail = row.detailOf(value); !detail.empty())
            return detail;
    return row.detail;
}

} // namespace

// Returns null when there is no running scene, when a corner is already open, or when init()
// fails. The scene owns the corner from then on, and the returned pointer is just borrowed.
ParentsCorner* ParentsCorner::open(std::function<void()> onClose) {
    Scene* scene = director().getRunningScene();
    if (!scene || current())
        return nullptr;
    auto corner = std::make_unique<ParentsCorner>(std::move(onClose));
    if (!corner->init())
        return nullptr;
    return scene->addChild(std::move(corner), kCornerZ);
}

// Asks the scene each time instead of keeping a pointer, so nothing is left dangling once the
// corner is removed.
ParentsCorner* ParentsCorner::current() {
    Scene* scene = director().getRunningScene();
    return scene ? scene->layer<ParentsCorner>() : nullptr;
}

// A negative choice counts as the first one, and an unknown key gives {-1, -1}.
Vec2 ParentsCorner::controlSpot(const std::string& key, int choice) {
    const CornerRow* row = cornerRow(key);
    return row ? buttonSpot(*row, slotOf(*row), static_cast<size_t>(std::max(choice, 0)))
               : Vec2{-1, -1};
}

int ParentsCorner::pageOf(const std::string& key) {
    const CornerRow* row = cornerRow(key);
    return row ? row->page : -1;
}

// Settles what a row shows whatever the store holds. Any nonzero number turns a switch on. For
// other rows a value that is not on offer falls back to the default: with choices 1, 2 and 3 and
// default 2, a stored 7 reads as 2. The store itself is left as it was.
int ParentsCorner::valueOf(const CornerRow& row) {
    const int stored = settings().getInteger(row.key, row.byDefault);
    if (row.kind == CornerRow::Switch)
        return stored != 0 ? 1 : 0;
    const bool offered = std::any_of(row.choices.begin(), row.choices.end(),
                                     [stored](const CornerChoice& c) { return c.value == stored; });
    return offered ? stored : row.byDefault;
}

bool ParentsCorner::init() {
    enableTouches(true);
    enableBackKey(true);

    auto picture = [this](const std::string& name, Vec2 at, int z = 2) {
        Sprite* s = addChild(Sprite::create(name), z);
        s->setPosition(at);
        return s;
    };

    shade = picture("e_overlay_black.png", points::kScreenCentre, 0);
    shade->setOpacity(200);
    panel = picture("c_parents_panel.png", points::kScreenCentre, 1);
    closeButton = picture("c_parents_close.png", kCloseSpot);
    for (int i = 0; i < kCornerPages; ++i) {
        tabs[static_cast<size_t>(i)] = picture("c_tab.png", kTabSpots[static_cast<size_t>(i)]);
        Label* name = addChild(Label::create("", kFont, kCaptionSize), 3);
        name->setTextColor(kInk);
        name->setPosition(kTabSpots[static_cast<size_t>(i)] + Vec2{0, 2});
        tabNames[static_cast<size_t>(i)] = name;
    }

    for (const CornerRow& row : cornerRows())
        addRow(row, slotOf(row));

    picture("c_parents_privacy.png", kPrivacySpot);
    // A little smaller than the captions: the whole sentence fits on the panel's one line.
    privacy = addChild(Label::create("", kFont, 20), 3);
    privacy->setTextColor(kInk);
    privacy->setAnchorPoint({0, 0.5f});
    privacy->setPosition(kPrivacySpot + Vec2{40, 0});

    // These two come after everything is built, because they write to every tab, row and the
    // privacy label, which have no words until now.
    showWords();
    showPage(0);
    trace().record("parents", {{"op", std::string("open")}});
    return true;
}

// Builds one row under a group node of its own, so that showPage() can hide it as a whole. The
// view keeps plain pointers to nodes the group owns and to the table's row, which must therefore
// outlive the corner.
void ParentsCorner::addRow(const CornerRow& row, int slot) {
    RowView view;
    view.row = &row;
    view.group = addChild(Node::create(), 2);
    const float y = rowY(slot);
    auto put = [&view](std::unique_ptr<Sprite> s, Vec2 at) {
        Sprite* raw = view.group->addChild(std::move(s));
        raw->setPosition(at);
        return raw;
    };
    auto line = [&view](const std::string& text, float size, Color4B ink, Vec2 at) {
        Label* l = view.group->addChild(Label::create(text, kFont, size), 1);
        l->setTextColor(ink);
        l->setAnchorPoint({0, 0.5f});
        l->setPosition(at);
        return l;
    };
    // The words on a button, which showRow writes.
    auto nameOn = [&view](Vec2 at, float size) {
        Label* name = view.group->addChild(Label::create("", kFont, size), 1);
        name->setTextColor(kInk);
        name->setPosition(at + Vec2{0, 2});
        view.names.push_back(name);
    };

    put(Sprite::create(row.icon), {kIconX, y});
    // The fixed detail text decides whether there is a second line at all: a row with detailOf but
    // an empty detail gets no label to show it in.
    const bool twoLines = !row.detail.empty();
    view.caption = line("", kCaptionSize, kInk, {kCaptionX, twoLines ? y + 11 : y});
    if (twoLines)
        view.detail = line("", kDetailSize, kSoftInk, {kCaptionX, y - 14});

    switch (row.kind) {
    case CornerRow::Switch:
        view.buttons.push_back(put(Sprite::create("c_switch_off.png"), buttonSpot(row, slot, 0)));
        break;
    case CornerRow::Choices: {
        const float pitch = choicePitch(row.choices.size());
        // Leaves 8 between neighbours: a pitch of 98 gives 90 / 120 = 0.75, so a button 120 wide
        // shrinks to 90. Just the width shrinks, and a single choice, with pitch 0, keeps its full
        // size.
        const float scale = pitch > 0 ? std::min(1.0f, (pitch - 8) / kChoiceWidth) : 1.0f;
        for (size_t i = 0; i < row.choices.size(); ++i) {
            const Vec2 at = buttonSpot(row, slot, i);
            Sprite* button = put(Sprite::create("c_choice.png"), at);
            button->setScale(scale, 1.0f);
            view.buttons.push_back(button);
            nameOn(at, kCaptionSize * std::min(1.0f, scale));
        }
        break;
    }
    case CornerRow::Cycle: {
        const Vec2 at = buttonSpot(row, slot, 0);
        view.buttons.push_back(put(Sprite::create("c_cycle.png"), at));
        nameOn(at, kCaptionSize);
        break;
    }
    case CornerRow::FreshStart: {
        const Vec2 at = buttonSpot(row, slot, 0);
        // Both buttons share one spot and take turns being visible. The hold button stays out of
        // view.buttons, so a tap on it does not reach press(); onTouchBegan() looks for it
        // instead.
        resetButton = put(Sprite::create("c_btn_reset.png"), at);
        holdButton = put(Sprite::create("c_btn_hold.png"), at);
        holdButton->setVisible(false);
        holdFill = view.group->addChild(Sprite::create("c_hold_fill.png"), 1);
        // Anchored at its left end and placed on the button's left edge, so scaling its width
        // fills the button from left to right.
        holdFill->setAnchorPoint({0, 0.5f});
        holdFill->setPosition(at - Vec2{holdButton->getContentSize().width / 2, 0});
        holdFill->setVisible(false);
        view.buttons.push_back(resetButton);
        resetCaption = view.caption;
        resetDetail = view.detail;
        break;
    }
    }
    rows.push_back(view);
    // Puts the stored value in place of the plain pictures the row was built with. It needs the
    // buttons and names to be there already.
    showRow(rows.back());
}

// Brings a row's control in line with its stored value. The words on choice buttons are left to
// showWords(), and a fresh start row has no value to show.
void ParentsCorner::showRow(const RowView& view) {
    const CornerRow& row = *view.row;
    if (row.kind == CornerRow::Cycle) {
        const int value = valueOf(row);
        view.names[0]->setString(row.nameOf ? row.nameOf(value) : std::to_string(value));
        view.names[0]->fitWidth(kCycleWidth - 2 * kButtonMargin);
        // The detail may depend on the value, so it changes along with it.
        if (view.detail) {
            view.detail->setString(tr(detailFor(row, value)));
            view.detail->fitWidth(captionRoom(row));
        }
    } else if (row.kind == CornerRow::Switch) {
        swap(view.buttons[0], valueOf(row) ? "c_switch_on.png" : "c_switch_off.png");
    } else if (row.kind == CornerRow::Choices) {
        const int value = valueOf(row);
        for (size_t i = 0; i < row.choices.size(); ++i)
            swap(view.buttons[i],
                 row.choices[i].value == value ? "c_choice_on.png" : "c_choice.png");
    }
}

void ParentsCorner::showWords() {
    for (size_t i = 0; i < tabNames.size(); ++i) {
        tabNames[i]->setString(tr(cornerPageNames()[i]));
        tabNames[i]->fitWidth(kTabWidth - 2 * kButtonMargin);
    }
    for (const RowView& view : rows) {
        const CornerRow& row = *view.row;
        const bool askingReset = row.kind == CornerRow::FreshStart && resetAsked;
        view.caption->setString(tr(askingReset ? kResetSecond : row.caption));
        view.caption->fitWidth(captionRoom(row));
        if (view.detail) {
            // While the question is being asked, the failure message gives way to the row's usual
            // detail.
            const bool failedReset =
                row.kind == CornerRow::FreshStart && resetFailed && !resetAsked;
            view.detail->setString(tr(failedReset ? kResetFailed : detailFor(row, valueOf(row))));
            view.detail->fitWidth(captionRoom(row));
        }
        if (row.kind == CornerRow::Choices) {
            // Measured on the button as scaled: 120 at 0.75 is 90, less a margin of 10 on each
            // side, which leaves 70 for the words.
            const float width =
                view.buttons[0]->getContentSize().width * view.buttons[0]->getScaleX() -
                2 * kButtonMargin;
            for (size_t i = 0; i < view.names.size(); ++i) {
                view.names[i]->setString(tr(row.choices[i].caption));
                view.names[i]->fitWidth(width);
            }
        }
        showRow(view);
    }
    privacy->setString(tr(kPrivacySentence));
    privacy->fitWidth(kControlsRight - privacy->getPosition().x);
}

// A page number out of range goes to the nearest page. The touch handlers read the page set here
// to leave hidden rows alone.
void ParentsCorner::showPage(int which) {
    page = std::clamp(which, 0, kCornerPages - 1);
    for (size_t i = 0; i < tabs.size(); ++i)
        swap(tabs[i], static_cast<int>(i) == page ? "c_tab_on.png" : "c_tab.png");
    for (const RowView& view : rows)
        view.group->setVisible(view.row->page == page);
}

bool ParentsCorner::onTouchBegan(const Touch& touch) {
    if (holdButton && holdButton->isVisible() && pageOf("") == page &&
        holdButton->getBoundingBox().containsPoint(touch.location))
        startHold();
    return true; // every touch is the corner's while it is open
}

// Sliding off gives the hold up for good: coming back with the same finger does not resume it, and
// a new touch starts from nothing.
void ParentsCorner::onTouchMoved(const Touch& touch) {
    if (holding && !holdButton->getBoundingBox().containsPoint(touch.location))
        stopHold();
}

void ParentsCorner::onTouchEnded(const Touch& touch) {
    if (holding) {
        stopHold(); // let go too soon
        return;
    }
    // After a failed fresh start the first button is back under the finger that is still down, so
    // without this its lift would count as a tap and ask again.
    if (heldThrough_) {
        heldThrough_ = false; // the finger that held the fresh start lifts: no tap
        return;
    }
    if (touch.cancelled)
        return; // ended by going away: no button was pressed
    if (hit(closeButton, touch)) {
        click();
        // Closing takes the corner out of the scene that owns it, so nothing of it may be used
        // after this.
        close();
        return;
    }
    for (size_t i = 0; i < tabs.size(); ++i)
        if (hit(tabs[i], touch)) {
            click();
            // Turning the page withdraws the question, so it is not still waiting when the
            // grown-up comes back.
            askReset(false);
            showPage(static_cast<int>(i));
            return;
        }
    for (const RowView& view : rows) {
        // showPage() hides a row's group and not its buttons, so rows of other pages are ruled out
        // by their page number.
        if (view.row->page != page)
            continue;
        for (size_t i = 0; i < view.buttons.size(); ++i)
            if (hit(view.buttons[i], touch)) {
                click();
                press(view, i);
                return;
            }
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

void ParentsCorner::press(const RowView& view, size_t button) {
    const CornerRow& row = *view.row;
    int value = 0;
    switch (row.kind) {
    case CornerRow::FreshStart:
        askReset(true);
        return;
    case CornerRow::Switch:
        value = valueOf(row) ? 0 : 1;
        break;
    case CornerRow::Choices:
        value = row.choices[button].value;
        break;
    case CornerRow::Cycle: {
        const int now = valueOf(row);
        auto it = std::find_if(row.choices.begin(), row.choices.end(),
                               [now](const CornerChoice& c) { return c.value == now; });
        // Steps to the next choice and wraps round: with 1, 2 and 3, a 2 becomes 3 and a 3 becomes
        // 1. A current value missing from the list also leads to the first. The list must not be
        // empty.
        value = (it == row.choices.end() || it + 1 == row.choices.end()) ? row.choices.front().value
                                                                         : (it + 1)->value;
        break;
    }
    }
    // Stored before the hook runs, so a hook that reads the setting finds the new value. The words
    // are rewritten after the hook, once it has had the chance to change the language.
    settings().setInteger(row.key, value);
    showRow(view);
    if (row.changed)
        row.changed(value);
    // A new language rewrites every word.
    showWords();
}

// Swaps the two fresh start buttons and their texts, and does nothing if no such row was built.
// The detail turns to the warning colour while the question stands, and also afterwards if an
// earlier attempt failed.
void ParentsCorner::askReset(bool asked) {
    if (!resetButton)
        return;
    resetAsked = asked;
    resetButton->setVisible(!asked);
    holdButton->setVisible(asked);
    resetCaption->setString(tr(asked ? kResetSecond : cornerRow("")->caption));
    resetCaption->fitWidth(captionRoom(*cornerRow("")));
    if (resetDetail) {
        const bool failed = resetFailed && !asked;
        resetDetail->setString(tr(failed ? kResetFailed : cornerRow("")->detail));
        resetDetail->fitWidth(captionRoom(*cornerRow("")));
        resetDetail->setTextColor(asked || failed ? kWarning : kSoftInk);
    }
}

void ParentsCorner::startHold() {
    holding = true;
    holdFill->setVisible(true);
    // Each hold starts from an empty fill, whatever width the last one reached.
    holdFill->setScale(0.0f, 1.0f);
    holdFill->runAction(act::sequence(act::scaleTo(kHoldSeconds, 1.0f, 1.0f), act::call([this] {
                                          // Cleared before the attempt, so the lift that follows
                                          // is not taken for letting go too soon. When
                                          // startAfresh() reports success nothing more is touched
                                          // here, since close() may already have run.
                                          holding = false;
                                          holdFill->setVisible(false);
                                          // A fresh start that could not be done (a full
                                          // disk) erased nothing: the corner stays, saying so.
                                          if (!startAfresh([this] { close(); })) {
                                              heldThrough_ = true;
                                              resetFailed = true;
                                              askReset(false);
                                          }
                                      })));
}

void ParentsCorner::stopHold() {
    holding = false;
    // The fresh start is the last step of the fill's action sequence, so stopping the actions is
    // what calls it off.
    holdFill->stopAllActions();
    holdFill->setVisible(false);
}

// Can be reached from the close button, the back key and the fresh start; closed_ makes any call
// after the first do nothing.
void ParentsCorner::close() {
    if (closed_)
        return;
    closed_ = true;
    trace().record("parents", {{"op", std::string("close")}});
    // Moved into a local first, because removal may destroy the corner and its members. The
    // callback runs last and so finds the corner already gone from the scene.
    std::function<void()> onClose = std::move(onClose_);
    removeFromParent();
    if (onClose)
        onClose();
}
