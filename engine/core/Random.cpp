/*
 * Each of the two draws empties its own queue of scripted values before turning to its own
 * generator, so a scripted draw leaves the generator's sequence where it was.
 */
#include "engine/core/Random.h"

namespace engine {

Random::Random() : selfSeeded_(std::random_device{}()) {}

int Random::standard() {
    if (!scriptedStandard_.empty()) {
        int v = scriptedStandard_.front();
        scriptedStandard_.pop_front();
        return v;
    }
    return static_cast<int>(standard_() & 0x7fffffff);
}

int Random::selfSeeded() {
    if (!scriptedSelfSeeded_.empty()) {
        int v = scriptedSelfSeeded_.front();
        scriptedSelfSeeded_.pop_front();
        return v;
    }
    // The generator fills all 32 bits; clearing the top one keeps the int non-negative, so
    // 0x80000005 comes out as 5.
    return static_cast<int>(selfSeeded_() & 0x7fffffff);
}

void Random::seedSelfSeeded(uint32_t seed) {
    selfSeeded_.seed(seed);
}

void Random::scriptStandard(std::initializer_list<int> draws) {
    scriptedStandard_.insert(scriptedStandard_.end(), draws);
}

void Random::scriptSelfSeeded(std::initializer_list<int> draws) {
    scriptedSelfSeeded_.insert(scriptedSelfSeeded_.end(), draws);
}

} // namespace engine
