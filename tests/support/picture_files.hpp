/*
 * Builds complete image files as bytes in a std::string, where zero bytes are ordinary content.
 * For a PNG, the pixel rows are laid out first, then wrapped in a zlib stream, and each part is
 * framed as a chunk with its length and checksum. The JPEG is a fixed byte array copied out whole.
 * No call changes shared state, so calls can come in any order.
 */
#pragma once
// Pictures made in memory for tests: PNGs of any size and one colour (stored, uncompressed
// deflate, so no library is needed to make them) and a small JPEG.

#include <algorithm>
#include <cstdint>
#include <string>

namespace tw_test_support {

namespace picture_detail {

inline std::uint32_t crc32(const std::string& bytes) {
    std::uint32_t crc = 0xffffffffu;
    for (const unsigned char c : bytes) {
        crc ^= c;
        // The subtraction gives an all-ones mask when the low bit is set and zero otherwise, so
        // the polynomial is applied without a branch.
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Most significant byte first, as PNG wants: 1280 (0x500) becomes 00 00 05 00.
inline void put32(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xff);
}

// The length counts only the data, while the checksum covers the type as well. `type` must have at
// least four characters.
inline void chunk(std::string& out, const char* type, const std::string& data) {
    put32(out, static_cast<std::uint32_t>(data.size()));
    const std::string typed = std::string(type, 4) + data;
    out += typed;
    put32(out, crc32(typed));
}

}  // namespace picture_detail

// A width × height PNG, every pixel `rgb` (0xRRGGBB).
inline std::string png_of(int width, int height, std::uint32_t rgb) {
    using namespace picture_detail;
    // Each row takes 1 + 3 × width bytes, so a 2 × 2 picture gives 14.
    std::string raw;
    for (int y = 0; y < height; ++y) {
        raw += '\0';  // no filter
        for (int x = 0; x < width; ++x) {
            raw += static_cast<char>((rgb >> 16) & 0xff);
            raw += static_cast<char>((rgb >> 8) & 0xff);
            raw += static_cast<char>(rgb & 0xff);
        }
    }
    std::string zlib = "\x78\x01";
    // A stored block's length has 16 bits, so 70000 bytes split into 65535 and 4465. The `at == 0`
    // case still writes one final block when there are no rows.
    for (std::size_t at = 0; at < raw.size() || at == 0; at += 65535) {
        const std::size_t length = std::min<std::size_t>(65535, raw.size() - at);
        const bool last = at + length >= raw.size();
        zlib += static_cast<char>(last ? 1 : 0);
        zlib += static_cast<char>(length & 0xff);
        zlib += static_cast<char>(length >> 8);
        // The length's complement follows it, low byte first too: 14 goes out as 0e 00 f1 ff.
        zlib += static_cast<char>(~length & 0xff);
        zlib += static_cast<char>((~length >> 8) & 0xff);
        zlib += raw.substr(at, length);
        if (last) break;
    }
    // Adler-32 of the uncompressed bytes, without the block headers. The modulo keeps both sums
    // within 16 bits.
    std::uint32_t a = 1, b = 0;
    for (const unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    put32(zlib, (b << 16) | a);
    std::string header;
    put32(header, static_cast<std::uint32_t>(width));
    put32(header, static_cast<std::uint32_t>(height));
    // The explicit 5 keeps the zero bytes, which would otherwise end the string after two.
    header += std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB
    std::string png = "\x89PNG\r\n\x1a\n";
    chunk(png, "IHDR", header);
    chunk(png, "IDAT", zlib);
    chunk(png, "IEND", "");
    return png;
}

// An 8 × 6 JPEG, green.
inline std::string small_jpeg() {
    static const char kBytes[] =
        "\xff\xd8\xff\xe0\x00\x10\x4a\x46\x49\x46\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00\xff\xdb\x00\x43"
        "\x00\x0a\x07\x07\x08\x07\x06\x0a\x08\x08\x08\x0b\x0a\x0a\x0b\x0e\x18\x10\x0e\x0d\x0d\x0e\x1d\x15"
        "\x16\x11\x18\x23\x1f\x25\x24\x22\x1f\x22\x21\x26\x2b\x37\x2f\x26\x29\x34\x29\x21\x22\x30\x41\x31"
        "\x34\x39\x3b\x3e\x3e\x3e\x25\x2e\x44\x49\x43\x3c\x48\x37\x3d\x3e\x3b\xff\xdb\x00\x43\x01\x0a\x0b"
        "\x0b\x0e\x0d\x0e\x1c\x10\x10\x1c\x3b\x28\x22\x28\x3b\x3b\x3b\x3b\x3b\x3b\x3b\x3b\x3b\x3b\x3b\x3b"
        "\x3b\x3b\x3b\x3b\x3b\x3b\x3b\x3b\x3b\x3b\x3b\x3b\x3b\x3b\x3b\x3b\x3b\x3b\x3b\x3b\x3b\x3b\x3b\x3b"
        "\x3b\x3b\x3b\x3b\x3b\x3b\x3b\x3b\x3b\x3b\x3b\x3b\x3b\x3b\xff\xc0\x00\x11\x08\x00\x06\x00\x08\x03"
        "\x01\x22\x00\x02\x11\x01\x03\x11\x01\xff\xc4\x00\x15\x00\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00"
        "\x00\x00\x00\x00\x00\x00\x00\x02\xff\xc4\x00\x14\x10\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
        "\x00\x00\x00\x00\x00\x00\xff\xc4\x00\x15\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
        "\x00\x00\x00\x05\x06\xff\xc4\x00\x14\x11\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
        "\x00\x00\x00\xff\xda\x00\x0c\x03\x01\x00\x02\x11\x03\x11\x00\x3f\x00\x90\x06\xa5\x5f\xff\xd9"
        ;
    // The data contains zeros, so its size comes from the array, less the literal's terminator.
    return std::string(kBytes, sizeof(kBytes) - 1);
}

}  // namespace tw_test_support
