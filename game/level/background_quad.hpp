#pragma once
// A background tile (Background/Quad): the run takes these from the pool and scatters them over
// the level's box on the background layers. Each time a tile is handed out it takes a new look,
// picked with the world's random: one of its sprites, one of its tints, a size and a facing, so
// a sky of recycled tiles never repeats itself.

#include <vector>

#include "engine/assets/asset_name.hpp"
#include "engine/base/math.hpp"
#include "engine/core/component.hpp"

namespace engine {
class SpriteRenderer;
}

namespace game {

class BackgroundQuad : public engine::Component {
public:
    std::vector<engine::SpriteRef> sprites;  // the looks to pick from; empty: keep the renderer's
    std::vector<engine::Color> tints;        // multiplied over the art; empty: untinted
    // Times the renderer's authored size (set one: a renderer sized [0, 0] draws its art's own
    // size at any scale), picked evenly between the two.
    float min_scale = 1;
    float max_scale = 1;
    bool random_flip = true;                  // face left or right at random

    void Awake() override;
    // A new look, each time the tile is shown (the pool's reuse shows it again).
    void OnEnable() override;

private:
    engine::SpriteRenderer* renderer_ = nullptr;
    engine::Vec2 authored_size_{};
};

}  // namespace game
