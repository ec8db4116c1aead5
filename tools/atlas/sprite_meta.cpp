/*
 * Reads a few attributes from the root <svg> start tag by plain text search, without an XML
 * parser. parse_sprite_meta() finds the tag once, then looks up each attribute in it and turns its
 * text into floats. Required or malformed values end in a std::runtime_error that starts with the
 * source name, while absent data- attributes leave the defaults of SpriteMeta in place.
 */
#include "tools/atlas/sprite_meta.hpp"

#include <optional>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace atlas_tool {
namespace {

// The text of the root <svg ...> start tag (comments and the XML declaration skipped).
std::string_view root_tag(std::string_view svg) {
    std::size_t at = 0;
    while ((at = svg.find('<', at)) != std::string_view::npos) {
        if (svg.substr(at, 4) == "<!--") {  // a comment may mention <svg> itself
            // Leaves the position on "-->", which holds no '<', so the next search goes on behind
            // the comment.
            at = svg.find("-->", at);
            if (at == std::string_view::npos) break;
            continue;
        }
        if (svg.substr(at, 4) == "<svg") {
            std::size_t end = svg.find('>', at);
            if (end == std::string_view::npos) break;
            // A view into the caller's text, from "<svg" up to but without the '>'. An empty view
            // means that no such tag was found.
            return svg.substr(at, end - at);
        }
        ++at;
    }
    return {};
}

// Matches name="value" with double quotes and no space around the equals sign; nothing is returned
// when it is absent or its closing quote is missing.
std::optional<std::string> attribute(std::string_view tag, std::string_view name) {
    const std::string key = std::string(name) + "=\"";
    for (std::size_t at = tag.find(key); at != std::string_view::npos; at = tag.find(key, at + 1)) {
        const char before = at > 0 ? tag[at - 1] : ' ';
        if (before != ' ' && before != '\n' && before != '\t' && before != '\r') continue;  // "data-width" is not "width"
        const std::size_t start = at + key.size();
        const std::size_t end = tag.find('"', start);
        if (end == std::string_view::npos) return std::nullopt;
        return std::string(tag.substr(start, end - start));
    }
    return std::nullopt;
}

// Stops at the first thing that is not a number: "28 28 28 28" gives four values, but "0.5,1"
// gives just one, which the callers' count checks then reject.
std::vector<float> numbers(const std::string& text) {
    std::vector<float> values;
    std::istringstream in(text);
    float value = 0;
    while (in >> value) values.push_back(value);
    return values;
}

// A missing attribute, text without a leading number, and a size of zero or less all throw.
float pixel_length(const std::optional<std::string>& text, std::string_view what, std::string_view source) {
    if (!text) throw std::runtime_error(std::string(source) + ": the <svg> element has no " + std::string(what));
    std::vector<float> value = numbers(*text);  // "96" or "96px": the number comes first
    if (value.empty() || value[0] <= 0)
        throw std::runtime_error(std::string(source) + ": bad " + std::string(what) + " \"" + *text + "\"");
    return value[0];
}

}  // namespace

SpriteMeta parse_sprite_meta(std::string_view svg_text, std::string_view source_name) {
    const std::string_view tag = root_tag(svg_text);
    if (tag.empty()) throw std::runtime_error(std::string(source_name) + ": no <svg> element");
    SpriteMeta meta;
    meta.native_width = pixel_length(attribute(tag, "width"), "width", source_name);
    meta.native_height = pixel_length(attribute(tag, "height"), "height", source_name);
    if (auto pivot = attribute(tag, "data-pivot")) {
        std::vector<float> v = numbers(*pivot);
        if (v.size() != 2) throw std::runtime_error(std::string(source_name) + ": data-pivot needs two numbers");
        meta.pivot = {v[0], v[1]};
    }
    if (auto slice = attribute(tag, "data-slice")) {
        std::vector<float> v = numbers(*slice);
        if (v.size() != 4) throw std::runtime_error(std::string(source_name) + ": data-slice needs four numbers");
        // Needs the native size, so width and height are read first. On a sprite 96 wide, borders
        // of 28 and 28 leave 40 for the middle, while 50 and 50 throw; borders that exactly fill
        // the size pass.
        if (v[0] + v[2] > meta.native_width || v[1] + v[3] > meta.native_height)
            throw std::runtime_error(std::string(source_name) + ": data-slice borders overlap");
        meta.slice = {v[0], v[1], v[2], v[3]};
    }
    return meta;
}

}  // namespace atlas_tool
