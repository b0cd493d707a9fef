#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace engine::sdl {

// A pretend interstitial network for the desktop. A pre-load makes its placement available
// after a short delay; showing consumes it and puts a card over the game for a moment (a
// click closes it sooner); showing a placement that is not loaded shows nothing. Time is the
// game clock, so headless runs behave the same every time.
class StandInAds {
public:
    static constexpr double kLoadSeconds = 0.5;
    static constexpr double kCardSeconds = 2.0;

    struct Card {
        std::string placement;
        double shownAt = 0;
    };

    explicit StandInAds(std::function<double()> clock) : clock_(std::move(clock)) {}

    void init() { initialised_ = true; }
    bool initialised() const { return initialised_; }
    void preload(const std::string& placement);
    bool available(const std::string& placement) const;
    void show(const std::string& placement);

    // The card on screen now, if any; it goes by itself after kCardSeconds.
    const std::optional<Card>& card();
    // A click while the card is up closes it; true when the click was the card's.
    bool click();

private:
    std::function<double()> clock_;
    bool initialised_ = false;
    std::map<std::string, double> readyAt_; // placement -> when its pre-load finishes
    std::optional<Card> card_;
};

} // namespace engine::sdl
