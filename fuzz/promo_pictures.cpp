// What the cross-promotion panel takes from the web: a picture's bytes (any server's answer) and
// the picture's address (from the remote configuration). A picture is refused or read to a size
// within the limits, the same every time; an address always names one plain file of bounded
// length inside the pictures' folder.

#include <filesystem>
#include <string>

#include "engine/platform/picture_bytes.hpp"
#include "fuzz/fuzz_support.hpp"
#include "game/services/cross_promo/promo_cache.hpp"
#include "tests/support/picture_files.hpp"

void fuzz::prepare(Preparation& preparation) {
    preparation.add_seed("png-icon", "P" + tw_test_support::png_of(4, 4, 0xff0000));
    preparation.add_seed("png-banner", "P" + tw_test_support::png_of(90, 15, 0x0080ff));
    preparation.add_seed("jpeg", "P" + tw_test_support::small_jpeg());
    int n = 0;
    for (const char* address : {"https://maker.example/promo/icon.png", "https://maker.example/b.jpg?v=3#x",
                                "http://maker.example/../../x.png", "https://maker.example/a/b/"})
        preparation.add_seed("address-" + std::to_string(n++), std::string("A") + address);
    for (const char* word : {"IHDR", "IDAT", "IEND", "\x89PNG\r\n\x1a\n", "\xff\xd8\xff", "\xff\xc0", "..", "/", "?", "#", "%2e"})
        preparation.add_word(word);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(fuzz::as_text(data, size));
    if (input.empty()) return 0;
    const std::string rest = input.substr(1);
    if (input.front() == 'A') {
        const std::string name = game::cross_promo::cached_file_name(rest);
        if (name.empty() || name.find_first_of("/\\") != std::string::npos || name.find("..") != std::string::npos ||
            name.front() == '.' || name.size() > 17 + game::cross_promo::kNameChars)
            fuzz::broken("a cached picture's name is not a plain bounded file name");
        const std::filesystem::path folder = "/data";
        if (game::cross_promo::cached_file(folder, rest).parent_path() != folder / game::cross_promo::kCacheFolder)
            fuzz::broken("a cached picture lands outside its folder");
        if (game::cross_promo::cached_file_name(rest) != name) fuzz::broken("one address, two names");
        return 0;
    }
    if (const auto picture = engine::read_picture_info(rest)) {
        if (picture->width <= 0 || picture->height <= 0 || picture->width > engine::kMostPicturePixels ||
            picture->height > engine::kMostPicturePixels)
            fuzz::broken("a picture taken has a size outside the limits");
        const auto again = engine::read_picture_info(rest);
        if (!again || again->width != picture->width || again->height != picture->height)
            fuzz::broken("a picture read twice gives two answers");
    }
    return 0;
}
