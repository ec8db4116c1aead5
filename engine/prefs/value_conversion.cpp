/*
 * Converts a stored value to the type a caller asks for, and words values for the log. Both
 * numeric readers take text through number_in(), which accepts only a whole, finite number, and
 * then narrow the double to their own range. An empty optional means the text gives no usable
 * number, leaving the caller to choose a fallback.
 */
#include "engine/prefs/value_conversion.hpp"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace engine {
namespace {

// The limits are tested before the cast because casting an out-of-range double to an integer is
// undefined. So 3e9 gives 2147483647, and -2.9 gives -2.
std::int32_t truncated(double number) {
    constexpr double kLeast = std::numeric_limits<std::int32_t>::min();
    constexpr double kMost = std::numeric_limits<std::int32_t>::max();
    if (number <= kLeast) return std::numeric_limits<std::int32_t>::min();
    if (number >= kMost) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(number);  // toward zero
}

// The number a whole text writes, when it writes a finite one.
std::optional<double> number_in(const std::string& text) {
    double number = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, number);
    // from_chars stops at the first character it cannot use, so "12abc" is caught by stop != end.
    // It also parses "inf" and "nan", which isfinite turns away.
    if (error != std::errc() || stop != end || text.empty() || !std::isfinite(number)) return std::nullopt;
    return number;
}

std::string shortest(float number) {
    char text[32];
    auto [end, error] = std::to_chars(text, text + sizeof text, number);
    return error == std::errc() ? std::string(text, end) : std::to_string(number);
}

}  // namespace

std::optional<std::int32_t> read_as_int(const PrefValue& value) {
    if (const auto* number = std::get_if<std::int32_t>(&value)) return *number;
    if (const auto* real = std::get_if<float>(&value)) return truncated(*real);
    // Going through double keeps every 32-bit integer exact: "16777217" stays 16777217, which a
    // float could not hold.
    if (auto number = number_in(std::get<std::string>(value))) return truncated(*number);
    return std::nullopt;
}

std::optional<float> read_as_float(const PrefValue& value) {
    if (const auto* real = std::get_if<float>(&value)) return *real;
    if (const auto* number = std::get_if<std::int32_t>(&value)) return static_cast<float>(*number);
    auto number = number_in(std::get<std::string>(value));
    // "1e39" is finite as a double but beyond float, so it counts as no number instead of being
    // narrowed out of range.
    if (!number || std::fabs(*number) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(*number);
}

std::string read_as_text(const PrefValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    if (const auto* number = std::get_if<std::int32_t>(&value)) return std::to_string(*number);
    return shortest(std::get<float>(value));
}

const char* type_name(PrefType type) {
    switch (type) {
        case PrefType::Text: return "text";
        case PrefType::Int: return "integer";
        case PrefType::Float: return "float";
    }
    return "?";
}

std::string describe(const PrefValue& value) {
    std::string shown = read_as_text(value);
    // Quotes set text apart from numbers in the log and make empty text visible.
    if (type_of(value) == PrefType::Text) shown = "\"" + shown + "\"";
    return std::string("the ") + type_name(type_of(value)) + " " + shown;
}

}  // namespace engine
