/*
 * Writes and reads dates, durations, zone offsets and HTTP date headers as text. The date writer,
 * the date reader and the duration writer all cut their pattern into pieces with split_pattern and
 * then walk the pieces in order, so a pattern means the same in both directions. read_http_date
 * checks the header's fixed layout itself, then rebuilds the text for read_date_time and turns its
 * exception into an empty result. The offset pair works by fixed positions, without a pattern. No
 * state is kept between calls.
 */
#include "game/clock/date_time.hpp"

#include <array>
#include <cctype>
#include <cstdlib>
#include <vector>

namespace game {
namespace {

using namespace std::chrono;

// A field uses letter and count, a literal only its text: "dd/MM" becomes d with count 2, the
// literal "/", then M with count 2.
struct Piece {
    char letter = 0;  // 0: literal text
    int count = 0;
    std::string literal;
};

// isalpha is undefined for a negative char, which a byte of non-ASCII text can be, hence the cast.
bool is_letter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

// The pattern as fields (a run of one letter) and literal text. `letters` are the ones with a
// meaning; any other letter is refused rather than written as it stands.
std::vector<Piece> split_pattern(std::string_view pattern, std::string_view letters) {
    std::vector<Piece> pieces;
    auto add_literal = [&](char c) {
        // Neighbouring literal characters share one piece. A new piece starts only at the
        // beginning or after a field, and it gets its character at once, so a literal piece is
        // never empty.
        if (pieces.empty() || pieces.back().letter != 0) pieces.push_back({});
        pieces.back().literal += c;
    };
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '\\') {
            // A backslash takes the next character whatever it is, so one at the very end has
            // nothing to take.
            if (++i == pattern.size()) throw DateFormatError("the pattern ends in a backslash");
            add_literal(pattern[i]);
        } else if (c == '\'' || c == '"') {
            // Only the same quote character closes the text; a backslash or the other quote in
            // between is taken literally. Leaving i on the closing quote lets the loop step past
            // it.
            const std::size_t close = pattern.find(c, i + 1);
            if (close == std::string_view::npos) throw DateFormatError("the pattern has an unclosed quote");
            for (std::size_t k = i + 1; k < close; ++k) add_literal(pattern[k]);
            i = close;
        } else if (is_letter(c)) {
            if (letters.find(c) == std::string_view::npos)
                throw DateFormatError(std::string("the pattern letter '") + c + "' is not supported");
            int count = 1;
            while (i + 1 < pattern.size() && pattern[i + 1] == c) ++count, ++i;
            pieces.push_back({c, count, {}});
        } else {
            add_literal(c);
        }
    }
    return pieces;
}

// Pads with zeros on the left and never cuts: 7 with two digits gives "07", while 123 stays "123".
std::string padded(long long value, int digits) {
    std::string text = std::to_string(value);
    if (static_cast<int>(text.size()) < digits) text.insert(0, digits - text.size(), '0');
    return text;
}

// Writing and reading both call this for each field, so they accept the same set: yyyy, and one or
// two of any other letter. "yy" or "MMM" throws.
void check_date_field(const Piece& piece) {
    const bool fine = piece.letter == 'y' ? piece.count == 4 : piece.count <= 2;
    if (!fine) throw DateFormatError("the pattern field '" + std::string(piece.count, piece.letter) + "' is not supported");
}

}  // namespace

// Does not check ranges, unlike read_date_time. Hours, minutes and seconds simply add up, so hour
// 25 lands at 01:00 on the next day. The month must be 1 to 12 for the date to be defined.
DateTime make_date_time(int year, unsigned month, unsigned day, int hours, int minutes, int seconds) {
    const local_days date{std::chrono::year{year} / std::chrono::month{month} / std::chrono::day{day}};
    return date + std::chrono::hours{hours} + std::chrono::minutes{minutes} + std::chrono::seconds{seconds};
}

