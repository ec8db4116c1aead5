// The save store opened from any bytes: the bytes are the save file; the store opens it, every
// key is read, one is written and committed, the store closes. It never crashes, and it never
// loses the file silently: a file it cannot use is either left exactly as it was, or moved aside
// whole and said so (StoreOpening). A store that says it saved must open again with the value.

#include "engine/prefs/sqlite_preference_store.hpp"
#include "fuzz/fuzz_support.hpp"

namespace {

namespace fs = std::filesystem;

constexpr const char* kProbe = "FuzzProbe";
constexpr std::int32_t kProbeValue = 7;

fs::path save_file() { return fuzz::scratch_folder() / "save" / "prefs.sqlite3"; }

void read_every_key(const engine::SqlitePreferenceStore& store) {
    for (const std::string& key : store.keys()) {
        if (!store.has_key(key)) fuzz::broken("a listed key is not there");
        (void)store.get_string(key);
        (void)store.get_int(key);
        (void)store.get_float(key);
    }
}

void check_nothing_lost(const engine::StoreOpening& opening, std::string_view bytes) {
    switch (opening.outcome) {
        case engine::StoreOpenOutcome::Opened:
            if (!fs::exists(opening.file)) fuzz::broken("opened, but there is no save file");
            break;
        case engine::StoreOpenOutcome::MovedAside:
            if (fuzz::read_file(opening.moved_aside_to) != bytes)
                fuzz::broken("the damaged save was not moved aside whole");
            break;
        case engine::StoreOpenOutcome::MemoryOnly:
            if (opening.moved_aside_to.empty() ? fuzz::read_file(opening.file) != bytes
                                               : fuzz::read_file(opening.moved_aside_to) != bytes)
                fuzz::broken("a save the store could not use was changed");
            break;
    }
}

}  // namespace

void fuzz::prepare(Preparation& preparation) {
    // Saves as the game writes them: empty, the game's own keys of each type, many keys.
    const std::vector<std::vector<std::pair<std::string, int>>> saves = {
        {},
        {{"Coin", 0}, {"Language", 1}, {"DailyCount", 2}, {"MapUnLock", 1}, {"Rate", 0}},
        {{"a", 0}, {"b", 1}, {"c", 2}, {"d", 0}, {"e", 1}, {"f", 2}, {"g", 0}, {"h", 1}},
    };
    int n = 0;
    for (const auto& keys : saves) {
        fuzz::clear_scratch();
        {
            auto store = engine::SqlitePreferenceStore::open(save_file());
            for (const auto& [key, type] : keys) {
                if (type == 0) store->set_float(key, 120.5f);
                if (type == 1) store->set_string(key, "English-1-2");
                if (type == 2) store->set_int(key, -3);
            }
            store->commit();
        }
        preparation.add_seed("save-" + std::to_string(n++), fuzz::read_file(save_file()));
    }
    for (const char* word : {"SQLite format 3", "prefs", "key", "type", "value", "user_version", "STRICT",
                             "WITHOUT ROWID", "CREATE TABLE"})
        preparation.add_word(word);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = fuzz::as_text(data, size);
    fuzz::clear_scratch();
    fuzz::write_file(save_file(), bytes);

    bool saved = false;
    std::vector<std::string> keys;
    {
        auto store = engine::SqlitePreferenceStore::open(save_file());
        check_nothing_lost(store->opening(), bytes);
        read_every_key(*store);
        store->set_int(kProbe, kProbeValue);
        store->commit();
        saved = store->persistent() && !store->has_pending();
        keys = store->keys();
    }
    if (!saved) return 0;

    auto again = engine::SqlitePreferenceStore::open(save_file());
    if (again->opening().outcome != engine::StoreOpenOutcome::Opened)
        fuzz::broken("a save the store wrote did not open again");
    if (again->get_int(kProbe) != kProbeValue) fuzz::broken("a committed value was not there on opening again");
    if (again->keys() != keys) fuzz::broken("the keys on opening again are not those the store closed with");
    return 0;
}
