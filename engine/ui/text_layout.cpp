/*
 * Splits text into measured lines in two stages. break_text cuts it at line feeds and hands each
 * paragraph to a Breaker, which wraps it greedily and appends the lines to the caller's vector.
 * Widths come from the TextMeasurer, on whole candidate lines rather than as sums of words.
 */
#include "engine/ui/text_layout.hpp"

#include "engine/ui/text_measurer.hpp"
#include "engine/ui/utf8.hpp"

namespace engine {
namespace {
// Holds references to the measurer and the output vector, so it must not outlive the break_text
// call that makes it.
struct Breaker {
    const TextMeasurer& measurer;
    std::string_view font;
    int size;
    float wrap;
    std::vector<BrokenLine>& out;

    float width_of(std::string_view s) const { return measurer.measure(font, size, s).x; }
    void emit(std::string_view s) { out.push_back({std::string(s), width_of(s)}); }

    // The longest run of whole code points from the start of `s` that fits; one at least.
    std::size_t fitting_prefix(std::string_view s) const {
        // The first code point is taken unmeasured. Even when it is wider than the line, the
        // caller moves forward and its loop ends.
        std::size_t end = utf8::next(s, 0);
        for (std::size_t next = utf8::next(s, end); end < s.size(); next = utf8::next(s, end)) {
            if (width_of(s.substr(0, next)) > wrap) break;
            end = next;
        }
        return end;
    }

    void paragraph(std::string_view p) {
        if (wrap <= 0 || width_of(p) <= wrap) {
            emit(p);
            return;
        }
        constexpr std::size_t kNone = std::string_view::npos;
        // fit_end is the end of the last word that fits on the current line, or kNone while there
        // is none. With letters and spaces 1 wide and a wrap of 6, "ab cde fgh" reaches fit_end 6,
        // emits "ab cde" and restarts at 7.
        std::size_t line_start = 0, fit_end = kNone, at = 0;
        while (true) {
            std::size_t word = at;
            while (word < p.size() && p[word] == ' ') ++word;
            if (word >= p.size()) break;  // only spaces left
            std::size_t word_end = word;
            while (word_end < p.size() && p[word_end] != ' ') ++word_end;
            if (width_of(p.substr(line_start, word_end - line_start)) <= wrap) {
                fit_end = at = word_end;
                continue;
            }
            if (fit_end != kNone) {  // the word goes to the next line
                emit(p.substr(line_start, fit_end - line_start));
                line_start = at = word;
                fit_end = kNone;
                continue;
            }
            // Alone on its line and still too wide: break it between letters.
            std::size_t cut = line_start + fitting_prefix(p.substr(line_start, word_end - line_start));
            emit(p.substr(line_start, cut - line_start));
            line_start = at = cut;
        }
        if (fit_end != kNone) emit(p.substr(line_start, fit_end - line_start));
    }
};
}  // namespace

std::vector<BrokenLine> break_text(const TextMeasurer& measurer, std::string_view font, int font_size,
                                   std::string_view text, float wrap_width) {
    std::vector<BrokenLine> lines;
    if (text.empty()) return lines;
    Breaker breaker{measurer, font, font_size, wrap_width, lines};
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find('\n', start);
        std::string_view paragraph = text.substr(start, end == std::string_view::npos ? end : end - start);
        // Text with "\r\n" endings would otherwise keep a stray carriage return in the measured
        // line.
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
        breaker.paragraph(paragraph);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

}  // namespace engine
