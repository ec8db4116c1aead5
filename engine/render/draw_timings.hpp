#pragma once
// Where a frame's drawing time goes, by what is drawn: cheap steady-clock sums the render system
// keeps as it draws, for benchmarks and the curious. Reading them changes nothing drawn.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace engine {

enum class DrawKind : std::uint8_t {
    Background,  // what the background cameras draw, and the clears
    LevelArt,    // what stands still in front of the main camera (drawn live or from its cache)
    Sprites,
    Shapes,
    Particles,
    Text,
    Ui,       // the UI passes
    Present,  // handing the frame to the window
};
constexpr std::size_t kDrawKindCount = 8;

constexpr std::string_view draw_kind_name(DrawKind kind) {
    constexpr std::array<std::string_view, kDrawKindCount> kNames{"background", "level_art", "sprites", "shapes",
                                                                  "particles",  "text",      "ui",      "present"};
    return kNames[static_cast<std::size_t>(kind)];
}

struct DrawTimings {
    std::array<double, kDrawKindCount> seconds{};  // building and submitting each kind
    double frame_seconds = 0;                      // the whole of render() and present, summed
    std::uint64_t frames = 0;

    double& of(DrawKind kind) { return seconds[static_cast<std::size_t>(kind)]; }
    double of(DrawKind kind) const { return seconds[static_cast<std::size_t>(kind)]; }
};

}  // namespace engine
