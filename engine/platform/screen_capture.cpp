/*
 * Copies a renderer's pixels into memory as opaque RGBA, where they can be counted, compared or
 * written to a PNG. save_png goes through read_frame and takes a width of 0 as its sign of
 * failure. capture_png picks the route by display: a headless one captures during the call, a
 * windowed one is only handed a request.
 */
#include "engine/platform/screen_capture.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <unordered_set>

#include "engine/base/log.hpp"
#include "engine/platform/display.hpp"

namespace engine {

std::uint32_t FrameImage::pixel(int x, int y) const {
    // Nothing checks the range: x must be below width and y below height, neither negative. At
    // width 4, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
    const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 4;
    return (std::uint32_t{rgba[at]} << 16) | (std::uint32_t{rgba[at + 1]} << 8) | rgba[at + 2];
}

std::size_t FrameImage::distinct_colours() const {
    std::unordered_set<std::uint32_t> seen;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) seen.insert(pixel(x, y));
    return seen.size();
}

std::size_t FrameImage::count_different_from(std::uint32_t rgb) const {
    std::size_t count = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) count += pixel(x, y) != rgb;
    return count;
}

FrameImage read_frame(SDL_Renderer* renderer) {
    FrameImage image;
    if (!renderer || SDL_GetRendererOutputSize(renderer, &image.width, &image.height) != 0) return {};
    image.rgba.resize(static_cast<std::size_t>(image.width) * image.height * 4);
    // ABGR8888 is r, g, b, a in memory order on every byte order SDL supports here.
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), image.width * 4) != 0) {
        log::error("cannot read the frame back: ", SDL_GetError());
        // A fresh image, since this one already has its width and height set and would pass for a
        // frame.
        return {};
    }
    // The window surface has no alpha channel of its own: the frame is opaque.
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    return image;
}

FrameImage read_frame(const Display& display) { return read_frame(display.sdl_renderer()); }

bool save_png(SDL_Renderer* renderer, const std::filesystem::path& path) {
    FrameImage image = read_frame(renderer);
    if (image.width == 0) return false;
    // The surface borrows the pixels and does not copy them, so image must outlive it.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(image.rgba.data(), image.width, image.height, 32,
                                                              image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        log::error("cannot wrap the frame for saving: ", SDL_GetError());
        return false;
    }
    std::error_code ignored;
    // A folder that cannot be made is not reported here; the save below then fails and logs.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ignored);
    const bool saved = IMG_SavePNG(surface, path.string().c_str()) == 0;
    if (!saved) log::error("cannot write the screenshot ", path.string(), ": ", IMG_GetError());
    SDL_FreeSurface(surface);
    return saved;
}

bool capture_png(const std::filesystem::path& path) {
    Display* display = Display::current();
    if (!display) {
        log::error("no display to capture for ", path.string());
        return false;
    }
    if (display->headless()) return display->capture_png(path);
    display->request_capture(path);
    return true;
}

}  // namespace engine
