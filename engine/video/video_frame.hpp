#pragma once
// One decoded picture of a video, ready for a texture.

#include <cstdint>
#include <vector>

namespace engine {

struct VideoFrame {
    int width = 0, height = 0;
    // Rows from the top, 4 bytes a pixel in the order r, g, b, a; width * 4 bytes a row.
    std::vector<std::uint8_t> rgba;
    double time = 0;  // seconds on the video's own clock, when it is to be shown
};

}  // namespace engine
