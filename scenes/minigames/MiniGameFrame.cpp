/*
 * Carries a mini-game from its countdown to its pay-out. init() lays out the parts and leaves two
 * clocks going: the countdown's actions, whose last callback sets running, and a one-second
 * schedule that counts only while running is set. When the seconds run out, timeUp() ends play,
 * pays the coins and pops in the panel, whose home and replay buttons lead through
 * handleFrameButton() to the next scene. The flags running, leaving and buttonGuard decide whether
 * ticks, awards, hints and presses still count.
 */
#include "scenes/minigames/MiniGameFrame.h"

#include "app/PrivateMessage.h"
#include "effects/Animations.h"
#include "effects/MyClass.h"
#include "engine/core/Actions.h"
#include "engine/core/Engine.h"
#include "scenes/minigames/miniSelection.h"
#include "state/KeyRanges.h"
#include "state/Keys.h"
#include "state/ParentSettings.h"
#include "state/Points.h"

#include <string>

using namespace engine;

namespace {

constexpr const char* kClick = "miniGame/mg_m_click.mp3";
constexpr const char* kCoinPicture = "miniGame/mg_c_coin.png";
constexpr int kTopZ = 55;

std::string countdownPicture(int n) {
    return "miniGame/mg_c_num_" + std::to_string(n) + ".png";
}

std::unique_ptr<Label> panelLabel() {
    auto label = Label::create("0", "f_Raleway_Bold.ttf", 80);
    label->setTextColor({255, 255, 255, 255});
    return label;
}

// The squeeze a panel button gives when pressed.
ActionPtr pressPulse() {
    return act::sequence(act::scaleTo(0.1, 0.8f, 0.95f), act::scaleTo(0.1, 1.0f, 1.0f));
}

} // namespace

MiniGameFrame::MiniGameFrame(const MiniGameRules& rules)
    : rules(rules), gentle(parents::gentleGames()) {}

int MiniGameFrame::random(int n) {
    return engine::random().standard() % n;
}

// The hooks are called from here because a constructor would not reach the game's overrides. Their
// order counts: the odd-tile game picks its theme in addBackground() and needs it in
// addAfterCountdown().
bool MiniGameFrame::init() {
    enableTouches();
    privateMessage("cacheSlot1");

    addTimeUpPanel();
    addTopHomeButton();
    addBackground();
    addHeader();
    addBehindTimeBar();
    addTimeBar();
    addGamePieces();
    // Only queues the countdown's actions, so addAfterCountdown() runs at once, before the first
    // number has grown in.
    startCountdown();
    addAfterCountdown();
    // Named before the hint hand's, so a thing both name keeps the game's own choice.
    KeyListener things;
    things.focusChoices = [this](std::vector<FocusChoice>& out) {
        if (running && !leaving)
            playChoices(out);
    };
    addKeyListener(std::move(things));
    HintHand::attach(*this, [this] { return nextStep(); });
    return true;
}

std::optional<HintStep> MiniGameFrame::nextStep() const {
    // && binds tighter than ||: the guard silences the hint only outside play, so a game that
    // holds buttonGuard as its own flag while running still gets its playStep().
    if (leaving || buttonGuard && !running)
        return std::nullopt;
    if (running)
        return playStep();
    // Time-up: once the panel has popped in.
    if (!panelIn())
        return std::nullopt;
    return HintStep::tap(HintHand::spotOf(panelReplayButton));
}

// Scale 1 alone would not do: the pop reaches 1.0 once before it dips to 0.8, so the actions must
// have ended too. In a gentle game secondsLeft stays at 60 and this stays false.
bool MiniGameFrame::panelIn() const {
    return secondsLeft == 0 && timeUpPanel->getNumberOfRunningActions() == 0 &&
           timeUpPanel->getScale() == 1.0f;
}

void MiniGameFrame::addTimeUpPanel() {
    timeUpPanel = addChild(Sprite::create("miniGame/mg_c_final.png"), 100);
    timeUpPanel->setPosition(points::kScreenCentre);
    timeUpPanel->setScale(0.0f);

    coinsLabel = timeUpPanel->addChild(panelLabel(), 11);
    coinsLabel->setPosition(points::kPanelCoins);
    countLabel = timeUpPanel->addChild(panelLabel(), 11);
    countLabel->setPosition(points::kPanelCount);

    auto button = [this](const char* picture, Vec2 at) {
        auto item = MenuItemImage::create(picture, picture,
                                          [this](MenuItemImage* s) { callButtonHandler(s); });
        item->setPosition(at);
        return item;
    };
    auto menu = Menu::create();
    panelHomeButton = menu->addItem(button("miniGame/mg_c_btn_home.png", points::kPanelHome));
    panelReplayButton = menu->addItem(button("miniGame/mg_c_btn_replay.png", points::kPanelReplay));
    panelMoreGamesButton =
        menu->addItem(button("miniGame/mg_c_btn_moregame.png", points::kPanelMoreGames));
    panelMoreGamesButton->setFocusable(false); // a link: a finger's only
    timeUpPanel->addChild(std::move(menu), 5);
}

