// Sound files: any bytes through the WAV reader give a clip or a reason, never both, never a
// crash; a clip holds no more samples than the file had room for.

#include <span>

#include "engine/audio/wav_reader.hpp"
#include "fuzz/fuzz_support.hpp"

void fuzz::prepare(Preparation& preparation) {
    for (const char* tag : {"RIFF", "WAVE", "fmt ", "data", "LIST", "cue "}) preparation.add_word(tag);
    // Format tags: PCM and WAVE_FORMAT_EXTENSIBLE, little-endian.
    preparation.add_word(std::string_view("\x01\x00", 2));
    preparation.add_word(std::string_view("\xFE\xFF", 2));
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto bytes = std::as_bytes(std::span<const std::uint8_t>(data, size));
    const engine::WavReadResult result = engine::decode_wav(bytes, "fuzzed");
    if (!result.clip) {
        if (result.error.empty()) fuzz::broken("no clip and no reason");
        return 0;
    }
    if (!result.error.empty()) fuzz::broken("a clip and an error: " + result.error);
    const engine::AudioClip& clip = *result.clip;
    if (clip.samples().size() * 2 > size) fuzz::broken("more samples than the file has bytes");
    (void)clip.peak();
    (void)clip.duration();
    return 0;
}
