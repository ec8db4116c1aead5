/*
 * Gives forgiving read access to parsed JSON: a missing or null value yields the caller's fallback
 * silently, a value of the wrong kind yields it with a logged warning. Indexing does not fail but
 * returns a view without a value, so lookups can be chained and tested at the end. Views carry the
 * source name and JSON pointer along for those warnings. load_json reads and parses a resource
 * into a document that views can be made on.
 */
#include "engine/assets/json_view.hpp"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/assets/resources.hpp"
#include "engine/base/log.hpp"

namespace engine {
namespace {

// source() returns a reference, so its stand-by text needs static storage.
const std::string kNoSource = "(no file)";

// The whole text must be a number: from_chars stops at the "p" of "12px", so `stop` is not `end`
// and the result is nullopt. A leading space or "+" fails too.
std::optional<double> number_from_text(const std::string& text) {
    double value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end || text.empty()) return std::nullopt;
    return value;
}

}  // namespace

// Keeps the address of `root`, not a copy, so the Json must outlive this view and the views
// indexed from it. The source name is shared among them.
JsonView::JsonView(const Json& root, std::string source)
    : value_(&root), source_(std::make_shared<const std::string>(std::move(source))) {}

JsonView::JsonView(const Json* value, std::shared_ptr<const std::string> source, std::string pointer)
    : value_(value), source_(std::move(source)), pointer_(std::move(pointer)) {}

const std::string& JsonView::source() const { return source_ ? *source_ : kNoSource; }

JsonView JsonView::operator[](std::string_view key) const {
    const Json* found = nullptr;
    if (value_ && value_->is_object())
        if (auto it = value_->find(key); it != value_->end()) found = &*it;
    // The pointer grows even when nothing was found.
    return JsonView(found, source_, pointer_ + "/" + json_pointer_step(key));
}

JsonView JsonView::operator[](std::size_t index) const {
    const Json* found = value_ && value_->is_array() && index < value_->size() ? &(*value_)[index] : nullptr;
    return JsonView(found, source_, pointer_ + "/" + std::to_string(index));
}

std::size_t JsonView::size() const {
    // The kind is tested because Json::size() gives 1 for a plain string or number.
    return value_ && (value_->is_array() || value_->is_object()) ? value_->size() : 0;
}

std::vector<std::string> JsonView::keys() const {
    std::vector<std::string> names;
    if (value_ && value_->is_object())
        for (const auto& [key, ignored] : value_->items()) names.push_back(key);
    return names;
}

// Dereferences value_, so callers must have dealt with a missing value first.
template <class T>
T JsonView::wrong(std::string_view expected, T fallback) const {
    const Json shown(fallback);  // written as in the file: true, "text", 3
    log::warn(source(), ": ", pointer_.empty() ? "(top)" : pointer_, ": expected ", expected, ", got ",
              describe_json(*value_), "; using ", shown.dump());
    return fallback;
}

std::string JsonView::text(std::string_view fallback) const {
    if (!value_ || value_->is_null()) return std::string(fallback);
    if (value_->is_string()) return value_->get<std::string>();
    if (value_->is_number() || value_->is_boolean()) return value_->dump();
    return wrong<std::string>("text", std::string(fallback));
}

int JsonView::integer(int fallback) const {
    if (!value_ || value_->is_null()) return fallback;
    std::optional<double> number;
    // Integers stored as signed, such as -5, are compared exactly; unsigned ones, fractions and
    // numeric text go through double below.
    if (value_->is_number_integer() && !value_->is_number_unsigned()) {
        auto whole = value_->get<long long>();
        if (whole >= std::numeric_limits<int>::min() && whole <= std::numeric_limits<int>::max())
            return static_cast<int>(whole);
        return wrong("a whole number in the int range", fallback);
    }
    if (value_->is_number()) number = value_->get<double>();
    else if (value_->is_string()) number = number_from_text(value_->get<std::string>());
    // The range test comes before the cast, which is undefined for a double outside int. "7" and
    // 7.0 give 7; 2.5 gives the fallback.
    if (number && std::trunc(*number) == *number && *number >= std::numeric_limits<int>::min() &&
        *number <= std::numeric_limits<int>::max())
        return static_cast<int>(*number);
    return wrong("a whole number", fallback);
}

double JsonView::number(double fallback) const {
    if (!value_ || value_->is_null()) return fallback;
    if (value_->is_number()) return value_->get<double>();
    if (value_->is_string())
        if (auto parsed = number_from_text(value_->get<std::string>())) return *parsed;
    return wrong("a number", fallback);
}

bool JsonView::boolean(bool fallback) const {
    if (!value_ || value_->is_null()) return fallback;
    if (value_->is_boolean()) return value_->get<bool>();
    return wrong("true or false", fallback);
}

std::optional<JsonDocument> load_json(const Resources& resources, std::string_view path) {
    std::optional<Resources::Text> text = resources.read(path);
    if (!text) return std::nullopt;
    JsonSyntaxError error;
    std::optional<Json> parsed = parse_json(text->text, &error);
    if (!parsed) {
        log::error(text->file, ": ", error.pointer.empty() ? "" : error.pointer + ": ", error.message);
        return std::nullopt;
    }
    return JsonDocument{std::move(*parsed), std::move(text->file)};
}

}  // namespace engine
