// The configuration's "mobile_ads_android" members: each optional, each falling back to its
// default alone when it is absent, of the wrong type or out of range.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/services/remote_config/file_data.hpp"
#include "tests/support/log_capture.hpp"

namespace game {
namespace {

// The numbers differ from the defaults pinned in the next test, so a member that was skipped would
// show. Texts with a dash, such as "v1-v2", come back whole: parsing does not split them.
TEST(FileData, EveryMemberReadsWhenGiven) {
    const FileData data = FileData::parse(R"({"LevelAllowADS": 3, "timeIntersitialDefault": 60, "timeIntersitialIdle": 90,
      "firstTime": 1, "enableCrossPromotion": 1, "iconUrl": "i", "bannerUrl": "b", "videoUrl": "v1-v2",
      "menuShowIcon": 1, "endgameShowIcon": 2, "settingShowBanner": 3, "endgameShowBanner": 4, "startShowVideo": 5,
      "endgameShowVideo": 6, "androidApp": "a1-a2", "iosApp": "o"})");
    EXPECT_EQ(data.LevelAllowADS, 3);
    EXPECT_EQ(data.timeIntersitialDefault, 60);
    EXPECT_EQ(data.timeIntersitialIdle, 90);
    EXPECT_EQ(data.firstTime, 1);
    EXPECT_EQ(data.enableCrossPromotion, 1);
    EXPECT_EQ(data.iconUrl, "i");
    EXPECT_EQ(data.bannerUrl, "b");
    EXPECT_EQ(data.videoUrl, "v1-v2");
    EXPECT_EQ(data.menuShowIcon, 1);
    EXPECT_EQ(data.endgameShowIcon, 2);
    EXPECT_EQ(data.settingShowBanner, 3);
    EXPECT_EQ(data.endgameShowBanner, 4);
    EXPECT_EQ(data.startShowVideo, 5);
    EXPECT_EQ(data.endgameShowVideo, 6);
    EXPECT_EQ(data.androidApp, "a1-a2");
    EXPECT_EQ(data.iosApp, "o");
}

// Absent members are not errors, and the two times have defaults that are not zero: 40 and 45. The
// table of bad members below compares against this same empty object.
TEST(FileData, AnEmptyObjectGivesTheDefaults) {
    const FileData data = FileData::parse("{}");
    EXPECT_EQ(data.LevelAllowADS, 0);
    EXPECT_EQ(data.timeIntersitialDefault, 40);
    EXPECT_EQ(data.timeIntersitialIdle, 45);
    EXPECT_EQ(data.firstTime, 0);
    EXPECT_EQ(data.enableCrossPromotion, 0);
    EXPECT_TRUE(data.iconUrl.empty());
    EXPECT_TRUE(data.videoUrl.empty());
    EXPECT_TRUE(data.androidApp.empty());
}

// One bad member: logged by name, it alone keeps its default; its neighbour still reads.
TEST(FileData, ABadMemberFallsBackAloneWithALogLineNamingIt) {
    struct Case {
        std::string member_json;  // the bad member
        const char* member;
        // A piece of the reason that the log must give, such as the range the value missed.
        const char* says;
    };
    // The numbers sit where a careless conversion would slip. 3601 is one past the upper bound and
    // 9 one below the idle time's lower bound. 4294967296 is 2^32, which cut to 32 bits would be
    // 0, the very default of firstTime, so there the log line is what tells a refusal from a wrap.
    // 18446744073709551615 is the largest unsigned 64-bit value: still a whole number, hence
    // refused for its range and not its type.
    const std::vector<Case> cases = {
        {R"("timeIntersitialDefault": "60")", "timeIntersitialDefault", "not a whole number"},
        {R"("timeIntersitialDefault": 60.5)", "timeIntersitialDefault", "not a whole number"},
        {R"("timeIntersitialDefault": -1)", "timeIntersitialDefault", "outside 0..3600"},
        {R"("timeIntersitialDefault": 3601)", "timeIntersitialDefault", "outside 0..3600"},
        // Past 64 bits the reader sees a real number.
        {R"("timeIntersitialDefault": 99999999999999999999)", "timeIntersitialDefault", "not a whole number"},
        {R"("timeIntersitialDefault": 18446744073709551615)", "timeIntersitialDefault", "outside"},
        {R"("timeIntersitialIdle": 9)", "timeIntersitialIdle", "outside 10..3600"},
        {R"("timeIntersitialIdle": 1000000)", "timeIntersitialIdle", "outside 10..3600"},
        {R"("timeIntersitialIdle": null)", "timeIntersitialIdle", "not a whole number"},
        {R"("firstTime": true)", "firstTime", "not a whole number"},
        {R"("firstTime": 4294967296)", "firstTime", "outside"},
        {R"("LevelAllowADS": -3)", "LevelAllowADS", "outside"},
        {R"("enableCrossPromotion": [1])", "enableCrossPromotion", "not a whole number"},
        {R"("iconUrl": 7)", "iconUrl", "not a text"},
        {R"("videoUrl": {"a": 1})", "videoUrl", "not a text"},
        {R"("androidApp": ")" + std::string(FileData::kLongestText + 1, 'a') + "\"", "androidApp", "longer than"},
    };
    for (const Case& c : cases) {
        // Cut to 60 characters so the overlong androidApp text does not flood a failure message.
        SCOPED_TRACE(c.member_json.substr(0, 60));
        // A new capture for each case, made before parsing, so the counts below belong to this
        // case alone.
        tw_test_support::LogCapture log;
        // The bad member comes first and two good ones follow it, which shows that reading goes on
        // after a refusal.
        const FileData data = FileData::parse("{" + c.member_json + R"(, "menuShowIcon": 1, "bannerUrl": "b"})");
        // Parsed under the same capture, so it must not add a line that matches the counts below.
        const FileData defaults = FileData::parse("{}");
        // The table's members are all compared, whichever one is bad; those the case leaves out
        // hold their defaults anyway.
        EXPECT_EQ(data.timeIntersitialDefault, defaults.timeIntersitialDefault);
        EXPECT_EQ(data.timeIntersitialIdle, defaults.timeIntersitialIdle);
        EXPECT_EQ(data.firstTime, defaults.firstTime);
        EXPECT_EQ(data.LevelAllowADS, defaults.LevelAllowADS);
        EXPECT_EQ(data.enableCrossPromotion, defaults.enableCrossPromotion);
        EXPECT_EQ(data.iconUrl, defaults.iconUrl);
        EXPECT_EQ(data.videoUrl, defaults.videoUrl);
        EXPECT_EQ(data.androidApp, defaults.androidApp);
        EXPECT_EQ(data.menuShowIcon, 1) << "the neighbours still read";
        EXPECT_EQ(data.bannerUrl, "b");
        // The quotes around the name keep a longer member name from matching, and a count of 1
        // also rules out a repeated report.
        EXPECT_EQ(log.count(std::string("\"") + c.member + "\" is " + ""), 1) << log.text();
        EXPECT_EQ(log.count(c.says), 1) << log.text();
    }
}

