#pragma once
// A text table folder of the test's own (Language/<name>.txt files written by the test), an
// in-memory save store, and GameLanguage reading that folder with nothing loaded.

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/resources.hpp"
#include "engine/prefs/memory_preference_store.hpp"
#include "engine/prefs/preferences_service.hpp"
#include "game/i18n/game_language.hpp"
#include "tests/support/temp_folder.hpp"

namespace game::testing {

// Writes `file` (a name under Language/, extension included) in `folder` with exactly `text`.
inline void write_table(const tw_test_support::TempFolder& folder, const std::string& file, const std::string& text) {
    std::filesystem::create_directories(folder / "Language");
    std::ofstream out(folder / ("Language/" + file), std::ios::binary);
    out << text;
}

struct LanguageFixture {
    engine::MemoryPreferenceStore store;
    tw_test_support::TempFolder folder{"i18n"};
    engine::Resources resources{folder.path()};

    LanguageFixture() {
        engine::install_preferences(&store);
        GameLanguage::use_resources(&resources);
        GameLanguage::unload();
    }
    ~LanguageFixture() {
        GameLanguage::use_resources(nullptr);
        GameLanguage::unload();
        engine::install_preferences(nullptr);
    }

    void write_table(const std::string& file, const std::string& text) const {
        testing::write_table(folder, file, text);
    }
};

}  // namespace game::testing
