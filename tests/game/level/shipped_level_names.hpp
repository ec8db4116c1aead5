#pragma once
// Every level the game ships, in map-ID order (Data/Map's LevelName; the shipped levels test
// checks the two agree).
namespace game::testing {

inline constexpr const char* kShippedLevels[] = {"Backyard", "Hillside", "Quarry",  "Rooftops", "Sawmill",  "Canyon",
                                                 "Factory",  "Harbor",   "Junkyard", "Volcano",  "Skyline", "Doomslope"};

}  // namespace game::testing