// floor goes towards the past even for negative counts: one second before 1970 belongs to 31
// December 1969, where a truncating cast would give 1 January 1970.
DateTime start_of_day(DateTime time) { return floor<days>(time); }

std::string write_date_time(DateTime time, std::string_view pattern) {
    const local_days date = floor<days>(time);
    const year_month_day ymd{date};
    // The date was floored, so the difference lies between 0 and 86399 s and no clock part comes
    // out negative.
    const hh_mm_ss<seconds> clock{time - date};
    std::string text;
    for (const Piece& piece : split_pattern(pattern, "dMyHms")) {
        if (piece.letter == 0) {
            text += piece.literal;
            continue;
        }
        check_date_field(piece);
        long long value = 0;
        switch (piece.letter) {
            case 'd': value = static_cast<unsigned>(ymd.day()); break;
            case 'M': value = static_cast<unsigned>(ymd.month()); break;
            case 'y': value = static_cast<int>(ymd.year()); break;
            case 'H': value = clock.hours().count(); break;
            case 'm': value = clock.minutes().count(); break;
            case 's': value = clock.seconds().count(); break;
        }
        text += padded(value, piece.count);
    }
    return text;
}

DateTime read_date_time(std::string_view text, std::string_view pattern) {
    // Fields the pattern leaves out keep these values, so "08:30" read with "HH:mm" is 08:30 on 1
    // January of year 1.
    int day = 1, month = 1, year = 1, hour = 0, minute = 0, second = 0;
    std::size_t at = 0;
    const auto mismatch = [&] { return DateFormatError("'" + std::string(text) + "' does not match '" + std::string(pattern) + "'"); };
    for (const Piece& piece : split_pattern(pattern, "dMyHms")) {
        if (piece.letter == 0) {
            // at never passes the end of the text, so substr cannot throw; at the end it gives an
            // empty view, which no literal equals.
            if (text.substr(at, piece.literal.size()) != piece.literal) throw mismatch();
            at += piece.literal.size();
            continue;
        }
        check_date_field(piece);
        // A single letter takes one or two digits; a doubled one exactly two, yyyy exactly four.
        const std::size_t least = piece.count == 1 ? 1 : static_cast<std::size_t>(piece.count);
        const std::size_t most = piece.count == 1 ? 2 : static_cast<std::size_t>(piece.count);
        std::size_t digits = 0;
        int value = 0;
        // Takes as many digits as allowed and never gives one back: with "dM", the text "123"
        // reads as day 12, month 3, while "12" fails because nothing is left for the month.
        while (digits < most && at + digits < text.size() && std::isdigit(static_cast<unsigned char>(text[at + digits])))
            value = value * 10 + (text[at + digits++] - '0');
        if (digits < least) throw mismatch();
        at += digits;
        switch (piece.letter) {
            case 'd': day = value; break;
            case 'M': month = value; break;
            case 'y': year = value; break;
            case 'H': hour = value; break;
            case 'm': minute = value; break;
            case 's': second = value; break;
        }
    }
    // Text left over after the last piece is a mismatch too.
    if (at != text.size()) throw mismatch();
    const year_month_day ymd{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                             std::chrono::day{static_cast<unsigned>(day)}};
    // Checked only once all fields are in, since the length of a month depends on month and year:
    // 29/02/2023 is refused, 29/02/2024 accepted. A leap second written as 60 is refused.
    if (!ymd.ok() || hour > 23 || minute > 59 || second > 59) throw DateFormatError("'" + std::string(text) + "' is no real date and time");
    return local_days{ymd} + hours{hour} + minutes{minute} + seconds{second};
}

