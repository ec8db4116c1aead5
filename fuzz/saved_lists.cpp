// Saved ID lists and word lists: whatever text the save holds (damaged outside the game, or
// written by an older one) reads as a list without a crash, and what was read writes back to a
// text that reads the same again.

#include "engine/prefs/memory_preference_store.hpp"
#include "engine/prefs/preferences_service.hpp"
#include "fuzz/fuzz_support.hpp"
#include "game/state/saved_values.hpp"

namespace {

constexpr const char* kKey = "ListUnderTest";

}  // namespace

void fuzz::prepare(Preparation& preparation) {
    // The texts the game itself writes, made by the game's own writers.
    engine::MemoryPreferenceStore store;
    engine::install_preferences(&store);
    game::SavedIdList ids(kKey, "0");
    const std::vector<std::vector<int>> id_lists = {{0}, {0, 2, 2}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
                                                    {-1, 2147483647, -2147483647 - 1}};
    int n = 0;
    for (const std::vector<int>& list : id_lists) {
        ids = list;
        preparation.add_seed("ids-" + std::to_string(n++), store.get_string(kKey));
    }
    game::SavedWordList words(kKey);
    for (const std::vector<std::string>& list :
         std::vector<std::vector<std::string>>{{""}, {"Ninja", "Robot"}, {"a", "", "b"}}) {
        words = list;
        preparation.add_seed("words-" + std::to_string(n++), store.get_string(kKey));
    }
    engine::install_preferences(nullptr);
    for (const char* word : {"-", "--", "2147483647", "-2147483648", "+1", " 1"}) preparation.add_word(word);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static engine::MemoryPreferenceStore store;
    engine::install_preferences(&store);
    const std::string text(fuzz::as_text(data, size));

    store.set_string(kKey, text);
    game::SavedIdList ids(kKey, "0");
    const std::vector<int> read = ids;
    if (!read.empty()) {
        ids = read;
        if (ids.get() != read) fuzz::broken("an ID list does not read back as it was written");
    } else {
        ids = read;  // refused: the saved text must stay as it was
        if (store.get_string(kKey) != text) fuzz::broken("refusing an empty ID list changed the saved text");
    }

    store.set_string(kKey, text);
    game::SavedWordList words(kKey);
    const std::vector<std::string> pieces = words;
    if (pieces.empty()) fuzz::broken("a word list read as no words at all");
    words = pieces;
    if (store.get_string(kKey) != text) fuzz::broken("a word list does not write back to the text it came from");
    return 0;
}
