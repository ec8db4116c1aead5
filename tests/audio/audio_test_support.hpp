/*
 * Gives audio tests input they fully control, in memory or on disk. tone() returns a finished mono
 * clip, while WavBytes is filled in field by field and build() turns it into bytes that may be
 * valid or deliberately wrong. Those bytes can be used directly, or passed to write_file() when a
 * test needs a real file. The two aliases at the end let audio tests use the common folder and log
 * helpers under this namespace.
 */
#pragma once
// Shared helpers of the audio tests: clips made in code, hand-built WAV bytes, a scratch
// folder, and a log capture that counts lines.

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/base/log.hpp"
#include "tests/support/log_capture.hpp"
#include "tests/support/temp_folder.hpp"

namespace audio_test {

// A sine tone clip: `seconds` long at `rate` frames per second, peak `amplitude` of full scale.
inline std::shared_ptr<const engine::AudioClip> tone(const std::string& name, double seconds, int rate = 1000,
                                                     double amplitude = 0.5, double hz = 50) {
    // Rounded rather than cut, so a product just below a whole number does not lose a frame; 0.25
    // s at 1000 frames per second gives 250.
    const auto frames = static_cast<std::size_t>(std::llround(seconds * rate));
    std::vector<std::int16_t> samples(frames);
    for (std::size_t i = 0; i < frames; ++i)
        samples[i] = static_cast<std::int16_t>(std::lround(amplitude * 32767 * std::sin(2 * std::numbers::pi * hz * i / rate)));
    return std::make_shared<const engine::AudioClip>(name, rate, 1, std::move(samples));
}

// The bytes of a RIFF/WAVE file, field by field, so a test can damage any one of them.
struct WavBytes {
    std::uint16_t format_tag = 1;
    std::uint16_t channels = 1;
    std::uint32_t sample_rate = 8000;
    // Set this when bits is not 16: the default assumes two bytes per sample whatever bits says.
    std::optional<std::uint16_t> block_align;  // default: channels * 2
    std::uint16_t bits = 16;
    bool extensible = false;  // WAVE_FORMAT_EXTENSIBLE carrying `format_tag` as its sub-format
    bool with_format = true;
    bool with_data = true;
    std::vector<std::int16_t> samples;
    std::vector<std::uint8_t> extra_data_bytes;         // appended to the sample bytes
    // Changes only the number in the header; the same sample bytes are written, so the chunk can
    // claim more or less than it holds.
    std::optional<std::uint32_t> claimed_data_size;     // what the data chunk header says
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> chunks_before_format;
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> chunks_before_data;
    std::string riff = "RIFF";

    std::vector<std::byte> build() const {
        std::vector<std::uint8_t> out;
        auto u16 = [&](std::uint16_t v) {
            out.push_back(static_cast<std::uint8_t>(v & 0xFF));
            out.push_back(static_cast<std::uint8_t>(v >> 8));
        };
        // Low half first, and u16 puts the low byte first, so 0x12345678 becomes 78 56 34 12 on
        // any host.
        auto u32 = [&](std::uint32_t v) {
            u16(static_cast<std::uint16_t>(v & 0xFFFF));
            u16(static_cast<std::uint16_t>(v >> 16));
        };
        // Writes exactly four bytes, so a tag needs at least four characters and anything after
        // the fourth is dropped.
        auto tag = [&](const std::string& t) {
            for (std::size_t i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(t[i]));
        };
        // RIFF chunks start on even offsets: an odd body gets a zero byte after it, which the size
        // field does not count.
        auto chunk = [&](const std::string& t, const std::vector<std::uint8_t>& body) {
            tag(t);
            u32(static_cast<std::uint32_t>(body.size()));
            out.insert(out.end(), body.begin(), body.end());
            if (body.size() % 2) out.push_back(0);
        };
        tag(riff);
        u32(0);  // patched below
        tag("WAVE");
        for (const auto& [t, body] : chunks_before_format) chunk(t, body);
        if (with_format) {
            tag("fmt ");
            // The 40 bytes are the 16 basic ones, the 2-byte extension size and the 22 bytes of
            // the extension.
            u32(extensible ? 40 : 16);
            u16(extensible ? 0xFFFE : format_tag);
            u16(channels);
            u32(sample_rate);
            const std::uint16_t align = block_align.value_or(static_cast<std::uint16_t>(channels * 2));
            u32(sample_rate * align);
            u16(align);
            u16(bits);
            if (extensible) {
                u16(22);    // size of the extension
                u16(bits);  // valid bits
                u32(0);     // speaker mask
                // The real format tag forms the first two bytes of the 16-byte sub-format GUID;
                // the fixed tail supplies the other 14.
                u16(format_tag);
                const std::uint8_t guid_tail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                                    0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
                out.insert(out.end(), guid_tail, guid_tail + 14);
            }
        }
        for (const auto& [t, body] : chunks_before_data) chunk(t, body);
        if (with_data) {
            // Written by hand instead of through chunk(), because the size field must be able to
            // differ from the bytes that follow.
            tag("data");
            const auto real = static_cast<std::uint32_t>(samples.size() * 2 + extra_data_bytes.size());
            u32(claimed_data_size.value_or(real));
            for (std::int16_t s : samples) u16(static_cast<std::uint16_t>(s));
            out.insert(out.end(), extra_data_bytes.begin(), extra_data_bytes.end());
        }
        // The RIFF size leaves out its own eight-byte header and follows the bytes really written,
        // even when claimed_data_size differs. With the default fields the file is 44 bytes long
        // and the size is 36.
        const auto riff_size = static_cast<std::uint32_t>(out.size() - 8);
        for (int i = 0; i < 4; ++i) out[4 + i] = static_cast<std::uint8_t>(riff_size >> (8 * i));
        std::vector<std::byte> bytes(out.size());
        for (std::size_t i = 0; i < out.size(); ++i) bytes[i] = static_cast<std::byte>(out[i]);
        return bytes;
    }
};

inline void write_file(const std::filesystem::path& path, const std::vector<std::byte>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

using TempFolder = tw_test_support::TempFolder;

using LogCapture = tw_test_support::LogCapture;

}  // namespace audio_test
