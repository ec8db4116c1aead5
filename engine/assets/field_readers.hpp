#pragma once
// Readers of single field values from JSON. Each checks the value's kind and range, records an
// error at the reader's current JSON pointer when it is wrong, and returns whether it read.
// field_codec.hpp composes them into readers for any supported field type.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/assets/load_context.hpp"
#include "engine/assets/template_ref.hpp"
#include "engine/base/math.hpp"
#include "engine/core/transform.hpp"

namespace engine {

// No number in a file may be larger than this, whatever it stands for: a force, a speed, a
// size. A finite but absurd value (1e20) would pass every type check, then break the physics
// engine's geometry or overflow a float on the way in.
inline constexpr double kMostMagnitude = 1e9;

bool read_value(const Json& json, LoadContext& context, bool& out);         // true / false
bool read_value(const Json& json, LoadContext& context, int& out);          // a whole number (2.0 is fine)
bool read_value(const Json& json, LoadContext& context, float& out);        // ±kMostMagnitude, "Infinity", "-Infinity"
bool read_value(const Json& json, LoadContext& context, double& out);       // ±kMostMagnitude, "Infinity", "-Infinity"
bool read_value(const Json& json, LoadContext& context, std::string& out);  // a string
bool read_value(const Json& json, LoadContext& context, Vec2& out);         // [x, y]
bool read_value(const Json& json, LoadContext& context, Vec3& out);         // [x, y, z], or [x, y] keeping out.z
bool read_value(const Json& json, LoadContext& context, Color& out);        // [r, g, b(, a)] in 0..1, "#rrggbb(aa)"

// Whether every number of `json` (the value itself, or those inside its arrays and objects a few
// levels down: a vector, a list of vectors) lies within least..most; each one outside is an
// error at its own pointer. Anything else (text, deeper nesting) is left to the field's reader.
bool numbers_within(const Json& json, LoadContext& context, double least, double most);

// An enum value by name, or by the number of one of its names.
bool read_enum(const Json& json, LoadContext& context, std::type_index type, const std::type_info& info,
               long long& out);
// A well-formed asset name, passed by the kind's installed check if there is one; "" for none.
bool read_asset_name(const Json& json, LoadContext& context, std::type_index kind, std::string_view label,
                     std::string& out);
// A template reference: null or "" for none, else a resource path that exists. `out` gets the
// path, bound to no library (a copy's field is bound when the copy is built).
bool read_template_ref(const Json& json, LoadContext& context, TemplateRef& out);
// An object reference: null for none (a null slot), else a path noted for checking.
std::optional<std::shared_ptr<const int>> read_object_ref(const Json& json, LoadContext& context,
                                                          const std::type_info* component,
                                                          std::function<bool(const TypeInfo&)> accepts);

// The members of a JSON object read as fields of the registered type; every member must be one.
// The writes come back in the type's registration order.
std::optional<std::vector<Apply>> read_fields(const TypeInfo& type, const Json& json, LoadContext& context);
// The registered struct type for a nested field, or null with an error.
const TypeInfo* find_struct(LoadContext& context, std::type_index type, const std::type_info& info);

// "expected <what>, got <value>" at the current pointer; returns false for `return expected(...)`.
bool expected(LoadContext& context, std::string_view what, const Json& got);

}  // namespace engine
