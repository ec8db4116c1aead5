#pragma once
// Where a cross-promotion picture is kept in the data folder: one file per address, named from
// the address's last "/"-separated segment and a hash of the whole address. Whatever the address
// holds ("..", slashes, a query string, a thousand characters), the name is a plain file name of
// bounded length inside the cache folder.

#include <filesystem>
#include <string>
#include <string_view>

namespace game::cross_promo {

// The subfolder of the data folder that holds the pictures.
inline constexpr const char* kCacheFolder = "cross_promo";
// Characters kept of the address's last segment.
inline constexpr std::size_t kNameChars = 48;

// A hash of the whole address in 16 hex digits, then "-" and the last segment without its query
// or fragment, with every character outside [A-Za-z0-9._-] made "_", runs of dots made one, cut
// to its last kNameChars characters. Never empty, never "." or "..", no folder separator.
std::string cached_file_name(std::string_view address);

// `data_folder`/cross_promo/<cached_file_name>.
std::filesystem::path cached_file(const std::filesystem::path& data_folder, std::string_view address);

}  // namespace game::cross_promo
