#pragma once
// A preference store that lives in memory only: the fake game tests hand to the code under test.
// It keeps the same value model as the saved store, so behaviour matches except for durability.

#include "engine/prefs/table_preference_store.hpp"

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace engine {

class MemoryPreferenceStore final : public TablePreferenceStore {
public:
    // Accepts the pending changes; nothing is written anywhere.
    void commit() override;

    // Keeps a snapshot, named "memory copy <n> (<why>)"; never fails.
    std::optional<std::filesystem::path> keep_copy_aside(std::string_view why) override;

    // How many commits found something to commit, so tests can check the game saves when it should.
    std::size_t commits() const { return commits_; }
    // The snapshots keep_copy_aside() kept, oldest first.
    using Snapshot = std::map<std::string, PrefValue, std::less<>>;
    const std::vector<Snapshot>& copies_aside() const { return copies_aside_; }

private:
    std::size_t commits_ = 0;
    std::vector<Snapshot> copies_aside_;
};

}  // namespace engine
