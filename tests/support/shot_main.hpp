#pragma once
// What every headless picture program shares: its command line (PROGRAM OUT_DIR [SEED]) and the
// headless frame it draws into.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>

#include "engine/platform/display.hpp"

namespace tw_test_support {

struct ShotArguments {
    std::filesystem::path dir;  // made if missing
    std::uint32_t seed = 1;
};

// The arguments, or none after printing the usage line.
inline std::optional<ShotArguments> read_shot_arguments(int argc, char** argv, const char* program) {
    if (argc < 2) {
        std::cerr << "usage: " << program << " OUT_DIR [SEED]\n";
        return std::nullopt;
    }
    ShotArguments arguments{argv[1], static_cast<std::uint32_t>(argc > 2 ? std::atoi(argv[2]) : 1)};
    std::filesystem::create_directories(arguments.dir);
    return arguments;
}

inline std::unique_ptr<engine::Display> open_headless_display() {
    engine::DisplayOptions options;
    options.headless = true;
    return engine::Display::open(options);
}

}  // namespace tw_test_support
