/*
 * Checks how a locale name becomes a language name, and where the data, cache and state folders
 * land. The language and desktop-folder tests steer the code through environment variables, which
 * belong to the whole process, so they set the ones they rely on before asking. The folder tests
 * work on real directories under the system's temporary folder and remove them at the end.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/platform/folders.hpp"
#include "engine/platform/system_language.hpp"

namespace engine {
namespace {

struct LocaleCase {
    const char* locale;
    const char* language;
};

class LocaleNames : public ::testing::TestWithParam<LocaleCase> {};

// Region and encoding do not matter, nor does case: "es_MX" gives "Spanish" and "EN" gives
// "English". An unlisted code and an empty name both give "Unknown".
TEST_P(LocaleNames, MapToThePlatformsLanguageName) {
    EXPECT_EQ(language_name_of_locale(GetParam().locale), GetParam().language);
}

INSTANTIATE_TEST_SUITE_P(Locales, LocaleNames,
                         ::testing::Values(LocaleCase{"ru_RU.UTF-8", "Russian"}, LocaleCase{"es_MX", "Spanish"},
                                           LocaleCase{"en_GB.UTF-8", "English"}, LocaleCase{"fr_FR", "French"},
                                           LocaleCase{"EN", "English"}, LocaleCase{"xx_YY", "Unknown"},
                                           LocaleCase{"", "Unknown"}));

TEST(SystemLanguage, ReadsTheMostSpecificLocaleVariable) {
    // Set but empty counts as not set, so LC_MESSAGES decides, ahead of LANG.
    setenv("LC_ALL", "", 1);
    setenv("LC_MESSAGES", "ru_RU.UTF-8", 1);
    setenv("LANG", "es_ES.UTF-8", 1);
    EXPECT_EQ(system_language(), "Russian");
    // "C" names no language, so the search goes on to LANG and its es_ES.
    setenv("LC_MESSAGES", "C", 1);
    EXPECT_EQ(system_language(), "Spanish");
    unsetenv("LC_MESSAGES");
    setenv("LANG", "C.UTF-8", 1);
    // Removed so the session running the test cannot supply a language; with only "C.UTF-8" left
    // the answer is English, not "Unknown".
    unsetenv("LANGUAGE");
    EXPECT_EQ(system_language(), "English");
}

TEST(Folders, AnOverrideHoldsDataAndCache) {
    auto base = std::filesystem::temp_directory_path() / "tw_folders_test";
    // A leftover cache folder would let the is_directory check pass without resolve having made
    // it.
    std::filesystem::remove_all(base);
    Folders folders = Folders::resolve(base / "data");
    EXPECT_EQ(folders.data, base / "data");
    EXPECT_EQ(folders.cache, base / "data" / "cache");
    EXPECT_EQ(folders.state, base / "data") << "the log stays in the one folder asked for";
    EXPECT_TRUE(std::filesystem::is_directory(folders.cache));
    std::filesystem::remove_all(base);
}

TEST(Folders, FollowTheDesktopsVariables) {
    auto base = std::filesystem::temp_directory_path() / "tw_folders_xdg";
    setenv("XDG_DATA_HOME", (base / "share").c_str(), 1);
    setenv("XDG_CACHE_HOME", (base / "cache").c_str(), 1);
    setenv("XDG_STATE_HOME", (base / "state").c_str(), 1);
    Folders folders = Folders::resolve();
    EXPECT_EQ(folders.state, base / "state" / "tumblewreck");
    EXPECT_TRUE(std::filesystem::is_directory(folders.state));
    // A relative value is not the desktop's: the default under the home folder counts.
    setenv("HOME", (base / "home").c_str(), 1);
    setenv("XDG_STATE_HOME", "state", 1);
    EXPECT_EQ(Folders::resolve().state, base / "home" / ".local" / "state" / "tumblewreck");
    EXPECT_EQ(folders.data, base / "share" / "tumblewreck");
    EXPECT_EQ(folders.cache, base / "cache" / "tumblewreck");
    std::filesystem::remove_all(base);
}

}  // namespace
}  // namespace engine
