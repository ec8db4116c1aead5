// The log keeps the player's disk safe: no value goes in whole past its cap, and the file is
// rotated (one old log kept) when it grows past its limit, at start and while the game runs.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>

#include "engine/base/log.hpp"
#include "tests/support/temp_folder.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Binary mode keeps the byte counts exact. A file that cannot be opened reads as an empty string.
std::string read_file(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The file's lines without their time stamps; a line without a well-formed stamp fails the test.
std::string unstamped(const std::string& text) {
    // Anchored at the start and including the space after the stamp, so the match is always the
    // first 24 characters of a line.
    static const std::regex stamp(R"(^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}\.\d{3} )");
    std::istringstream lines(text);
    std::string line, out;
    while (std::getline(lines, line)) {
        std::smatch found;
        if (std::regex_search(line, found, stamp)) {
            out.append(line, static_cast<std::size_t>(found.length()));
        } else {
            ADD_FAILURE() << "a line without its time stamp: " << line;
            out.append(line);
        }
        // getline drops the newline, so one is put back after each line, even after a last line
        // that had none.
        out.push_back('\n');
    }
    return out;
}

// Logs into `folder`/tumblewreck.log for the life of the object; stops file logging after.
class FileLog {
public:
    // The members are initialised before this body runs, so file already has its path here.
    explicit FileLog(std::uintmax_t rotate_after = log::kRotateAfterBytes) { log::set_file(file, rotate_after); }
    // Runs before the members are destroyed, so file logging has stopped by the time folder goes
    // away.
    ~FileLog() { log::set_file({}); }
    // The log target is global: a copy's destructor would turn file logging off while the first
    // object still relies on it.
    FileLog(const FileLog&) = delete;
    FileLog& operator=(const FileLog&) = delete;

    // Must stay declared before file and old, whose initialisers use it.
    tw_test_support::TempFolder folder{"log"};
    fs::path file = folder / "tumblewreck.log";
    fs::path old = folder / "tumblewreck.log.1";
};

TEST(LogValues, AHugeSavedValueIsCutToItsStartAndItsSize) {
    FileLog log;
    // 5 * 1024 * 1024 is the 5242880 that the cut line must report.
    const std::string language(5 * 1024 * 1024, 'x');
    log::warn("GameLanguage: no text table ", language, " in ", fs::path("/assets"));
    const std::string written = read_file(log.file);
    // The 100 spare bytes cover everything but the kept text: stamp 24, level 10, words before the
    // value 28, cut mark with size 19, and 14 for the rest of the line, 95 in all.
    EXPECT_LE(written.size(), log::kMostValueBytes + 100) << "the 5 MB value went in whole";
    EXPECT_THAT(written, HasSubstr(std::string(log::kMostValueBytes, 'x') + "… (5242880 bytes) in \"/assets\""));
}

TEST(LogValues, CapsEveryKindOfPieceAndLeavesShortOnesAlone) {
    // Has to be longer than kMostValueBytes, or the rows that expect a cut would have nothing to
    // cut.
    const std::string long_text(1000, 'a');
    struct Case {
        const char* what;
        std::string line;
        std::string expected;
    };
    // The path row expects 1002 bytes because a streamed path gains two quotes. The opening quote
    // uses one byte of the cap, so one letter fewer is kept, and the closing quote falls in the
    // part cut off.
    const Case cases[] = {
        {"short text", log::concat("key \"", std::string("Coin"), "\""), "key \"Coin\""},
        {"text at the cap", log::concat(std::string(log::kMostValueBytes, 'b')), std::string(log::kMostValueBytes, 'b')},
        {"a C string", log::concat(long_text.c_str()), std::string(log::kMostValueBytes, 'a') + "… (1000 bytes)"},
        {"a view", log::concat(std::string_view(long_text)), std::string(log::kMostValueBytes, 'a') + "… (1000 bytes)"},
        {"a path", log::concat(fs::path(long_text)), "\"" + std::string(log::kMostValueBytes - 1, 'a') + "… (1002 bytes)"},
        {"numbers and manipulators", log::concat("0x", std::hex, 255, " ", std::setprecision(3), 3.14159), "0xff 3.14"},
        {"a padded text", log::concat(std::setw(6), "ab", "|"), "    ab|"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.line, c.expected) << c.what;
}

TEST(LogValues, ACutNeverSplitsACharacter) {
    std::string russian;
    while (russian.size() < 2 * log::kMostValueBytes) russian += "й";  // two bytes each
    // Seven bytes would end inside the fourth two-byte letter, so the cut steps back to six bytes,
    // three whole letters. The size reported is still that of the full text in bytes.
    const std::string cut = log::capped(russian, 7);
    EXPECT_EQ(cut, "ййй… (" + std::to_string(russian.size()) + " bytes)");
}

TEST(LogFile, ALogPastItsLimitAtStartIsRotatedAndTheNewOneStartsSmall) {
    // FileLog does not fit here: it starts logging as soon as it is built, and both files must
    // exist before that.
    tw_test_support::TempFolder folder{"log"};
    const fs::path file = folder / "tumblewreck.log";
    const std::string big(log::kRotateAfterBytes + 10, 'o');
    { std::ofstream(file, std::ios::binary) << big; }
    { std::ofstream(folder / "tumblewreck.log.1", std::ios::binary) << "the log before that"; }

    log::set_file(file);
    log::warn("tumblewreck starting");
    log::set_file({});
    // The text that was in the .1 file is gone, replaced by the big log, and no .2 file appears.
    EXPECT_EQ(read_file(folder / "tumblewreck.log.1"), big) << "one old log kept: the last one";
    EXPECT_EQ(unstamped(read_file(file)), "[warning] tumblewreck starting\n");
    EXPECT_THAT(folder.names(), ::testing::ElementsAre("tumblewreck.log", "tumblewreck.log.1"));
}

TEST(LogFile, ALogUnderItsLimitIsAppendedTo) {
    tw_test_support::TempFolder folder{"log"};
    const fs::path file = folder / "tumblewreck.log";
    { std::ofstream(file, std::ios::binary) << "2027-01-02T23:59:59.999 [info] the last run\n"; }
    log::set_file(file);
    log::warn("this run");
    log::set_file({});
    // The earlier line stays first and keeps its own stamp, which unstamped() strips like the new
    // one.
    EXPECT_EQ(unstamped(read_file(file)), "[info] the last run\n[warning] this run\n");
    EXPECT_THAT(folder.names(), ::testing::ElementsAre("tumblewreck.log"));
}

TEST(LogFile, ALogGrowingPastItsLimitWhileRunningIsRotatedEachTime) {
    constexpr std::uintmax_t kLimit = 4096;
    FileLog log(kLimit);
    const std::string line(99, 'n');  // with its stamp, "[warning] " and the newline: 134 bytes a line
    // A hundred lines of 134 bytes make 13400, over three times the limit, so one rotation is not
    // enough to pass.
    for (int i = 0; i < 100; ++i) {
        log::warn(line);
        // Checked after every line, because the limit must hold at each moment and not just at the
        // end.
        ASSERT_LT(fs::file_size(log.file), kLimit) << "after line " << i;
    }
    // A log is rotated only when the next line would not fit. Thirty lines make 4020 bytes and a
    // 31st would make 4154, so the old file must hold more than 4096 - 134 = 3962.
    EXPECT_GT(fs::file_size(log.old), kLimit - 134);
    EXPECT_THAT(log.folder.names(), ::testing::ElementsAre("tumblewreck.log", "tumblewreck.log.1"));
    log::warn("the last line");
    EXPECT_THAT(read_file(log.file), ::testing::EndsWith("[warning] the last line\n"));
}

TEST(LogFile, EachLineInTheFileCarriesTheLocalTimeItWasWritten) {
    FileLog log;
    const std::time_t before = std::time(nullptr);
    log::info("one");
    log::error("two");
    const std::time_t after = std::time(nullptr);
    const std::string written = read_file(log.file);
    EXPECT_EQ(unstamped(written), "[info] one\n[error] two\n");
    // The stamp is the wall clock's local time, not UTC nor time since start.
    std::tm stamped{};
    // Parses the first line's stamp only and stops at the dot, so the milliseconds are ignored.
    ASSERT_NE(strptime(written.c_str(), "%Y-%m-%dT%H:%M:%S", &stamped), nullptr);
    // Lets mktime work out whether daylight saving applies; the zero from the initialiser would
    // mean standard time and could shift the result by an hour.
    stamped.tm_isdst = -1;
    const std::time_t at = std::mktime(&stamped);
    // One second of slack below, for a log clock that reads slightly behind time().
    EXPECT_GE(at, before - 1);
    EXPECT_LE(at, after);
}

}  // namespace
}  // namespace engine
