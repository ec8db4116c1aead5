// The clock's readers of outside text: the Date header of a web answer (any server's bytes), and
// the login times and zone the save keeps (damaged outside the game). Whatever they are given,
// they read or refuse without a crash, and what reads writes back to the same moment.

#include <chrono>
#include <string>

#include "fuzz/fuzz_support.hpp"
#include "game/clock/date_time.hpp"

namespace {

constexpr const char* kSavedTimeFormat = "dd/MM/yyyy HH:mm:ss";  // how the clock saves a moment

}  // namespace

void fuzz::prepare(Preparation& preparation) {
    // Texts the game and web servers really write, made by the game's own writers.
    const game::DateTime moments[] = {game::make_date_time(2027, 1, 3, 1, 2, 3), game::make_date_time(1999, 12, 31, 23, 59, 59),
                                      game::make_date_time(2028, 2, 29)};
    int n = 0;
    for (const game::DateTime& moment : moments)
        preparation.add_seed("saved-" + std::to_string(n++), "S" + game::write_date_time(moment, kSavedTimeFormat));
    for (const char* header : {"Sun, 06 Nov 1994 08:49:37 GMT", "Sun, 03 Jan 2027 01:07:50 GMT", "Sunday, 06-Nov-94 08:49:37 GMT"})
        preparation.add_seed("header-" + std::to_string(n++), std::string("H") + header);
    for (const char* zone : {"+07:00", "-03:30", "+00:00", "+14:00"}) preparation.add_seed("zone-" + std::to_string(n++), std::string("Z") + zone);
    for (const char* word : {"GMT", "Mon", "Feb", "/", ":", "+", "-", "29", "2147483647"}) preparation.add_word(word);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(fuzz::as_text(data, size));
    if (input.empty()) return 0;
    const char kind = input.front();  // which reader gets the rest
    const std::string text = input.substr(1);
    if (kind == 'H') {
        if (const auto utc = game::read_http_date(text)) {
            const auto again = game::read_http_date(text);
            if (!again || *again != *utc) fuzz::broken("a Date header read twice gives two moments");
        }
    } else if (kind == 'Z') {
        if (const auto offset = game::read_offset(text)) {
            const auto again = game::read_offset(game::offset_text(*offset));
            if (!again || *again != *offset) fuzz::broken("a zone offset does not read back as it was written");
        }
    } else {
        try {
            const game::DateTime moment = game::read_date_time(text, kSavedTimeFormat);
            const game::DateTime again = game::read_date_time(game::write_date_time(moment, kSavedTimeFormat), kSavedTimeFormat);
            if (again != moment) fuzz::broken("a saved time does not read back as it was written");
        } catch (const game::DateFormatError&) {
            // refused: what the clock does with it is logged and written afresh
        }
    }
    return 0;
}
