#pragma once
// Short videos made on the spot for the player's tests: solid colours, one a frame, encoded as
// MPEG-4 in an MP4 file (its index first, so it plays from a server that cannot seek).

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace video_test {

struct Clip {
    int width = 64, height = 36;
    int fps = 10;
    std::vector<std::uint32_t> colours;  // 0xRRGGBB, one a frame
};

// `runs` of (colour, frames) one after another.
Clip solid_runs(std::initializer_list<std::pair<std::uint32_t, int>> runs, int fps = 10);

// Writes the clip; empty on success, else what went wrong.
std::string write_clip(const std::filesystem::path& file, const Clip& clip);

std::string read_bytes(const std::filesystem::path& file);

}  // namespace video_test
