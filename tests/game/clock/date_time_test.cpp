/*
 * Checks the conversions between times and text: date patterns, durations, zone offsets and HTTP
 * date headers. Good values are compared with exact text or an exact time, and offsets go both
 * ways. Bad input is reported in two manners: the date pattern functions throw DateFormatError,
 * while read_offset and read_http_date return an empty result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/clock/date_time.hpp"

namespace game {
namespace {

using namespace std::chrono;

TEST(DateTime, TheSavedPatternWritesAndReadsBack) {
    const DateTime time = make_date_time(2026, 1, 5, 7, 3, 9);
    EXPECT_EQ(write_date_time(time, "dd/MM/yyyy HH:mm:ss"), "05/01/2026 07:03:09");
    EXPECT_EQ(read_date_time("05/01/2026 07:03:09", "dd/MM/yyyy HH:mm:ss"), time);
    // Single letters write no leading zero, so minute 3 is a plain 3. A backslash keeps the one
    // character after it literal, and quotes do the same for the text between them.
    EXPECT_EQ(write_date_time(time, R"(d\d M/yyyy H'h'm)"), "5d 1/2026 7h3");
}

TEST(DateTime, TextThatDoesNotMatchThePatternIsAnError) {
    const std::vector<std::string> bad{
        "",                          // nothing saved
        "5/01/2026 07:03:09",        // one digit where the pattern doubles
        "05-01-2026 07:03:09",       // another separator
        "05/01/2026 07:03",          // cut short
        "05/01/2026 07:03:09 PM",    // more after the end
        "31/02/2026 10:00:00",       // no such day
        "05/13/2026 10:00:00",       // no such month
        "05/01/2026 24:00:00",       // no such hour
        "2026-01-05T07:03:09",       // another culture's pattern
    };
    for (const std::string& text : bad)
        EXPECT_THROW(read_date_time(text, "dd/MM/yyyy HH:mm:ss"), DateFormatError) << text;
    // Writing can fail too: a month by name is a pattern it does not support, and it throws
    // instead of copying the letters.
    EXPECT_THROW(write_date_time(make_date_time(2026, 1, 1), "dd MMM yyyy"), DateFormatError);
}

TEST(DateTime, DurationPatterns) {
    struct Case {
        TimeSpan span;
        const char* pattern;
        const char* text;
    } cases[] = {
        {days{3} + hours{5} + minutes{3} + seconds{2}, R"(d\d\a\y\,hh\:mm\:ss)", "3day,05:03:02"},
        {days{12} + seconds{59}, R"(d\d\a\y\,hh\:mm\:ss)", "12day,00:00:59"},
        {hours{1} + minutes{30}, R"(mm\:ss)", "30:00"},   // the minutes part, not all the minutes
        {seconds{59} + milliseconds{999}, R"(mm\:ss)", "00:59"},
        {-seconds{75}, R"(mm\:ss)", "01:15"},             // the sign is not written
    };
    // Parts are cut off, not rounded: 59.999 seconds give 00:59. A negative span is split by its
    // size, so -75 seconds give 1 minute and 15 seconds.
    for (const Case& c : cases) EXPECT_EQ(write_time_span(c.span, c.pattern), c.text) << c.text;
}

TEST(DateTime, ZoneOffsetsAsText) {
    struct Case {
        int minutes_east;
        const char* text;
    } cases[] = {{420, "+07:00"}, {330, "+05:30"}, {-210, "-03:30"}, {0, "+00:00"}, {-720, "-12:00"}, {845, "+14:05"}};
    // The sign applies to hours and minutes together: -210 is -(3 * 60 + 30), written -03:30.
    for (const Case& c : cases) {
        EXPECT_EQ(offset_text(minutes{c.minutes_east}), c.text);
        EXPECT_EQ(read_offset(c.text), minutes{c.minutes_east}) << c.text;
    }
    // The form is strict: a sign, two digits, a colon and two digits, with hours below 24, minutes
    // below 60 and nothing after them.
    for (const char* bad : {"", "07:00", "+7:00", "+07:0", "+07-00", "+24:00", "+07:60", "+07:00 "})
        EXPECT_FALSE(read_offset(bad)) << bad;
}

TEST(DateTime, HttpDateHeaders) {
    // The expected value takes the calendar time's count since the epoch as UTC, because the
    // header is in GMT.
    EXPECT_EQ(read_http_date("Sun, 03 Jan 2027 02:27:34 GMT"),
              sys_seconds{make_date_time(2027, 1, 3, 2, 27, 34).time_since_epoch()});
    // Blanks before the date and the line ending after it are accepted.
    EXPECT_EQ(read_http_date("  Thu, 31 Dec 2026 23:59:59 GMT\r\n"),
              sys_seconds{make_date_time(2026, 12, 31, 23, 59, 59).time_since_epoch()});
    // The day needs two digits, the zone must be GMT, and an unknown weekday or month name is
    // refused.
    for (const char* bad : {"", "yesterday", "Sun, 3 Jan 2027 02:27:34 GMT", "Sun, 03 Jan 2027 02:27:34 PST",
                            "Sun, 32 Jan 2027 02:27:34 GMT", "Sun, 03 Foo 2027 02:27:34 GMT", "Xyz, 03 Jan 2027 02:27:34 GMT",
                            "Sun, 03 Jan 2027 25:27:34 GMT", "2027-01-03T02:27:34Z"})
        EXPECT_FALSE(read_http_date(bad)) << bad;
}

}  // namespace
}  // namespace game
