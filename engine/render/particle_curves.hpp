#pragma once
// Values a particle system picks or follows: random ranges, colour gradients and curves over a
// particle's life (t from 0 at birth to 1 at death).

#include <vector>

#include "engine/base/math.hpp"
#include "engine/core/random.hpp"

namespace engine {

struct FloatRange {
    float min = 0, max = 0;
    constexpr FloatRange() = default;
    constexpr FloatRange(float value) : min(value), max(value) {}
    constexpr FloatRange(float low, float high) : min(low), max(high) {}
    float pick(Random& random) const { return min == max ? min : random.range(min, max); }
};

struct ColourKey {
    float time = 0;  // 0..1
    Color colour;
};

// Colours between keys blend linearly; before the first and after the last they hold. No keys:
// white (no change).
struct ColourGradient {
    std::vector<ColourKey> keys;
    Color evaluate(float t) const;
    static ColourGradient fade(Color from, Color to) { return {{{0, from}, {1, to}}}; }
};

struct CurveKey {
    float time = 0;  // 0..1
    float value = 1;
};

// Linear between keys, held outside them. No keys: 1.
struct Curve {
    std::vector<CurveKey> keys;
    float evaluate(float t) const;
    static Curve line(float from, float to) { return {{{0, from}, {1, to}}}; }
};

inline Color operator*(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace engine
