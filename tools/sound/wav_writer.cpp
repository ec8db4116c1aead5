/*
 * Builds a whole mono 16-bit WAV in memory, header first and then the samples, and writes it to a
 * temporary file beside the target, which is then renamed into place.
 */
#include "wav_writer.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

namespace sound {
namespace {

// Low byte first whatever the host's byte order: 0x1234 goes out as 34 12.
void put_u16(std::vector<char>& out, std::uint16_t value) {
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>(value >> 8));
}

void put_u32(std::vector<char>& out, std::uint32_t value) {
    put_u16(out, static_cast<std::uint16_t>(value & 0xFFFF));
    put_u16(out, static_cast<std::uint16_t>(value >> 16));
}

// Copies exactly four characters, so `tag` needs at least that many; its terminating zero stays
// out.
void put_tag(std::vector<char>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

}  // namespace

bool write_wav(const std::filesystem::path& path, const Signal& samples, int sample_rate, std::string& error) {
    const std::uint32_t data_bytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<char> out;
    out.reserve(44 + data_bytes);
    put_tag(out, "RIFF");
    // Counts the bytes after this field: 36 of header plus the samples.
    put_u32(out, 36 + data_bytes);
    put_tag(out, "WAVE");
    put_tag(out, "fmt ");
    put_u32(out, 16);
    put_u16(out, 1);  // integer PCM
    put_u16(out, 1);  // mono
    put_u32(out, static_cast<std::uint32_t>(sample_rate));
    put_u32(out, static_cast<std::uint32_t>(sample_rate) * 2);
    put_u16(out, 2);   // bytes per frame
    put_u16(out, 16);  // bits per sample
    put_tag(out, "data");
    put_u32(out, data_bytes);
    for (float s : samples) {
        // 0.5 scales to 16383.5 and rounds to 16384; -1 gives -32767, so both ends fit 16 bits.
        const long value = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        put_u16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(value)));
    }

    const std::filesystem::path partial = path.string() + ".partial";
    {
        // The block closes the stream before the rename.
        std::ofstream file(partial, std::ios::binary | std::ios::trunc);
        file.write(out.data(), static_cast<std::streamsize>(out.size()));
        if (!file) {
            error = "cannot write " + partial.string();
            return false;
        }
    }
    // With an error code, rename reports failure here instead of throwing.
    std::error_code failed;
    std::filesystem::rename(partial, path, failed);  // a reader never sees half a file
    if (failed) {
        error = "cannot move " + partial.string() + " into place: " + failed.message();
        return false;
    }
    return true;
}

}  // namespace sound
