#pragma once
// The native pixel size of sprites and textures, from the renderer's atlases. Pictures size
// themselves by it; sprites use it to be made pixel-perfect.

#include <optional>
#include <string_view>

#include "engine/base/math.hpp"

namespace engine {

class SpriteSizeProvider {
public:
    virtual ~SpriteSizeProvider() = default;

    // Width and height in pixels of the named sprite or texture; none when it is unknown.
    virtual std::optional<Vec2> native_size(std::string_view name) const = 0;
};

}  // namespace engine
