#pragma once
// Layers the cameras sort objects by (GameObject::layer, 0..31), and masks of them.

#include <cstdint>

#include "engine/core/layer_mask.hpp"

namespace engine {

constexpr int kDefaultLayer = 0;
constexpr int kUiLayer = 5;
constexpr int kBackgroundLayer = 30;     // near background tiles, seen by a perspective camera
constexpr int kFarBackgroundLayer = 31;  // far background tiles (sky, far hills)

constexpr LayerMask kEverything = kAllLayers;
// What the main camera draws: everything but the background layers and the UI.
constexpr LayerMask kPlayfieldLayers =
    kEverything & ~layer_bit(kBackgroundLayer) & ~layer_bit(kFarBackgroundLayer) & ~layer_bit(kUiLayer);

}  // namespace engine
