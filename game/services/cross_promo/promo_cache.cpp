/*
 * Turns a picture's address into a file name that is readable, bounded in length and the same in
 * each run. The hash tells apart addresses that share a last segment, and the cleaned segment
 * keeps the extension visible.
 */
#include "game/services/cross_promo/promo_cache.hpp"

#include <cstdint>

namespace game::cross_promo {
namespace {

// FNV-1a, 64 bits: stable across runs and builds, so a cached file is found again.
std::uint64_t address_hash(std::string_view text) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : text) {
        // Without the cast, a char above 127 could be negative and change the high bits, giving
        // another name where char is signed.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

bool kept(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
}

}  // namespace

std::string cached_file_name(std::string_view address) {
    std::string_view segment = address.substr(0, address.find_first_of("?#"));
    // An address ending in a slash leaves an empty segment, and the name is then the hash alone.
    if (const auto slash = segment.find_last_of("/\\"); slash != std::string_view::npos) segment = segment.substr(slash + 1);
    std::string tail;
    for (const char c : segment) {
        const char shown = kept(c) ? c : '_';
        if (shown == '.' && !tail.empty() && tail.back() == '.') continue;
        tail += shown;
    }
    if (tail.size() > kNameChars) tail.erase(0, tail.size() - kNameChars);  // keeps the extension
    static constexpr char kHex[] = "0123456789abcdef";
    std::string name(16, '0');
    std::uint64_t hash = address_hash(address);
    // Filled from the lowest four bits backwards, so leading zeros stay and the width is fixed at
    // 16.
    for (int i = 15; i >= 0; --i, hash >>= 4) name[static_cast<std::size_t>(i)] = kHex[hash & 0xf];
    if (!tail.empty()) name += "-" + tail;
    return name;
}

std::filesystem::path cached_file(const std::filesystem::path& data_folder, std::string_view address) {
    return data_folder / kCacheFolder / cached_file_name(address);
}

}  // namespace game::cross_promo
