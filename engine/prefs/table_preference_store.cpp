/*
 * Keeps typed values in a hash map and records what a later commit has to write. Setters go
 * through put() and delete_key() erases, and both then mark the key through touch(); delete_all()
 * replaces the marks gathered so far with a single wipe flag. Getters share read(), which returns
 * a value of the asked type as it is and converts another type, warning once per key. A subclass
 * fills the map through load(), which marks nothing, and calls mark_committed() once its changes
 * are stored.
 */
#include "engine/prefs/table_preference_store.hpp"

#include "engine/base/log.hpp"
#include "engine/prefs/value_conversion.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <type_traits>
#include <utility>

namespace engine {

// A PrefType cast to int is used as an index into the PrefValue variant. These checks stop the
// build if the enumerators and the alternatives no longer stand in the same order.
static_assert(std::is_same_v<std::variant_alternative_t<static_cast<int>(PrefType::Text), PrefValue>, std::string>);
static_assert(std::is_same_v<std::variant_alternative_t<static_cast<int>(PrefType::Int), PrefValue>, std::int32_t>);
static_assert(std::is_same_v<std::variant_alternative_t<static_cast<int>(PrefType::Float), PrefValue>, float>);

namespace {

template <class T>
constexpr PrefType type_for() {
    if constexpr (std::is_same_v<T, std::string>) return PrefType::Text;
    if constexpr (std::is_same_v<T, std::int32_t>) return PrefType::Int;
    return PrefType::Float;
}

// A key holding text that does not read as a number loses it when a number is written over it.
void tell_of_lost_text(std::string_view key, const PrefValue* old, const PrefValue& replacement) {
    // An absent key or an old number loses no text, so neither is logged.
    if (old == nullptr || type_of(*old) != PrefType::Text) return;
    // Text such as "12" already read as a number, so replacing it passes silently; "abc" gets the
    // warning.
    if (read_as_float(*old)) return;
    log::warn("preferences: \"", key, "\" held ", describe(*old), ", not a number; replaced by ", describe(replacement));
}

}  // namespace

// The fallback is returned for an absent key, and also when read_as gives nothing for the value
// held. The stored value is not changed by reading, so a mismatched key is converted again on each
// read.
template <class T, class Read>
T TablePreferenceStore::read(std::string_view key, T fallback, Read read_as) const {
    const PrefValue* value = find(key);
    if (value == nullptr) return fallback;
    if (const T* typed = std::get_if<T>(value)) return *typed;
    const std::optional<T> converted = read_as(*value);
    // The set is mutable so that this const path can remember the key. Without it, a setting read
    // every frame would log every frame.
    if (told_mismatched_.find(key) == told_mismatched_.end()) {
        told_mismatched_.emplace(key);
        const char* asked = type_name(type_for<T>());
        if (converted) {
            log::warn("preferences: \"", key, "\" holds ", describe(*value), "; read as the ", asked, " ",
                      read_as_text(PrefValue(*converted)));
        } else {
            log::warn("preferences: \"", key, "\" holds ", describe(*value), ", not a number; read as ",
                      read_as_text(PrefValue(fallback)), " until the game writes it");
        }
    }
    return converted.value_or(fallback);
}

std::string TablePreferenceStore::get_string(std::string_view key, std::string_view fallback) const {
    // Any value has a text form, so the fallback serves only an absent key here. An empty string
    // that is stored comes back empty.
    return read<std::string>(key, std::string(fallback), [](const PrefValue& value) {
        return std::optional<std::string>(read_as_text(value));
    });
}

std::int32_t TablePreferenceStore::get_int(std::string_view key, std::int32_t fallback) const {
    return read<std::int32_t>(key, fallback, read_as_int);
}

float TablePreferenceStore::get_float(std::string_view key, float fallback) const {
    return read<float>(key, fallback, read_as_float);
}

void TablePreferenceStore::set_string(std::string_view key, std::string_view value) {
    // The string is built in place because std::string converts from a string_view only
    // explicitly.
    put(key, PrefValue(std::in_place_type<std::string>, value));
}

void TablePreferenceStore::set_int(std::string_view key, std::int32_t value) {
    PrefValue number(std::in_place_type<std::int32_t>, value);
    // Has to run before put(), which overwrites the old value that find() points to.
    tell_of_lost_text(key, find(key), number);
    put(key, std::move(number));
}

void TablePreferenceStore::set_float(std::string_view key, float value) {
    if (std::isnan(value)) {
        log::warn("preferences: refused NaN for key '", key, "'");
        return;
    }
    PrefValue number(std::in_place_type<float>, value);
    tell_of_lost_text(key, find(key), number);
    put(key, std::move(number));
}

bool TablePreferenceStore::has_key(std::string_view key) const { return find(key) != nullptr; }

void TablePreferenceStore::delete_key(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    // Erasing and then marking is what records a removal: a pending key with no value tells
    // commit() to delete it. A key that was never there returns above and leaves nothing pending.
    values_.erase(it);
    touch(key);
}

void TablePreferenceStore::delete_all() {
    values_.clear();
    // The wipe covers every earlier change, so they need not be replayed one by one.
    pending_keys_.clear();
    // Set even when the map is already empty. Keys written after this are marked again and come
    // after the wipe, so delete_all() followed by set_int("a", 1) leaves just "a".
    pending_clear_ = true;
}

std::vector<std::string> TablePreferenceStore::keys() const {
    std::vector<std::string> all;
    all.reserve(values_.size());
    for (const auto& [key, value] : values_) all.push_back(key);
    // The hash map has no useful order, so sorting makes the result repeatable.
    std::sort(all.begin(), all.end());
    return all;
}

// The pointer leads into the map: it stays good while other keys are added, but not once this key
// is erased.
const PrefValue* TablePreferenceStore::find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

void TablePreferenceStore::load(std::string key, PrefValue value) {
    values_.insert_or_assign(std::move(key), std::move(value));
}

void TablePreferenceStore::mark_committed() {
    // Call only after the changes are durable; whatever is dropped here is not offered to a later
    // commit.
    pending_keys_.clear();
    pending_clear_ = false;
}

void TablePreferenceStore::put(std::string_view key, PrefValue value) {
    // Look up first: the per-frame case rewrites existing keys and should not allocate.
    auto it = values_.find(key);
    if (it != values_.end()) {
        it->second = std::move(value);
    } else {
        values_.emplace(std::string(key), std::move(value));
    }
    // The key is marked even when the new value equals the old one.
    touch(key);
}

void TablePreferenceStore::touch(std::string_view key) {
    // Looking up first avoids building a std::string for a key already marked; a hundred writes of
    // one key leave one entry.
    if (pending_keys_.find(key) == pending_keys_.end()) pending_keys_.emplace(key);
}

}  // namespace engine
