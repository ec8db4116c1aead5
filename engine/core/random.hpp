#pragma once
// The one random source of all game randomness. Seeded with --seed N for reproducible runs,
// otherwise from the clock. Mapping from raw bits is our own, so a seed gives the same run with
// every standard library.

#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    explicit Random(std::uint32_t seed = 1) { reseed(seed); }
    void reseed(std::uint32_t seed) {
        seed_ = seed;
        engine_.seed(seed);
    }
    std::uint32_t seed() const { return seed_; }

    // A whole number from `min` to `max`, both ends included (min > max: swapped).
    int whole(int min, int max);
    // A real number from `min` to `max`, both ends possible.
    float range(float min, float max);
    // A real number from 0 to 1.
    float value();
    // True with the given probability (0..1).
    bool chance(float probability) { return value() < probability; }

    std::uint32_t bits() { return static_cast<std::uint32_t>(engine_()); }

    // A seed from the clock, for runs without --seed.
    static std::uint32_t clock_seed();

private:
    std::mt19937 engine_;
    std::uint32_t seed_ = 1;
};

}  // namespace engine
