/*
 * Judges an address by its text alone, with no lookup: the scheme fixes where the host starts,
 * then every byte is checked.
 */
#include "engine/platform/web_client.hpp"

#include <cctype>

namespace engine {

bool is_web_address(std::string_view address) {
    auto starts_no_case = [&](std::string_view start) {
        if (address.size() < start.size()) return false;
        for (std::size_t i = 0; i < start.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(address[i])) != start[i]) return false;
        return true;
    };
    std::size_t host = 0;
    if (starts_no_case("https://"))
        host = 8;
    else if (starts_no_case("http://"))
        host = 7;
    else
        return false;
    if (host >= address.size() || address[host] == '/' || address[host] == '?' || address[host] == '#') return false;
    for (const char c : address)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
    return true;
}

}  // namespace engine
