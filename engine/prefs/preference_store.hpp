#pragma once
// The key-value preference store the game keeps its saved settings in.
//
// Three value types: text, 32-bit signed integer, 32-bit float. A key holds one value of one
// type; writing another type replaces it. Reading a key as another type than it holds gives its
// value in that type when it has one (an integer as a float, a float as an integer truncated
// toward zero, text that writes a number as that number, a number as its text; see
// value_conversion.hpp), else the fallback. Reads come from memory; writes are visible at once
// and reach the disk on commit().

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class PrefType : int { Text = 0, Int = 1, Float = 2 };

class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;

    virtual std::string get_string(std::string_view key, std::string_view fallback = "") const = 0;
    virtual std::int32_t get_int(std::string_view key, std::int32_t fallback = 0) const = 0;
    virtual float get_float(std::string_view key, float fallback = 0.0f) const = 0;

    virtual void set_string(std::string_view key, std::string_view value) = 0;
    virtual void set_int(std::string_view key, std::int32_t value) = 0;
    virtual void set_float(std::string_view key, float value) = 0;

    virtual bool has_key(std::string_view key) const = 0;
    // How many keys the store holds.
    virtual std::size_t size() const = 0;
    virtual void delete_key(std::string_view key) = 0;
    virtual void delete_all() = 0;

    // Keeps a copy of everything the store holds now where the game never writes again, before
    // something wipes it: the saved store copies its file to <file>.<why>-<time> beside it, the
    // in-memory one keeps a snapshot. Gives the copy's name (its path for a file), or none when
    // no copy could be kept; the caller must then wipe nothing. The store itself is unchanged.
    virtual std::optional<std::filesystem::path> keep_copy_aside(std::string_view why) = 0;

    // Makes every write so far durable, all or nothing. The runtime calls it at the end of each
    // frame and when the app pauses or quits; a no-op when nothing changed.
    virtual void commit() = 0;
};

}  // namespace engine
