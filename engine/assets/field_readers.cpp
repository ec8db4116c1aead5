/*
 * Turns JSON values into typed C++ values and reports what does not fit. A reader checks the JSON
 * kind, then length or range, and assigns its result last, so a failed read leaves `out` as it
 * was. Errors go to the LoadContext, which also supplies the registry, the template library and
 * the pointer that at() extends while a nested value is read. Object fields take a second route:
 * read_fields collects deferred writes and hands them back once the whole object has read without
 * error.
 */
#include "engine/assets/field_readers.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <utility>

#include "engine/assets/component_registry.hpp"
#include "engine/assets/resources.hpp"
#include "engine/assets/template_library.hpp"

namespace engine {
namespace {

// Needs a JSON number, since get<double>() throws on other kinds. The comparison is made in
// double, before a caller narrows to float, and both ends are included: 1e9 passes, 1000000001
// does not.
bool within_magnitude(const Json& json, LoadContext& context) {
    if (std::fabs(json.get<double>()) <= kMostMagnitude) return true;
    return expected(context, "a number from -1e9 to 1e9", json);
}

bool read_number(const Json& json, LoadContext& context, float& out) {
    if (!json.is_number()) return expected(context, "a number", json);
    if (!within_magnitude(json, context)) return false;
    out = json.get<float>();
    return true;
}

// Short for ranges in messages: 100000, -1e+09, 0.5.
std::string short_number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// `levels` is how many more containers may be opened. With a range of 0 to 10 and levels 3, [[1,
// 2], [3, 50]] opens the outer list at 3 and the pairs at 2, then tests the numbers at 1; the
// error for 50 lands on index 1 of the pair at index 1.
bool numbers_within_at(const Json& json, LoadContext& context, double least, double most, int levels) {
    if (json.is_number()) {
        const double value = json.get<double>();
        if (value >= least && value <= most) return true;
        return expected(context, "a number from " + short_number(least) + " to " + short_number(most), json);
    }
    if (levels == 0) return true;
    bool inside = true;
    if (json.is_array()) {
        for (std::size_t i = 0; i < json.size(); ++i) {
            auto step = context.at(i);
            // The recursive call stands left of && so that it runs even after an earlier element
            // failed; the other order would stop at the first error and hide the rest.
            inside = numbers_within_at(json[i], context, least, most, levels - 1) && inside;
        }
    } else if (json.is_object()) {
        for (const auto& [key, value] : json.items()) {
            auto step = context.at(key);
            inside = numbers_within_at(value, context, least, most, levels - 1) && inside;
        }
    }
    return inside;
}

// JSON has no infinity, so a number field also takes the words "Infinity" and "-Infinity" (a
// joint that never breaks). Inside vectors and colours they mean nothing and stay errors.
std::optional<double> infinity_word(const Json& json) {
    // The match is exact, so "infinity" or "NaN" gives nullopt and the caller goes on to report
    // that it expected a number.
    if (!json.is_string()) return std::nullopt;
    const std::string& word = json.get_ref<const std::string&>();
    if (word == "Infinity") return std::numeric_limits<double>::infinity();
    if (word == "-Infinity") return -std::numeric_limits<double>::infinity();
    return std::nullopt;
}

// The numbers of an [a, b] / [a, b, c] array into `out`, each checked where it sits.
bool read_numbers(const Json& json, LoadContext& context, float* out, std::size_t count) {
    // The caller must have checked that the array has `count` elements, as indexing a const array
    // past its end is undefined. On failure `out` may be partly written, so callers pass a scratch
    // array.
    bool all_read = true;
    for (std::size_t i = 0; i < count; ++i) {
        auto step = context.at(i);
        all_read = read_number(json[i], context, out[i]) && all_read;
    }
    return all_read;
}

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    // tolower() is undefined for most negative values, which a plain char may hold for bytes above
    // 127, hence the unsigned char cast.
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// "#rrggbb" or "#rrggbbaa".
std::optional<Color> hex_color(const std::string& text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    float channels[4] = {1, 1, 1, 1};
    // Digit pairs start at text[1]. Seven characters give i = 0, 1, 2 and leave alpha at 1; nine
    // also give i = 3. A pair "80" becomes 8 * 16 + 0 = 128, then 128 / 255, about 0.502.
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        int high = hex_digit(text[1 + i * 2]), low = hex_digit(text[2 + i * 2]);
        if (high < 0 || low < 0) return std::nullopt;
        channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

// Why an asset name is malformed, or "" when it is fine.
std::string name_problem(const std::string& name) {
    constexpr std::size_t kLongest = 256;
    if (name.size() > kLongest) return "is longer than 256 characters";
    // Without the cast, a platform with signed char would see UTF-8 bytes from 0x80 up as
    // negative, and so as control characters.
    for (char c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return "has a control character";
    // front() and back() need a non-empty name; read_asset_name returns before this check for "".
    if (std::isspace(static_cast<unsigned char>(name.front())) || std::isspace(static_cast<unsigned char>(name.back())))
        return "starts or ends with a space";
    return {};
}

}  // namespace

bool expected(LoadContext& context, std::string_view what, const Json& got) {
    context.error("expected " + std::string(what) + ", got " + describe_json(got));
    return false;
}

bool read_value(const Json& json, LoadContext& context, bool& out) {
    if (!json.is_boolean()) return expected(context, "true or false", json);
    out = json.get<bool>();
    return true;
}

// The value is proved whole and in range before the cast, because converting an out-of-range
// double to int is undefined. 2.0 gives 2, 2.5 is refused as not whole, and 3000000000 as outside
// the range.
bool read_value(const Json& json, LoadContext& context, int& out) {
    constexpr auto kMin = static_cast<double>(std::numeric_limits<int>::min());
    constexpr auto kMax = static_cast<double>(std::numeric_limits<int>::max());
    if (!json.is_number()) return expected(context, "a whole number", json);
    if (json.is_number_unsigned()) {
        if (json.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
            return expected(context, "a whole number in the int range", json);
        out = static_cast<int>(json.get<std::uint64_t>());
        return true;
    }
    // Negative integers and floating-point values get here. A double holds any 32-bit int exactly,
    // and a 64-bit integer big enough to be rounded is far out of range anyway.
    const double value = json.get<double>();
    if (std::trunc(value) != value) return expected(context, "a whole number", json);
    if (value < kMin || value > kMax) return expected(context, "a whole number in the int range", json);
    out = json.is_number_integer() ? static_cast<int>(json.get<long long>()) : static_cast<int>(value);
    return true;
}

bool read_value(const Json& json, LoadContext& context, float& out) {
    // The words come first, since read_number refuses strings; they also skip the magnitude limit,
    // which infinity would fail.
    if (std::optional<double> infinite = infinity_word(json)) {
        out = static_cast<float>(*infinite);
        return true;
    }
    return read_number(json, context, out);
}

bool read_value(const Json& json, LoadContext& context, double& out) {
    if (std::optional<double> infinite = infinity_word(json)) {
        out = *infinite;
        return true;
    }
    // Not handed to read_number, which goes through float and would turn 0.1 into about
    // 0.100000001.
    if (!json.is_number()) return expected(context, "a number", json);
    if (!within_magnitude(json, context)) return false;
    out = json.get<double>();
    return true;
}

bool numbers_within(const Json& json, LoadContext& context, double least, double most) {
    // The 5 in [[[5]]] is still tested, at level 0; inside a fourth array it would be passed over
    // and count as inside.
    constexpr int kLevels = 3;  // a list of vectors of numbers
    return numbers_within_at(json, context, least, most, kLevels);
}

bool read_value(const Json& json, LoadContext& context, std::string& out) {
    if (!json.is_string()) return expected(context, "text", json);
    out = json.get<std::string>();
    return true;
}

bool read_value(const Json& json, LoadContext& context, Vec2& out) {
    if (!json.is_array() || json.size() != 2) return expected(context, "[x, y]", json);
    float xy[2] = {};
    if (!read_numbers(json, context, xy, 2)) return false;
    out = {xy[0], xy[1]};
    return true;
}

bool read_value(const Json& json, LoadContext& context, Vec3& out) {
    if (!json.is_array() || json.size() < 2 || json.size() > 3) return expected(context, "[x, y, z] or [x, y]", json);
    // z starts from the old value, so `out` must be initialized on entry: [1, 2] read into (0, 0,
    // 5) gives (1, 2, 5).
    float xyz[3] = {0, 0, out.z};
    if (!read_numbers(json, context, xyz, json.size())) return false;
    out = {xyz[0], xyz[1], xyz[2]};
    return true;
}

bool read_value(const Json& json, LoadContext& context, Color& out) {
    constexpr std::string_view kColor = "a colour: [r, g, b, a] with channels from 0 to 1, or \"#rrggbb\" / \"#rrggbbaa\"";
    if (json.is_string()) {
        std::optional<Color> parsed = hex_color(json.get<std::string>());
        if (!parsed) return expected(context, kColor, json);
        out = *parsed;
        return true;
    }
    if (!json.is_array() || json.size() < 3 || json.size() > 4) return expected(context, kColor, json);
    float rgba[4] = {1, 1, 1, 1};
    if (!read_numbers(json, context, rgba, json.size())) return false;
    bool in_range = true;
    // A second pass, reached once the elements have read as numbers, so [2, "x", 0] reports just
    // the "x", while [2, 0, -1] gets errors at indexes 0 and 2.
    for (std::size_t i = 0; i < json.size(); ++i)
        if (!(rgba[i] >= 0 && rgba[i] <= 1)) {
            auto step = context.at(i);
            in_range = expected(context, "a channel from 0 to 1", json[i]);
        }
    if (!in_range) return false;
    out = {rgba[0], rgba[1], rgba[2], rgba[3]};
    return true;
}

bool read_enum(const Json& json, LoadContext& context, std::type_index type, const std::type_info& info,
               long long& out) {
    const EnumInfo* names = context.registry().find_enum(type);
    if (!names) {
        context.error("the enum " + readable_type_name(info) + " is not registered");
        return false;
    }
    if (json.is_string())
        for (const auto& [name, value] : names->values)
            if (name == json.get_ref<const std::string&>()) {
                out = value;
                return true;
            }
    // 2.0 is stored as a float and does not match here; an integer that belongs to no name falls
    // through to the error as well.
    if (json.is_number_integer())
        for (const auto& [name, value] : names->values)
            if (value == json.get<long long>()) {
                out = value;
                return true;
            }
    std::string choices;
    for (const auto& [name, value] : names->values) choices += (choices.empty() ? "\"" : ", \"") + name + "\"";
    return expected(context, "a " + names->name + ": one of " + choices + " (or its number)", json);
}

bool read_asset_name(const Json& json, LoadContext& context, std::type_index kind, std::string_view label,
                     std::string& out) {
    // Null and "" succeed without touching `out`, which keeps what it held on entry.
    if (json.is_null()) return true;
    if (!json.is_string()) return expected(context, "a " + std::string(label) + " name", json);
    std::string name = json.get<std::string>();
    if (name.empty()) return true;
    if (std::string problem = name_problem(name); !problem.empty()) {
        context.error(std::string(label) + " name " + describe_json(json) + " " + problem);
        return false;
    }
    // Runs after name_problem, so the kind's check gets a non-empty name with no control
    // characters. A kind without a check takes any well-formed name.
    if (const NameCheck* check = context.registry().name_check(kind))
        if (std::optional<std::string> problem = (*check)(name)) {
            context.error(std::string(label) + " " + describe_json(json) + ": " + *problem);
            return false;
        }
    out = std::move(name);
    return true;
}

bool read_template_ref(const Json& json, LoadContext& context, TemplateRef& out) {
    // None is settled before the library is looked up, so an empty reference reads even where
    // context.library() is null, while a real path is an error there.
    if (json.is_null() || (json.is_string() && json.get_ref<const std::string&>().empty())) return true;
    if (!json.is_string()) return expected(context, "a template path (\"Props/Bomb\")", json);
    const std::string& path = json.get_ref<const std::string&>();
    if (std::optional<std::string> problem = Resources::path_problem(path)) {
        context.error("bad template path " + describe_json(json) + ": " + *problem);
        return false;
    }
    TemplateLibrary* library = context.library();
    if (!library) {
        context.error("template " + describe_json(json) + " cannot be referred to outside a template library");
        return false;
    }
    if (!library->exists(path)) {
        context.error("no template " + describe_json(json) + " in the resources");
        return false;
    }
    context.note_template(path);
    out = TemplateRef(path, nullptr);
    return true;
}

// Two kinds of empty can come back: nullopt for a value of the wrong kind, with its error
// recorded, and an engaged optional holding a null pointer for no object. Callers must test the
// optional first. Unlike in the asset and template readers, "" is not none here.
std::optional<std::shared_ptr<const int>> read_object_ref(const Json& json, LoadContext& context,
                                                          const std::type_info* component,
                                                          std::function<bool(const TypeInfo&)> accepts) {
    if (json.is_null()) return std::shared_ptr<const int>();
    if (!json.is_string()) {
        expected(context, "a path to an object of this file (\"Body/Head\"; \"\" for the root)", json);
        return std::nullopt;
    }
    return context.refer_to_object(json.get<std::string>(), component, std::move(accepts));
}

// All or nothing: nothing is written to a target here, and one bad or unknown member discards the
// writes already collected. An empty object gives an empty list, which is a success.
std::optional<std::vector<Apply>> read_fields(const TypeInfo& type, const Json& json, LoadContext& context) {
    if (!json.is_object()) {
        expected(context, "an object of " + type.name + " fields", json);
        return std::nullopt;
    }
    // Written in registration order, not the file's: a JSON object has no order of its own, and
    // setters may rely on fields registered before them.
    std::vector<std::pair<std::size_t, Apply>> read;
    bool all_read = true;
    for (const auto& [key, value] : json.items()) {
        auto step = context.at(key);
        const FieldInfo* field = type.field(key);
        if (!field) {
            context.error(type.name + " has no field \"" + key + "\"");
            all_read = false;
        } else if (std::optional<Apply> apply = field->read(value, context)) {
            // The subtraction gives the field's registration index, which holds as long as
            // type.field() returns a pointer into type.fields.
            read.emplace_back(static_cast<std::size_t>(field - type.fields.data()), std::move(*apply));
        } else {
            all_read = false;
        }
    }
    // Tested after the loop, so one load reports the errors of all members.
    if (!all_read) return std::nullopt;
    // With "mass" registered before "drag", the object yields drag (1), then mass (0); sorting by
    // index puts mass first again.
    std::sort(read.begin(), read.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Apply> applies;
    applies.reserve(read.size());
    for (auto& [index, apply] : read) applies.push_back(std::move(apply));
    return applies;
}

const TypeInfo* find_struct(LoadContext& context, std::type_index type, const std::type_info& info) {
    const TypeInfo* found = context.registry().find(type);
    if (!found) context.error("the struct " + readable_type_name(info) + " is not registered");
    return found;
}

}  // namespace engine