// Both ends of the ranges are inclusive. The idle time starts at 10 while the default time may be
// 0, so the two members cannot share one range check.
TEST(FileData, BoundsThemselvesAreAllowed) {
    const FileData low = FileData::parse(R"({"timeIntersitialDefault": 0, "timeIntersitialIdle": 10})");
    EXPECT_EQ(low.timeIntersitialDefault, 0);
    EXPECT_EQ(low.timeIntersitialIdle, 10);
    const FileData high = FileData::parse(R"({"timeIntersitialDefault": 3600, "timeIntersitialIdle": 3600})");
    EXPECT_EQ(high.timeIntersitialDefault, 3600);
    EXPECT_EQ(high.timeIntersitialIdle, 3600);
}

// "[1, 2]" and "60" are valid JSON but not objects. The last text lacks its closing brace after a
// complete firstTime of 1; the result must still be 0, so nothing is kept from an object that
// breaks off.
TEST(FileData, TextThatIsNotAnObjectGivesTheDefaultsLogged) {
    for (const char* text : {"", "not json", "[1, 2]", "60", "{\"firstTime\": 1"}) {
        SCOPED_TRACE(text);
        tw_test_support::LogCapture log;
        const FileData data = FileData::parse(text);
        EXPECT_EQ(data.firstTime, 0);
        EXPECT_EQ(data.timeIntersitialDefault, 40);
        EXPECT_EQ(log.count("is not a JSON object"), 1);
    }
}

}  // namespace
}  // namespace game
