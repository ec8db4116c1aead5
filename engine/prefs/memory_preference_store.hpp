#pragma once
// A preference store that lives in memory only: the fake game tests hand to the code under test.
// It keeps the same value model as the saved store, so behaviour matches except for durability.

#include "engine/prefs/table_preference_store.hpp"

#include <cstddef>

namespace engine {

class MemoryPreferenceStore final : public TablePreferenceStore {
public:
    // Accepts the pending changes; nothing is written anywhere.
    void commit() override;

    // How many commits found something to commit, so tests can check the game saves when it should.
    std::size_t commits() const { return commits_; }

private:
    std::size_t commits_ = 0;
};

}  // namespace engine
