#pragma once
// Reading the game's data tables ("Data/Map", "Language/english") without ceremony.
//
//   auto map = engine::load_json(resources, "Data/Map");
//   for (std::size_t i = 0; map && i < map->view()["levels"].size(); ++i) {
//       engine::JsonView level = map->view()["levels"][i];
//       std::string name = level["name"].text();
//       int stars = level["stars"].integer(3);
//   }
//
// Lookups never throw. A missing member reads as its fallback, silently; a value of the wrong
// kind reads as the fallback and logs a warning naming the file and the JSON pointer. For
// anything else, json() gives the nlohmann value itself.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/json_document.hpp"

namespace engine {

class Resources;

class JsonView {
public:
    JsonView() = default;
    // A view of a whole document; `source` names it in warnings ("Data/Map.json").
    JsonView(const Json& root, std::string source);

    // A value is here (null counts as a value).
    bool exists() const { return value_ != nullptr; }
    // The value, or nullptr when missing.
    const Json* json() const { return value_; }

    // A member of an object / an element of an array; a view of nothing when absent.
    JsonView operator[](std::string_view key) const;
    JsonView operator[](std::size_t index) const;
    // Elements of an array or members of an object; 0 for anything else.
    std::size_t size() const;
    // Member names of an object, sorted.
    std::vector<std::string> keys() const;

    // A string as it is; a number or true/false written out ("12", "2.5", "true").
    std::string text(std::string_view fallback = {}) const;
    // A whole number: an integer, a number with no fraction, or a string that is one ("12").
    int integer(int fallback = 0) const;
    // Any number, or a string that is one ("2.5").
    double number(double fallback = 0) const;
    // true/false only.
    bool boolean(bool fallback = false) const;

    const std::string& pointer() const { return pointer_; }
    const std::string& source() const;

private:
    JsonView(const Json* value, std::shared_ptr<const std::string> source, std::string pointer);
    template <class T>
    T wrong(std::string_view expected, T fallback) const;

    const Json* value_ = nullptr;
    std::shared_ptr<const std::string> source_;
    std::string pointer_;
};

// A parsed data file and the name warnings give it.
struct JsonDocument {
    Json root;
    std::string file;  // "Data/Map.json"
    JsonView view() const { return JsonView(root, file); }
};

// Reads and parses a resource; nullopt with a logged error naming the file and where it broke.
std::optional<JsonDocument> load_json(const Resources& resources, std::string_view path);

}  // namespace engine
