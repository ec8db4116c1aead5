#pragma once
// Sets of the 32 object layers, as bits: what a camera draws, what a query or a collision sees.

#include <cstdint>

namespace engine {

using LayerMask = std::uint32_t;

constexpr LayerMask kAllLayers = ~LayerMask{0};

// The mask of one layer; 0 for a layer outside 0..31.
constexpr LayerMask layer_bit(int layer) { return layer >= 0 && layer < 32 ? LayerMask{1} << layer : 0; }

}  // namespace engine
