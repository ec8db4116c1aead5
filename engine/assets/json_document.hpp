#pragma once
// JSON text of the game's data files: parsing that says where a broken file broke, and short
// descriptions of values for error lines ("expected a number, got \"abc\"").

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

using Json = nlohmann::json;

// Where and why a text is not JSON.
struct JsonSyntaxError {
    std::string pointer;  // JSON pointer of the value being read when it broke ("/children/0"; "" = the top)
    std::string message;  // "malformed JSON at line 4, column 3: syntax error while parsing object - ..."
};

// Parses a data file. `//` and `/* */` comments are allowed, so content files can explain
// themselves. On failure returns nullopt and, when asked, where it broke.
std::optional<Json> parse_json(std::string_view text, JsonSyntaxError* error = nullptr);

// `"abc"`, `12`, `true`, `null`, `an object`, `an array of 3`: what a value is, kept short.
std::string describe_json(const Json& value);

// One step of a JSON pointer: '~' and '/' escaped as "~0" and "~1".
std::string json_pointer_step(std::string_view key);

}  // namespace engine
