/*
 * Simulates ad loading and display with clock comparisons alone: no timer runs, and state changes
 * only when a method is called.
 */
#include "engine/sdl/StandInAds.h"

namespace engine::sdl {

void StandInAds::preload(const std::string& placement) {
    // A second request while one is on its way (or done) changes nothing.
    readyAt_.emplace(placement, clock_() + kLoadSeconds);
}

bool StandInAds::available(const std::string& placement) const {
    auto it = readyAt_.find(placement);
    // The small tolerance absorbs rounding in a clock built up from frame steps.
    return it != readyAt_.end() && clock_() >= it->second - 1e-9;
}

void StandInAds::show(const std::string& placement) {
    if (!available(placement))
        return;
    readyAt_.erase(placement);
    card_ = Card{placement, clock_()};
}

const std::optional<StandInAds::Card>& StandInAds::card() {
    if (card_ && clock_() >= card_->shownAt + kCardSeconds - 1e-9)
        card_.reset();
    return card_;
}

bool StandInAds::click() {
    // Asking through card() drops an expired card first, so it cannot claim the click.
    if (!card())
        return false;
    card_.reset();
    return true;
}

} // namespace engine::sdl
