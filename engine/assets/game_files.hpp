#pragma once
// Where the game's packaged files are at run time, found from the program's own place so that
// nothing of the build is compiled in:
//   - installed, PREFIX/bin/tumblewreck reads PREFIX/share/tumblewreck: the resources, with the
//     baked sprite atlas in atlas/, the synthesized sounds in sound/ and the window icon
//     (kWindowIcon);
//   - in a build folder, the note the build writes at its top (kBuildTreeNote) names the source
//     tree's assets and the build's atlas and sounds; any program under the build folder (the
//     game, the tests, the tools) finds it by walking up from itself.
// The installed layout wins, so a prefix inside a build folder still reads its own files.

#include <filesystem>
#include <string>

namespace engine {

struct GameFiles {
    std::filesystem::path assets;  // the resource root (Data/, Level/, Scenes/, ...)
    std::filesystem::path atlas;   // atlas.json and its pages
    std::filesystem::path sound;   // the WAV clips
    std::filesystem::path icon;    // the window's icon (PNG); empty when the build note names none
    // Where they were found ("installed in /usr/share/tumblewreck"), or empty when neither an
    // installed folder nor a build folder's note was found; the paths are then relative guesses.
    std::string found_in;

    bool found() const { return !found_in.empty(); }
};

// The note's file name; lines "assets=DIR", "atlas=DIR", "sound=DIR" and "icon=PNG".
inline constexpr const char* kBuildTreeNote = "tumblewreck-build-tree.txt";
// PREFIX/bin/<program> → PREFIX/<kInstalledData>.
inline constexpr const char* kInstalledData = "share/tumblewreck";
inline constexpr const char* kWindowIcon = "io.github.tumblewreck.Tumblewreck.png";

// The files for a program at `program` (an absolute path to the executable).
GameFiles locate_game_files(const std::filesystem::path& program);

// The files for this process (from /proc/self/exe), looked up once.
const GameFiles& game_files();

}  // namespace engine
