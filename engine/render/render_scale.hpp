#pragma once
// The render scale: the world drawn into a smaller frame and stretched to the window, for
// machines that draw slowly; the interface is always drawn at the window's full size.

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>

namespace engine {

// The scales a player can pick, largest first.
constexpr std::array<float, 3> kRenderScales{1.0f, 0.75f, 0.5f};

// The allowed scale nearest to `scale` (anything not a number: 1).
inline float nearest_render_scale(float scale) {
    if (!std::isfinite(scale)) return kRenderScales[0];
    float best = kRenderScales[0];
    for (float allowed : kRenderScales)
        if (std::fabs(allowed - scale) < std::fabs(best - scale)) best = allowed;
    return best;
}

// "1", "0.75", "0.5" (and the same as percentages, "100%", "75%", "50%") to a scale; none for
// anything else.
inline std::optional<float> parse_render_scale(const std::string& text) {
    struct Spelling {
        const char* text;
        float scale;
    };
    static constexpr Spelling kSpellings[] = {{"1", 1.0f},     {"1.0", 1.0f},   {"100%", 1.0f}, {"0.75", 0.75f},
                                              {"75%", 0.75f},  {"0.5", 0.5f},   {"0.50", 0.5f}, {"50%", 0.5f}};
    for (const Spelling& spelling : kSpellings)
        if (text == spelling.text) return spelling.scale;
    return std::nullopt;
}

// The size of the world's frame for a window of `width` x `height` pixels at `scale`: at least
// one pixel each way.
inline std::array<int, 2> scaled_frame_size(int width, int height, float scale) {
    const auto side = [scale](int pixels) { return std::max(1, static_cast<int>(std::lround(pixels * scale))); };
    return {side(width), side(height)};
}

}  // namespace engine
