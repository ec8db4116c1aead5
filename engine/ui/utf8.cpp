/*
 * Steps through UTF-8 by reading a lead byte for the expected length, then taking only the
 * continuation bytes really present. Counting is repeated stepping.
 */
#include "engine/ui/utf8.hpp"

namespace engine::utf8 {
namespace {
bool continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

std::size_t sequence_length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 1;  // a stray continuation byte or an invalid lead
}
}  // namespace

std::size_t next(std::string_view text, std::size_t index) {
    if (index >= text.size()) return text.size();
    std::size_t want = sequence_length(static_cast<unsigned char>(text[index]));
    // Starting one past index guarantees progress even on invalid bytes, so length() terminates. A
    // sequence cut short stops before the next letter.
    std::size_t end = index + 1;
    while (end < text.size() && end < index + want && continuation(static_cast<unsigned char>(text[end]))) ++end;
    return end;
}

std::size_t length(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); i = next(text, i)) ++count;
    return count;
}

}  // namespace engine::utf8
