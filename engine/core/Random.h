#pragma once

#include <cstdint>
#include <deque>
#include <random>

namespace engine {

// The game's two sources of pseudo-random numbers. The standard one is never seeded by the
// game (every run draws the same sequence); the second seeds itself from the machine unless
// a seed is given. Tests queue scripted draws, which come out before the generator's own.
class Random {
public:
    Random();

    int standard();   // non-negative
    int selfSeeded(); // non-negative
    void seedSelfSeeded(uint32_t seed);

    void scriptStandard(std::initializer_list<int> draws);
    void scriptSelfSeeded(std::initializer_list<int> draws);

private:
    std::minstd_rand standard_;
    std::mt19937 selfSeeded_;
    std::deque<int> scriptedStandard_;
    std::deque<int> scriptedSelfSeeded_;
};

} // namespace engine