void MiniGameFrame::addTopHomeButton() {
    auto item = MenuItemImage::create("miniGame/mg_c_btn_home.png", "miniGame/mg_c_btn_home_p.png",
                                      [this](MenuItemImage* s) { callButtonHandler(s); });
    item->setPosition(points::kTopRightButton);
    item->setScale(0.6f);
    auto menu = Menu::create();
    topHomeButton = menu->addItem(std::move(item));
    addChild(std::move(menu), 60);
}

void MiniGameFrame::addHeader() {
    headerBar = addChild(Sprite::create("miniGame/mg_c_menu.png"), kTopZ);
    headerBar->setPosition(points::kTopBar);

    flyingCoin = addChild(Sprite::create(kCoinPicture), kTopZ);
    flyingCoin->setPosition(points::kScreenCentre);
    flyingCoin->setVisible(false);

    headerCoin = addChild(Sprite::create(kCoinPicture), kTopZ);
    headerCoin->setPosition(points::kHeaderCoin);
    headerCoin->runAction(act::repeatForever(act::orbitCamera(0.35, 1, 0, 0, 90, 0, 0)));

    coinParticles = addChild(ParticleSystem::create("miniGame/p_coin.plist"), kTopZ);
    coinParticles->setPosition(points::kHeaderCoin);
    coinParticles->stopSystem();

    coinCounter = addChild(Label::create(std::to_string(gameCoins), "f_MarkerFelt.ttf", 45), kTopZ);
    coinCounter->setTextColor({0, 0, 0, 255});
    coinCounter->setPosition(points::kHeaderCoinCount);
}

void MiniGameFrame::addTimeBar() {
    timeBar = addChild(Sprite::create("miniGame/mg_c_timebar.png"), kTopZ);
    timeBar->setPosition(points::kTimeBar);

    // Anchored at its left end and growing from there, the fill empties towards the left.
    auto fill = ProgressTimer::create(Sprite::create("miniGame/mg_c_timer.png"));
    fill->setType(ProgressTimer::Type::Bar);
    fill->setAnchorPoint({0, 0});
    fill->setBarChangeRate({1, 0});
    fill->setMidpoint({0, 2});
    fill->setPosition(118, 35);
    timeBarFill = timeBar->addChild(std::move(fill), 1);
    timeBarFill->setPercentage(barPercent);
    timeBar->setVisible(!gentle);

    // Ticks start with the scene, not with play. The countdown takes 0.3 + 4 x 0.8 = 3.5 s, so the
    // tick at about 4 s is the first to count, roughly half a second into play.
    schedule([this](float dt) { timer(dt); }, 1.0f, "timer");
}

void MiniGameFrame::startCountdown() {
    countdownNumber = addChild(Sprite::create(countdownPicture(1)), kTopZ);
    countdownNumber->setPosition(points::kScreenCentre);
    countdownNumber->setScale(0.0f);

    // Each number grows in, stands 0.6 s and shrinks away: 0.8 s apiece after a 0.3 s wait.
    std::vector<ActionPtr> steps;
    steps.push_back(act::delay(0.3));
    for (int n = 0; n < 4; ++n) {
        steps.push_back(act::scaleTo(0.1, 1.0f));
        steps.push_back(act::delay(0.6));
        steps.push_back(act::scaleTo(0.1, 0.0f));
        steps.push_back(act::call([this] { countdownCallback(); }));
    }
    countdownNumber->runAction(act::sequence(std::move(steps)));
}

// countdownStep holds how many numbers are done. After numbers 1 to 3 the picture moves on to the
// next, unseen since the sprite stands at scale 0; after the fourth there is none to load and play
// begins.
void MiniGameFrame::countdownCallback() {
    countdownStep += 1;
    if (countdownStep == 4) {
        running = true;
        buttonGuard = false;
        return;
    }
    Animations::changetexture(countdownNumber, countdownPicture(countdownStep + 1));
}

