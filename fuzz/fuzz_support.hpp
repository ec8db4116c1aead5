#pragma once
// What every fuzz target shares: a quiet log, a scratch folder for readers that open files, the
// seeds and dictionary words a target makes with the game's own writers, and how a target
// reports a broken promise of its reader.
//
// A target is one .cpp file defining LLVMFuzzerTestOneInput, and optionally fuzz::prepare().
// Run with TW_FUZZ_PREPARE=<folder>, it writes what prepare() makes into <folder>/seeds/ and
// <folder>/words.dict and exits; tools/fuzz does that before each run. TW_FUZZ_LOG=1 keeps the
// game's log on (off by default: fuzzing would spend its time printing).

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

class Preparation {
public:
    // A seed file of the target's corpus; `name` is a plain file name.
    void add_seed(const std::string& name, std::string_view bytes);
    // A word libFuzzer's mutations may splice in (a JSON key, a chunk tag).
    void add_word(std::string_view word);
    // Numbers at the edges of what readers convert: past int, past float, past double, halves.
    void add_number_words();

    const std::vector<std::pair<std::string, std::string>>& seeds() const { return seeds_; }
    const std::vector<std::string>& words() const { return words_; }

private:
    std::vector<std::pair<std::string, std::string>> seeds_;
    std::vector<std::string> words_;
};

// Defined by a target that makes seeds or words of its own; the default makes none.
void prepare(Preparation& preparation);

// A folder of this process's own under the temporary folder, made on first use and removed
// when the process ends. clear_scratch() empties it, so each input starts from nothing.
const std::filesystem::path& scratch_folder();
void clear_scratch();
void write_file(const std::filesystem::path& file, std::string_view bytes);
std::string read_file(const std::filesystem::path& file);

inline std::string_view as_text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// The reader broke one of its promises (a refusal with no reason, a save lost without a word):
// prints why and aborts, so libFuzzer keeps the input as a crash.
[[noreturn]] void broken(std::string_view what);

}  // namespace fuzz
