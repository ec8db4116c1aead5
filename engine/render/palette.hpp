#pragma once
// The palette of docs/style.md, for art drawn from code (galleries, shapes of simple props).

#include "engine/base/math.hpp"

namespace engine::palette {

constexpr Color kInk{0.165f, 0.133f, 0.220f, 1};
constexpr Color kCream{1.0f, 0.945f, 0.839f, 1};
constexpr Color kYellow{1.0f, 0.824f, 0.247f, 1};
constexpr Color kCoral{0.937f, 0.278f, 0.435f, 1};
constexpr Color kTeal{0.180f, 0.769f, 0.714f, 1};
constexpr Color kPurple{0.557f, 0.424f, 0.812f, 1};
constexpr Color kWood{0.788f, 0.541f, 0.294f, 1};
constexpr Color kSky{0.31f, 0.66f, 0.88f, 1};
constexpr Color kPaper{1.0f, 0.973f, 0.925f, 1};
constexpr Color kLip{0.910f, 0.812f, 0.627f, 1};
constexpr Color kOrange{0.969f, 0.549f, 0.227f, 1};
constexpr Color kGrass{0.482f, 0.788f, 0.314f, 1};
constexpr Color kSteel{0.655f, 0.694f, 0.761f, 1};
constexpr Color kNight{0.231f, 0.200f, 0.314f, 1};

}  // namespace engine::palette
