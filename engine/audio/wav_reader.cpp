/*
 * Turns the bytes of a WAV file into an AudioClip, or into a one-line reason why it cannot.
 * read_wav_file loads the whole file into memory and hands it to decode_wav, which walks the chunk
 * list, keeps the parsed format and a view of the sample bytes, and builds the clip only after the
 * walk has ended. The two chunks may therefore come in either order. Sizes are checked before the
 * bytes they cover are read, because the small read helpers do no range checks of their own.
 */
#include "engine/audio/wav_reader.hpp"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

namespace engine {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// Little-endian and independent of the host's byte order: bytes 44 AC (hex) give 0xAC44, which is
// 44100. The caller must make sure that at + 1 is inside the span.
std::uint16_t read_u16(std::span<const std::byte> bytes, std::size_t at) {
    return static_cast<std::uint16_t>(std::to_integer<unsigned>(bytes[at]) |
                                      (std::to_integer<unsigned>(bytes[at + 1]) << 8));
}

std::uint32_t read_u32(std::span<const std::byte> bytes, std::size_t at) {
    return static_cast<std::uint32_t>(read_u16(bytes, at)) | (static_cast<std::uint32_t>(read_u16(bytes, at + 2)) << 16);
}

// The array type fits four-character tags only; the fifth element is the terminating zero, which
// is not compared.
bool tag_is(std::span<const std::byte> bytes, std::size_t at, const char (&tag)[5]) {
    for (std::size_t i = 0; i < 4; ++i)
        if (std::to_integer<char>(bytes[at + i]) != tag[i]) return false;
    return true;
}

struct Format {
    std::uint16_t channels = 0;
    std::uint32_t sample_rate = 0;
    std::uint16_t block_align = 0;
    std::uint16_t bits = 0;
};

// The "fmt " chunk body; an error message when this game cannot play the format.
std::optional<std::string> parse_format(std::span<const std::byte> body, Format& format) {
    // Fields are written to `format` as they are read, so after an error it may be partly filled;
    // decode_wav drops it in that case.
    if (body.size() < 16) return "the format chunk is too short (" + std::to_string(body.size()) + " bytes)";
    std::uint16_t tag = read_u16(body, 0);
    format.channels = read_u16(body, 2);
    format.sample_rate = read_u32(body, 4);
    format.block_align = read_u16(body, 12);
    format.bits = read_u16(body, 14);
    if (tag == kFormatExtensible) {
        // The sub-format GUID starts at byte 24; its first two bytes are the plain format tag.
        if (body.size() < 40) return std::string("the extensible format chunk is too short");
        tag = read_u16(body, 24);
    }
    // Tests the tag after the extensible case has replaced it, so both header kinds pass through
    // the same checks from here on.
    if (tag != kFormatPcm) return "the samples are not integer PCM (format tag " + std::to_string(tag) + ")";
    if (format.bits != 16) return "the samples are " + std::to_string(format.bits) + "-bit; only 16-bit PCM plays";
    if (format.channels != 1 && format.channels != 2)
        return "the file has " + std::to_string(format.channels) + " channels; only mono and stereo play";
    if (format.sample_rate == 0 || format.sample_rate > 384000)
        return "the sample rate " + std::to_string(format.sample_rate) + " Hz is not usable";
    // With 16-bit samples a frame is 2 bytes in mono and 4 in stereo. This also rules out a block
    // size of 0, which decode_wav later divides by.
    if (format.block_align != format.channels * 2)
        return "the block size " + std::to_string(format.block_align) + " does not match " +
               std::to_string(format.channels) + " channels of 16-bit samples";
    return std::nullopt;
}

// Builds a result with a null clip. It takes the name by reference, so callers must not have moved
// the name away yet.
WavReadResult failure(const std::string& name, const std::string& why) {
    return {nullptr, "sound '" + name + "': " + why};
}

}  // namespace

WavReadResult decode_wav(std::span<const std::byte> bytes, std::string name) {
    if (bytes.size() < 12) return failure(name, "not a WAV file (only " + std::to_string(bytes.size()) + " bytes)");
    if (!tag_is(bytes, 0, "RIFF") || !tag_is(bytes, 8, "WAVE"))
        return failure(name, "not a WAV file (no RIFF/WAVE header)");

    std::optional<Format> format;
    std::optional<std::span<const std::byte>> data;
    // The first chunk follows the 12-byte header. The overall size stored at byte 4 is not
    // consulted; the real length of the buffer sets the limits.
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::uint32_t size = read_u32(bytes, at + 4);
        const std::size_t body_at = at + 8;
        const bool is_data = tag_is(bytes, at, "data");
        // The loop condition guarantees body_at <= bytes.size(), so the subtraction cannot wrap.
        // Comparing with what is left also avoids adding an untested size to an offset.
        if (size > bytes.size() - body_at) {
            std::string what = is_data ? "the sample data" : "a chunk";
            return failure(name, what + " is cut short: it claims " + std::to_string(size) + " bytes, " +
                                     std::to_string(bytes.size() - body_at) + " are there");
        }
        std::span<const std::byte> body = bytes.subspan(body_at, size);
        if (tag_is(bytes, at, "fmt ")) {
            Format parsed;
            if (auto why = parse_format(body, parsed)) return failure(name, *why);
            // Assigned only once the chunk has passed, so a set `format` is a playable one. If a
            // chunk kind appears twice, the later one wins.
            format = parsed;
        } else if (is_data) {
            data = body;
        }
        // A 5-byte body moves `at` by 8 + 5 + 1 = 14. If the final pad byte is absent, `at` lands
        // one past the end and the loop simply stops.
        at = body_at + size + (size & 1u);  // chunks are padded to an even length
    }

    if (!format) return failure(name, "the file has no format chunk");
    if (!data) return failure(name, "the file has no sample data");
    if (data->size() % format->block_align != 0)
        return failure(name, "the sample data ends in the middle of a frame");

    // Two bytes per sample, with stereo channels left interleaved as in the file. An empty data
    // chunk gives a clip with no samples.
    std::vector<std::int16_t> samples(data->size() / 2);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(read_u16(*data, i * 2));
    auto clip = std::make_shared<const AudioClip>(std::move(name), static_cast<int>(format->sample_rate),
                                                  static_cast<int>(format->channels), std::move(samples));
    return {std::move(clip), {}};
}

WavReadResult read_wav_file(const std::filesystem::path& path, std::string name) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return failure(name, "cannot open " + path.string());
    std::vector<char> raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return failure(name, "cannot read " + path.string());
    // `raw` only has to live until decode_wav returns, since the samples are copied into a vector
    // of their own. An empty file is reported there as having 0 bytes.
    return decode_wav(std::as_bytes(std::span<const char>(raw)), std::move(name));
}

}  // namespace engine
