#pragma once
// The value model every preference store shares: one typed value per key, held in memory.
// Subclasses decide what commit() does with the changes recorded since the last commit.

#include "engine/prefs/pref_value.hpp"
#include "engine/prefs/preference_store.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

class TablePreferenceStore : public PreferenceStore {
public:
    // A key holding another type than asked is read through value_conversion.hpp, and said in
    // the log once per key, with its value.
    std::string get_string(std::string_view key, std::string_view fallback = "") const override;
    std::int32_t get_int(std::string_view key, std::int32_t fallback = 0) const override;
    float get_float(std::string_view key, float fallback = 0.0f) const override;

    void set_string(std::string_view key, std::string_view value) override;
    // A number written over text that is no number logs that text first, so it is not lost unseen.
    void set_int(std::string_view key, std::int32_t value) override;
    // NaN is refused (warning logged, key left as it was): it cannot be saved, and a NaN
    // setting is always a bug upstream. Infinities and -0 are kept exactly. Logs the text it
    // replaces as set_int does.
    void set_float(std::string_view key, float value) override;

    bool has_key(std::string_view key) const override;
    void delete_key(std::string_view key) override;
    void delete_all() override;

    // True when some write, delete or delete_all has not been committed yet.
    bool has_pending() const { return pending_clear_ || !pending_keys_.empty(); }
    std::size_t size() const override { return values_.size(); }
    // Every key held, sorted (for tools and checks that walk the whole save).
    std::vector<std::string> keys() const;

protected:
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const noexcept {
            return std::hash<std::string_view>{}(key);
        }
    };
    using KeySet = std::unordered_set<std::string, KeyHash, std::equal_to<>>;
    using Values = std::unordered_map<std::string, PrefValue, KeyHash, std::equal_to<>>;

    // Null when the key is absent.
    const PrefValue* find(std::string_view key) const;
    const Values& values() const { return values_; }
    // Puts a value that is already durable (read from disk): not recorded as pending.
    void load(std::string key, PrefValue value);

    // What commit() must make durable: first a wipe if pending_clear(), then every key in
    // pending_keys() takes its current value, or is removed if find() gives null.
    bool pending_clear() const { return pending_clear_; }
    const KeySet& pending_keys() const { return pending_keys_; }
    void mark_committed();

private:
    template <class T, class Read>
    T read(std::string_view key, T fallback, Read read_as) const;
    void put(std::string_view key, PrefValue value);
    void touch(std::string_view key);

    Values values_;
    KeySet pending_keys_;
    bool pending_clear_ = false;
    mutable KeySet told_mismatched_;  // keys whose other type the log has told of
};

}  // namespace engine
