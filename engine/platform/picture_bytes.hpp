#pragma once
// Whether bytes from outside (a download) are a picture the game can show: a PNG or a JPEG that
// decodes whole. Anything else (an error page, a truncated file, another format) is refused
// before it is kept on disk or handed to the renderer.

#include <optional>
#include <string_view>

namespace engine {

// The widest and tallest picture taken, in pixels; a header that claims more is refused before
// anything is decoded.
inline constexpr int kMostPicturePixels = 4096;

struct PictureInfo {
    int width = 0, height = 0;  // pixels
};

// The size of the PNG or JPEG in `bytes`; none when they are not one, do not decode, or are
// larger than kMostPicturePixels either way.
std::optional<PictureInfo> read_picture_info(std::string_view bytes);

}  // namespace engine
