#include "engine/platform/picture_bytes.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <limits>

namespace engine {
namespace {

std::uint32_t big_endian(std::string_view bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

// The size the header claims, read before anything is decoded, so a few bytes that claim a
// picture of a billion pixels are refused without the memory for them being asked.
std::optional<PictureInfo> claimed_size(std::string_view bytes) {
    static constexpr std::string_view kPng = "\x89PNG\r\n\x1a\n";
    if (bytes.substr(0, kPng.size()) == kPng) {
        if (bytes.size() < 24 || bytes.substr(12, 4) != "IHDR") return std::nullopt;
        return PictureInfo{static_cast<int>(std::min<std::uint32_t>(big_endian(bytes, 16, 4), 1u << 30)),
                           static_cast<int>(std::min<std::uint32_t>(big_endian(bytes, 20, 4), 1u << 30))};
    }
    if (bytes.size() < 4 || static_cast<unsigned char>(bytes[0]) != 0xff || static_cast<unsigned char>(bytes[1]) != 0xd8)
        return std::nullopt;
    // JPEG: walk the segments to the frame header (SOF0 to SOF15, less DHT, JPG and DAC).
    std::size_t at = 2;
    while (at + 9 <= bytes.size()) {
        if (static_cast<unsigned char>(bytes[at]) != 0xff) return std::nullopt;
        const unsigned marker = static_cast<unsigned char>(bytes[at + 1]);
        if (marker == 0xff) {
            ++at;  // fill byte
            continue;
        }
        const std::uint32_t length = big_endian(bytes, at + 2, 2);
        if (marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc)
            return PictureInfo{static_cast<int>(big_endian(bytes, at + 7, 2)), static_cast<int>(big_endian(bytes, at + 5, 2))};
        if (length < 2) return std::nullopt;
        at += 2 + length;
    }
    return std::nullopt;
}

}  // namespace

std::optional<PictureInfo> read_picture_info(std::string_view bytes) {
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return std::nullopt;
    const auto claimed = claimed_size(bytes);
    if (!claimed || claimed->width <= 0 || claimed->height <= 0 || claimed->width > kMostPicturePixels ||
        claimed->height > kMostPicturePixels)
        return std::nullopt;
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!source) return std::nullopt;
    // Only the two formats the game fetches; SDL_image would otherwise take a dozen others.
    const char* type = IMG_isPNG(source) ? "PNG" : IMG_isJPG(source) ? "JPG" : nullptr;
    SDL_Surface* picture = type ? IMG_LoadTyped_RW(source, 0, type) : nullptr;
    SDL_RWclose(source);
    if (!picture) return std::nullopt;
    PictureInfo info{picture->w, picture->h};
    SDL_FreeSurface(picture);
    if (info.width <= 0 || info.height <= 0) return std::nullopt;
    return info;
}

}  // namespace engine
