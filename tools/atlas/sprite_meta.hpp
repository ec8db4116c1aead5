#pragma once
// What the atlas needs to know about a sprite besides its pixels, read from attributes of the
// root <svg> element of its source:
//   width="96" height="96"        native size in pixels (the size it is drawn at, at 1x)
//   data-pivot="0.5 1"            pivot as fractions of the size, from the top-left corner
//   data-slice="28 28 28 28"      9-slice borders in native pixels: left top right bottom

#include <array>
#include <string>
#include <string_view>

namespace atlas_tool {

struct SpriteMeta {
    float native_width = 0, native_height = 0;
    std::array<float, 2> pivot{0.5f, 0.5f};
    std::array<float, 4> slice{0, 0, 0, 0};  // left, top, right, bottom
};

// Reads the root element's attributes. Throws std::runtime_error naming `source_name` when the
// root element or its width/height is missing, or a data- attribute has the wrong count.
SpriteMeta parse_sprite_meta(std::string_view svg_text, std::string_view source_name);

}  // namespace atlas_tool
