#include "engine/platform/picture_bytes.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <limits>

namespace engine {

std::optional<PictureInfo> read_picture_info(std::string_view bytes) {
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return std::nullopt;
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