std::string write_time_span(TimeSpan span, std::string_view pattern) {
    const milliseconds whole = span < TimeSpan::zero() ? -span : span;
    // Milliseconds are dropped, not rounded: 1999 ms counts as 1 s.
    const long long total_seconds = duration_cast<seconds>(whole).count();
    std::string text;
    for (const Piece& piece : split_pattern(pattern, "dhms")) {
        if (piece.letter == 0) {
            text += piece.literal;
            continue;
        }
        // Days may repeat freely because the count is only a minimum width: 5 days with "ddd"
        // gives "005".
        if (piece.letter != 'd' && piece.count > 2)
            throw DateFormatError("the pattern field '" + std::string(piece.count, piece.letter) + "' is not supported");
        long long value = 0;
        switch (piece.letter) {
            case 'd': value = total_seconds / 86400; break;
            // Each part is what the next larger unit leaves over: 90061 s is 1 day, 1 hour, 1
            // minute and 1 second, as 90061 / 3600 = 25 and 25 % 24 = 1.
            case 'h': value = total_seconds / 3600 % 24; break;
            case 'm': value = total_seconds / 60 % 60; break;
            case 's': value = total_seconds % 60; break;
        }
        text += padded(value, piece.count);
    }
    return text;
}

std::string offset_text(std::chrono::minutes offset) {
    // Splitting the magnitude keeps the minus sign out of both parts: -210 gives "-03:30", and -30
    // gives "-00:30".
    const long long total = offset.count() < 0 ? -offset.count() : offset.count();
    return std::string(offset.count() < 0 ? "-" : "+") + padded(total / 60, 2) + ":" + padded(total % 60, 2);
}

std::optional<std::chrono::minutes> read_offset(std::string_view text) {
    const auto digit = [&](std::size_t i) { return std::isdigit(static_cast<unsigned char>(text[i])) != 0; };
    // The length test comes first, as every index used here and below relies on it.
    if (text.size() != 6 || (text[0] != '+' && text[0] != '-') || text[3] != ':') return std::nullopt;
    if (!digit(1) || !digit(2) || !digit(4) || !digit(5)) return std::nullopt;
    const int hours = (text[1] - '0') * 10 + (text[2] - '0');
    const int mins = (text[4] - '0') * 10 + (text[5] - '0');
    if (hours > 23 || mins > 59) return std::nullopt;
    const int total = hours * 60 + mins;
    // The sign goes on the total, because hours of zero could not carry it: "-00:30" must give
    // -30.
    return std::chrono::minutes{text[0] == '-' ? -total : total};
}

std::optional<std::chrono::sys_seconds> read_http_date(std::string_view text) {
    // IMF-fixdate, the form every current server sends: "Sun, 06 Nov 1994 08:49:37 GMT".
    static constexpr std::array<std::string_view, 7> kDays{"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    static constexpr std::array<std::string_view, 12> kMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
        text.remove_suffix(1);
    // With the length fixed at 29, all the positions used below exist.
    if (text.size() != 29 || text.substr(3, 2) != ", " || text[7] != ' ' || text[11] != ' ' || text[16] != ' ' ||
        text[19] != ':' || text[22] != ':' || text.substr(25) != " GMT")
        return std::nullopt;
    // The weekday only has to be one of the seven names; it is not compared with the date.
    bool known_day = false;
    for (std::string_view name : kDays) known_day = known_day || text.substr(0, 3) == name;
    // 0 stands for no match, so the names count from 1. The comparison is case-sensitive.
    unsigned month = 0;
    for (unsigned m = 0; m < kMonths.size(); ++m)
        if (text.substr(8, 3) == kMonths[m]) month = m + 1;
    if (!known_day || month == 0) return std::nullopt;
    try {
        // The example becomes "06/11/1994 08:49:37". The month comes from to_string without a
        // leading zero, which is why the pattern has a single M.
        const DateTime date = read_date_time(std::string(text.substr(5, 2)) + "/" + std::to_string(month) + "/" +
                                                 std::string(text.substr(12, 4)) + " " + std::string(text.substr(17, 8)),
                                             "dd/M/yyyy HH:mm:ss");
        // The header is in GMT, so the same count of seconds is already the UTC moment and no
        // offset is applied.
        return sys_seconds{date.time_since_epoch()};
    } catch (const DateFormatError&) {
        return std::nullopt;
    }
}

}  // namespace game
