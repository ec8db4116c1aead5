/*
 * Parses JSON text and produces the wording used in error lines. parse_json builds the tree in a
 * first pass that does not throw; only if that fails and the caller wants details does it parse
 * again with PointerTracker, whose stack of open containers gives the place of the error.
 * describe_json and json_pointer_step turn values and keys into short text for messages and
 * pointers.
 */
#include "engine/assets/json_document.hpp"

#include <cstddef>
#include <vector>

namespace engine {
namespace {

// Follows the parser through the text to know the JSON pointer of the value it is reading,
// so a syntax error can say where in the tree it happened.
class PointerTracker : public nlohmann::json_sax<Json> {
public:
    // Joins one step per open container, outermost first. For {"children": [{}, {"x": ?}]} the
    // frames at the error give "/children/1/x". An object between members has no key and adds no
    // step, so the pointer then names the object itself.
    std::string pointer() const {
        std::string out;
        for (const Frame& frame : frames_) {
            if (frame.array) out += "/" + std::to_string(frame.index);
            else if (frame.has_key) out += "/" + json_pointer_step(frame.key);
        }
        return out;
    }
    std::string message;

    bool null() override { return value(); }
    bool boolean(bool) override { return value(); }
    bool number_integer(number_integer_t) override { return value(); }
    bool number_unsigned(number_unsigned_t) override { return value(); }
    bool number_float(number_float_t, const string_t&) override { return value(); }
    bool string(string_t&) override { return value(); }
    bool binary(binary_t&) override { return value(); }
    bool start_object(std::size_t) override { return open(false); }
    bool key(string_t& key) override {
        // A key is reported only inside an object, after start_object has pushed its frame, so
        // back() exists.
        frames_.back().key = key;
        frames_.back().has_key = true;
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(true); }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception& error) override {
        message = error.what();
        // "[json.exception.parse_error.101] parse error at line 1, ..." -> "at line 1, ..."
        const std::string marker = "parse error ";
        // The bracketed prefix spells it "parse_error", with an underscore, so the search skips it
        // and finds the words after it. A message without the marker is kept whole.
        if (auto at = message.find(marker); at != std::string::npos) message = message.substr(at + marker.size());
        // Returning false ends the parse, which leaves frames_ as they stood at the error for
        // pointer() to read.
        return false;
    }

private:
    // One open container: index is the element being read in an array, while key counts only when
    // has_key is set, in an object.
    struct Frame {
        bool array = false;
        bool has_key = false;
        std::size_t index = 0;
        std::string key;
    };
    // The parent's frame is not advanced yet, because the new container is still the value being
    // read there.
    bool open(bool array) {
        frames_.push_back(Frame{array, false, 0, {}});
        return true;
    }
    bool close() {
        // Popped first, so that value() advances the parent: a finished container is itself one
        // value of it.
        frames_.pop_back();
        return value();
    }
    // A value ended inside the innermost container: move past it.
    bool value() {
        // No frame is left when the value is the root, so there is nothing to advance.
        if (frames_.empty()) return true;
        Frame& frame = frames_.back();
        if (frame.array) ++frame.index;
        else frame.has_key = false;
        return true;
    }
    std::vector<Frame> frames_;
};

}  // namespace

std::optional<Json> parse_json(std::string_view text, JsonSyntaxError* error) {
    Json parsed = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
    if (!parsed.is_discarded()) return parsed;
    if (error) {
        PointerTracker tracker;
        // Comments must be allowed here as in the first pass, or a commented file would be
        // reported as broken at its first comment.
        Json::sax_parse(text.begin(), text.end(), &tracker, nlohmann::json::input_format_t::json, /*strict=*/true,
                        /*ignore_comments=*/true);
        error->pointer = tracker.pointer();
        error->message = "malformed JSON " + (tracker.message.empty() ? std::string("text") : tracker.message);
    }
    return std::nullopt;
}

std::string describe_json(const Json& value) {
    constexpr std::size_t kLongest = 40;
    switch (value.type()) {
        case Json::value_t::object: return value.empty() ? "an empty object" : "an object";
        case Json::value_t::array:
            return value.empty() ? "an empty array" : "an array of " + std::to_string(value.size());
        case Json::value_t::string: {
            // dump() adds quotes and escapes, and the limit counts bytes of that form. Fifty plain
            // letters dump to 52 bytes; the first 36 plus the four-byte ending make 40.
            std::string shown = value.dump();
            if (shown.size() > kLongest) shown = shown.substr(0, kLongest - 4) + "...\"";
            return shown;
        }
        default: return value.dump();
    }
}

std::string json_pointer_step(std::string_view key) {
    std::string out;
    out.reserve(key.size());
    // A single pass keeps the escapes apart: "a/b~c" becomes "a~1b~0c", and the '~' written for a
    // slash is not escaped again.
    for (char c : key) {
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
    return out;
}

}  // namespace engine
