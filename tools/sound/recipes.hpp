#pragma once
// The game's sounds, each a named recipe. A recipe gets its own random stream (seeded from its
// name) and returns raw samples; the program then evens out the level and the ends.

#include <functional>
#include <string>
#include <vector>

#include "dsp.hpp"

namespace sound {

struct Sound {
    Signal samples;
    bool loop = false;         // loops are made seamless by the recipe and get no end fades
    double peak_dbfs = -3.0;   // where the loudest sample lands
};

struct Recipe {
    std::string name;          // file name without ".wav"; the game asks for clips by it
    std::string description;   // one line for the sound list
    std::function<Sound(Rng&)> make;
};

// Recipes by family; all_recipes() lists them all in the order they are written.
std::vector<Recipe> impact_recipes();  // hits, bones, bricks, crashes, explosion
std::vector<Recipe> voice_recipes();   // ouches, scream
std::vector<Recipe> prop_recipes();    // saws, engine, steam, arrows, bounce, lever
std::vector<Recipe> ui_recipes();      // click, coin, beep
std::vector<Recipe> music_recipes();   // menu and game music loops
std::vector<Recipe> all_recipes();

}  // namespace sound
