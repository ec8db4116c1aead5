#pragma once
// Dates and durations as the clock keeps them: a wall-clock date and time without a zone, to the
// second, and durations to the millisecond; written and read with .NET-style patterns.
//
// Date patterns: dd or d (day), MM or M (month), yyyy (year), HH or H (hours 0-23), mm or m,
// ss or s. Every other character is written as it stands and must stand so when read: "/" and
// ":" are always those characters, whatever the device's language, so a saved time reads back
// on any device. A backslash or single quotes make a letter literal. Reading wants the whole
// text to match, two digits where the pattern doubles a letter and four for yyyy.
//
// Duration patterns: d (whole days, at least as many digits as letters), hh or h, mm or m, ss or
// s (the hours, minutes and seconds parts); literals as above. The sign is not written.

#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace game {

using DateTime = std::chrono::local_seconds;
using TimeSpan = std::chrono::milliseconds;

// A text that does not match its pattern, or a pattern that asks for something not supported.
class DateFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

DateTime make_date_time(int year, unsigned month, unsigned day, int hours = 0, int minutes = 0, int seconds = 0);
// The date at 00:00:00.
DateTime start_of_day(DateTime time);

std::string write_date_time(DateTime time, std::string_view pattern);
// Throws DateFormatError when the text does not match or names no real date.
DateTime read_date_time(std::string_view text, std::string_view pattern);

std::string write_time_span(TimeSpan span, std::string_view pattern);

// A zone's offset from UTC as ±HH:MM ("+07:00", "-03:30", "+00:00"), and back; the sign applies
// to the whole offset. None for text of any other shape.
std::string offset_text(std::chrono::minutes offset);
std::optional<std::chrono::minutes> read_offset(std::string_view text);

// An HTTP Date header ("Sun, 06 Nov 1994 08:49:37 GMT"), as UTC. None when it does not read.
std::optional<std::chrono::sys_seconds> read_http_date(std::string_view text);

}  // namespace game
