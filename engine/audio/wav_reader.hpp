#pragma once
// Reads RIFF/WAVE files holding 16-bit PCM, mono or stereo (plain PCM or WAVE_FORMAT_EXTENSIBLE
// with a PCM sub-format). Chunks other than "fmt " and "data" are skipped. A damaged or
// unsupported file gives no clip and an error line that says what is wrong with it.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

#include "engine/audio/audio_clip.hpp"

namespace engine {

struct WavReadResult {
    std::shared_ptr<const AudioClip> clip;  // null when the file could not be read
    std::string error;                      // empty on success
};

// Decodes a whole WAV file held in memory; the clip is named `name`.
WavReadResult decode_wav(std::span<const std::byte> bytes, std::string name);
// Reads and decodes the file at `path`.
WavReadResult read_wav_file(const std::filesystem::path& path, std::string name);

}  // namespace engine
