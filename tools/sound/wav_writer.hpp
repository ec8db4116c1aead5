#pragma once
// Writes 16-bit PCM mono WAV files.

#include <filesystem>
#include <string>

#include "dsp.hpp"

namespace sound {

// Rounds to 16 bits (clamped to full scale). False, with `error` set, when the file cannot be
// written.
bool write_wav(const std::filesystem::path& path, const Signal& samples, int sample_rate, std::string& error);

}  // namespace sound