void MiniGameFrame::timer(float) {
    if (!running || leaving || gentle)
        return;
    const int old = secondsLeft;
    secondsLeft = old - 1;
    if (secondsLeft == 0) {
        timeUp();
    } else if (old >= 2) {
        // The bar glides for the whole second until the next tick: the first one takes it from 100
        // to 98.34. After 59 such steps 100 - 59 x 1.66 = 2.06 percent is left, which timeUp()
        // sets to 0.
        barPercent = static_cast<float>(static_cast<double>(barPercent) - kBarStep);
        timeBarFill->runAction(act::progressTo(1.0, barPercent));
    }
    // Sounds for 10 down to 0. It stands after timeUp(), whose stopAllEffects() would otherwise
    // silence the last one.
    if (secondsLeft <= 10)
        audio().playEffect("miniGame/mg_m_time.mp3");
}

void MiniGameFrame::timeUp() {
    // Cleared first, so that coinAward() can add nothing more to a sum about to be paid.
    running = false;
    if (rules.clearGuardAtTimeUp)
        buttonGuard = false;
    onTimeUp();

    audio().stopAllEffects();
    // The last glide may still be running and would overwrite the 0 set next.
    timeBarFill->stopAllActions();
    timeBarFill->setPercentage(0);
    audio().playEffect("miniGame/mg_m_finish.mp3");

    const int count = timeUpCount();
    countLabel->setString(std::to_string(count));
    coinsLabel->setString(std::to_string(gameCoins));

    payWinnings();
    privateMessage("showSlot2");

    // In place 0.9 s after time-up. The last step must end at scale 1.0, or panelIn() would stay
    // false and the panel's buttons would not answer.
    timeUpPanel->runAction(act::sequence(act::delay(0.5), act::scaleTo(0.2, 1.0f),
                                         act::scaleTo(0.1, 0.8f), act::scaleTo(0.1, 1.0f)));
}

// Adds to the stored sum, taken as 0 when there is none. It runs from timeUp() in a game with a
// clock and from the top-right home button in a gentle one, so no game is paid by both.
void MiniGameFrame::payWinnings() {
    settings().setInteger(
        keys::kCoins,
        addWithinRange(keys::kCoins, settings().getInteger(keys::kCoins, 0), gameCoins));
}

void MiniGameFrame::coinAward() {
    coinAward(rules.coinStart.value_or(points::kScreenCentre));
}

void MiniGameFrame::coinAward(Vec2 start) {
    // The winnings went to "COINS" at time-up; a late award would show a coin never paid.
    if (!running)
        return;
    gameCoins += rules.coinsPerAward;
    flyingCoin->setPosition(start);
    MyClass::coins(flyingCoin, coinCounter, coinParticles, gameCoins);
}

void MiniGameFrame::handleFrameButton(MenuItemImage* sender) {
    if (buttonGuard)
        return;
    // The panel's buttons wait until it has popped in: a tap while it grows meets a moving,
    // half-drawn button.
    const bool onPanel =
        sender == panelHomeButton || sender == panelReplayButton || sender == panelMoreGamesButton;
    if (onPanel && !panelIn())
        return;
    // Set before the pulse starts, so a second tap on the panel during the pulse or the fade
    // starts no further scene change.
    buttonGuard = true;
    audio().stopAllEffects();
    audio().playEffect(kClick);

    if (sender == panelHomeButton) {
        sender->runAction(act::sequence(
            pressPulse(), act::call([this] { leaveFor(miniSelection::createScene()); })));
    } else if (sender == panelReplayButton) {
        sender->runAction(
            act::sequence(pressPulse(), act::call([this] { leaveFor(newGameScene()); })));
    } else if (sender == panelMoreGamesButton) {
        sender->runAction(pressPulse());
        privateMessage("moreGames");
        // This button changes no scene, so the guard is freed at once and the panel stays usable.
        buttonGuard = false;
    } else if (sender == topHomeButton) {
        leaving = true;
        // A gentle game never reaches time-up: leaving is when its winnings are paid.
        if (gentle)
            payWinnings();
        if (rules.cleanUpBeforeTopHome)
            cleanup();
        director().replaceScene(miniSelection::createScene(), Transition::fade(1.0));
    }
}

// Stops the layer's actions and schedules before the one-second fade, whatever
// cleanUpBeforeTopHome says; that rule concerns the top-right button alone.
void MiniGameFrame::leaveFor(std::unique_ptr<Scene> next) {
    cleanup();
    director().replaceScene(std::move(next), Transition::fade(1.0));
}
