/*
 * Backs the fuzz targets with seed and word collection, scratch files and a start-up hook that
 * picks one of two modes. The hook sets the log level, then either gathers what the target's
 * prepare() adds, writes it out and ends the process, or returns so that fuzzing begins. The file
 * helpers also serve the preparation, and a write that fails ends in broken() like a broken
 * promise of a reader.
 */
#include "fuzz/fuzz_support.hpp"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/base/log.hpp"

namespace fuzz {
namespace {

// libFuzzer's dictionary syntax: one quoted word a line, \\ \" and \xNN escaped.
std::string dictionary_line(std::string_view word) {
    std::string line = "\"";
    // Unsigned matters here: as a negative char, byte 0x89 would pass the c < 0x20 test and print
    // as more than two hex digits. As it is, 0x89 becomes \x89.
    for (unsigned char c : word) {
        if (c == '\\' || c == '"') {
            line += '\\';
            line += static_cast<char>(c);
        } else if (c < 0x20 || c >= 0x7f) {
            // Backslash, x, two digits and the closing null make five.
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            line += escaped;
        } else {
            line += static_cast<char>(c);
        }
    }
    return line + "\"\n";
}

void write_preparation(const std::filesystem::path& folder) {
    Preparation preparation;
    prepare(preparation);
    std::filesystem::create_directories(folder / "seeds");
    for (const auto& [name, bytes] : preparation.seeds()) write_file(folder / "seeds" / name, bytes);
    std::string dictionary;
    for (const std::string& word : preparation.words()) dictionary += dictionary_line(word);
    write_file(folder / "words.dict", dictionary);
    std::printf("prepared %zu seeds and %zu words in %s\n", preparation.seeds().size(),
                preparation.words().size(), folder.c_str());
}

void remove_scratch() {
    std::error_code ignored;
    std::filesystem::remove_all(scratch_folder(), ignored);
}

}  // namespace

void Preparation::add_seed(const std::string& name, std::string_view bytes) { seeds_.emplace_back(name, bytes); }

void Preparation::add_word(std::string_view word) {
    // libFuzzer refuses words longer than 64 bytes; an empty one is no word.
    if (!word.empty() && word.size() <= 64) words_.emplace_back(word);
}

void Preparation::add_number_words() {
    // 2147483648 is one past the largest 32-bit int, 4294967296 one past the largest unsigned one,
    // and 1e-46 is too small for a float to hold as anything but zero.
    for (const char* number : {"2147483648", "-2147483649", "4294967296", "9223372036854775808", "1e20", "3.5e38",
                               "1e39", "1e309", "-1e309", "0.5", "-0", "1e-46"})
        add_word(number);
}

// Weak, so a target's own prepare() replaces this one at link time instead of clashing with it.
__attribute__((weak)) void prepare(Preparation&) {}

const std::filesystem::path& scratch_folder() {
    static const std::filesystem::path folder = [] {
        std::filesystem::path made =
            std::filesystem::temp_directory_path() / ("tw-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(made);
        std::atexit(remove_scratch);
        return made;
    }();
    return folder;
}

void clear_scratch() {
    for (const auto& entry : std::filesystem::directory_iterator(scratch_folder()))
        std::filesystem::remove_all(entry.path());
}

void write_file(const std::filesystem::path& file, std::string_view bytes) {
    // clear_scratch() removes subfolders too, so the parent has to be made again for each input.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) broken("cannot write the scratch file " + file.string());
}

// A file that cannot be opened reads as an empty string, just like an empty file.
std::string read_file(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void broken(std::string_view what) {
    // A string_view need not end in a null, so the length is passed along with the pointer.
    std::fprintf(stderr, "fuzz: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

}  // namespace fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* log = std::getenv("TW_FUZZ_LOG");
    engine::log::set_level(log && std::string_view(log) == "1" ? engine::LogLevel::Debug : engine::LogLevel::Off);
    if (const char* folder = std::getenv("TW_FUZZ_PREPARE")) {
        fuzz::write_preparation(folder);
        std::exit(0);
    }
    return 0;
}
