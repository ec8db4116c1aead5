#include "engine/prefs/table_preference_store.hpp"

#include "engine/base/log.hpp"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <utility>

namespace engine {

static_assert(std::is_same_v<std::variant_alternative_t<static_cast<int>(PrefType::Text), PrefValue>, std::string>);
static_assert(std::is_same_v<std::variant_alternative_t<static_cast<int>(PrefType::Int), PrefValue>, std::int32_t>);
static_assert(std::is_same_v<std::variant_alternative_t<static_cast<int>(PrefType::Float), PrefValue>, float>);

namespace {

// The key's value if it holds a T, else the fallback: types never convert into each other.
template <class T, class Fallback>
T typed_or(const PrefValue* value, Fallback fallback) {
    if (value == nullptr) return T(fallback);
    if (const T* typed = std::get_if<T>(value)) return *typed;
    return T(fallback);
}

}  // namespace

std::string TablePreferenceStore::get_string(std::string_view key, std::string_view fallback) const {
    return typed_or<std::string>(find(key), fallback);
}

std::int32_t TablePreferenceStore::get_int(std::string_view key, std::int32_t fallback) const {
    return typed_or<std::int32_t>(find(key), fallback);
}

float TablePreferenceStore::get_float(std::string_view key, float fallback) const {
    return typed_or<float>(find(key), fallback);
}

void TablePreferenceStore::set_string(std::string_view key, std::string_view value) {
    put(key, PrefValue(std::in_place_type<std::string>, value));
}

void TablePreferenceStore::set_int(std::string_view key, std::int32_t value) {
    put(key, PrefValue(std::in_place_type<std::int32_t>, value));
}

void TablePreferenceStore::set_float(std::string_view key, float value) {
    if (std::isnan(value)) {
        log::warn("preferences: refused NaN for key '", key, "'");
        return;
    }
    put(key, PrefValue(std::in_place_type<float>, value));
}

bool TablePreferenceStore::has_key(std::string_view key) const { return find(key) != nullptr; }

void TablePreferenceStore::delete_key(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    touch(key);
}

void TablePreferenceStore::delete_all() {
    values_.clear();
    // The wipe covers every earlier change, so they need not be replayed one by one.
    pending_keys_.clear();
    pending_clear_ = true;
}

std::vector<std::string> TablePreferenceStore::keys() const {
    std::vector<std::string> all;
    all.reserve(values_.size());
    for (const auto& [key, value] : values_) all.push_back(key);
    std::sort(all.begin(), all.end());
    return all;
}

const PrefValue* TablePreferenceStore::find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

void TablePreferenceStore::load(std::string key, PrefValue value) {
    values_.insert_or_assign(std::move(key), std::move(value));
}

void TablePreferenceStore::mark_committed() {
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
    touch(key);
}

void TablePreferenceStore::touch(std::string_view key) {
    if (pending_keys_.find(key) == pending_keys_.end()) pending_keys_.emplace(key);
}

}  // namespace engine
