#pragma once
// Reading drawn frames back: to memory (tests look at the pixels) and to PNG files (screenshots
// on request, headless runs included).

#include <cstdint>
#include <filesystem>
#include <vector>

struct SDL_Renderer;

namespace engine {

class Display;

// A frame's pixels, rows from the top, 4 bytes a pixel in the order r, g, b, a (a is 255).
struct FrameImage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;

    std::uint32_t pixel(int x, int y) const;  // 0xRRGGBB
    std::size_t distinct_colours() const;
    // Pixels whose colour differs from `rgb` (0xRRGGBB).
    std::size_t count_different_from(std::uint32_t rgb) const;
};

// What the renderer's target holds now. Empty (0 x 0) when it cannot be read.
FrameImage read_frame(SDL_Renderer* renderer);
FrameImage read_frame(const Display& display);

// Writes the renderer's target to a PNG file; false, with the reason logged, on failure.
bool save_png(SDL_Renderer* renderer, const std::filesystem::path& path);

// Writes the current display's frame to `path` (see Display::current). Headless: at once, what
// was drawn last, true when written. In a window: at the next present, true when requested.
bool capture_png(const std::filesystem::path& path);

}  // namespace engine
