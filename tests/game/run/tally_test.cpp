// The end panel's tally: rows, brackets, coins paid, and the buttons it ends with.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "game/i18n/game_language.hpp"
#include "game/i18n/retext_scene.hpp"
#include "game/level/map.hpp"
#include "game/ragdoll/stick_man.hpp"
#include "game/i18n/decimal_text.hpp"
#include "game/run/force_bar.hpp"
#include "game/run/game_play_ctl.hpp"
#include "game/services/cross_promo/cross_promotion_controller.hpp"
#include "engine/video/promo_video.hpp"
#include "tests/game/run/run_fixture.hpp"

namespace game {
namespace {

using testing::RunFixture;

// Ends in a slash so that a row's name can follow directly. Uses wrap it in std::string because
// two C strings cannot be joined with +.
constexpr const char* kRows = "Canvas/EndGame/Panel/Rows/";

// Looks up the expected word in the language now in use, so a test need not fix one. The check for
// emptiness stops a missing key from matching a row that lacks the word too.
std::string word(const std::string& key) {
    const std::string text = GameLanguage::getText(key);
    EXPECT_FALSE(text.empty()) << key;
    return text;
}

// Puts points in the ledger, rests the body and lets the countdown and the tally run out.
void finish(RunFixture& f, const std::vector<std::pair<ScoreEnum, int>>& points, float air_time = 0) {
    for (auto [type, amount] : points) f.run().AddScore(amount, type);
    // The air time is set after the points and before _End, so the tally works with this figure
    // instead of what the body gathered by itself.
    f.run()._StickManCurrent->_AirTime = air_time;
    f.run()._End();
    // This is 183 frames, a little over three seconds, by which time the run must count as
    // complete.
    f.seconds(3.05);
    ASSERT_TRUE(f.run()._IsComplete);
    // Steps at most 480 frames, eight seconds of game time, and stops at the first frame on which
    // the tally is done.
    for (int i = 0; i < 60 * 8 && !f.run().tally_done(); ++i) f.frames(1);
    ASSERT_TRUE(f.run().tally_done());
}

TEST(RunTally, CoinsAreScoreTimesSevenThousandthsTruncated) {
    struct Case {
        int score, coins;
    };
    // The cases sit on both sides of a whole coin: 142 gives 0.994 and pays 0, 143 gives 1.001 and
    // pays 1. The last must come out as 700 exactly, which a product just below it would miss by a
    // coin once truncated.
    for (Case c : {Case{0, 0}, Case{142, 0}, Case{143, 1}, Case{1429, 10}, Case{100000, 700}})
        EXPECT_EQ(GamePlayCTL::coins_for(c.score), c.coins) << c.score;
}

// 142 is the highest score that still pays nothing. With no coins earned there is nothing to
// double, so the button for that stays hidden, and the saved coins stay at 50.
TEST(RunTally, APoorRunPaysNothingAndOffersNoVideo) {
    RunFixture f;
    f.open(1);
    f.saved().Coin = 50.0f;
    finish(f, {{ScoreEnum::Regular, 142}});
    EXPECT_EQ(f.run().coins_earned(), 0);
    EXPECT_EQ(static_cast<float>(f.saved().Coin), 50.0f);
    EXPECT_FALSE(f.shown("Canvas/EndGame/Panel/Buttons/BtnX2Coin"));
    EXPECT_TRUE(f.shown("Canvas/EndGame/Panel/Buttons/BtnReplay"));
    EXPECT_FALSE(f.shown("Canvas/EndGame/Panel/Buttons/BtnMenu"));
}

TEST(RunTally, RowsCountUpAndEndOnTheirTotalsWithBrackets) {
    RunFixture f;
    f.open(1);
    f.saved().Coin = 50.0f;
    // The worth of a flip is read from the body, so the test holds if the content changes it. No
    // flip count is set: the 3 expected in the bracket has to come from points worth three flips.
    const float first_flip = f.run()._StickManCurrent->_FlipScore;
    // The bone bracket shows this count, which is independent of the 100 points given for the row.
    f.run()._StickManCurrent->_TotalBoneBreak = 2;
    finish(f,
           {{ScoreEnum::Regular, 3},
            {ScoreEnum::Air, 40},
            {ScoreEnum::Flip, static_cast<int>(first_flip * 3)},
            {ScoreEnum::BoneBreak, 100}},
           2.6f);
    EXPECT_EQ(f.text(std::string(kRows) + "Damage/Value"), "3");
    // The seconds are cut, not rounded: 2.6 shows as 2.
    EXPECT_EQ(f.text(std::string(kRows) + "AirTime/Value"), "40 (~2 " + word("Seconds") + ")");
    EXPECT_EQ(f.text(std::string(kRows) + "Flips/Value"),
              std::to_string(static_cast<int>(first_flip * 3)) + " (3 " + word("Flips") + ")");
    EXPECT_EQ(f.text(std::string(kRows) + "BoneBreaks/Value"), "100 (2 " + word("Times") + ")");
    // The total is compared with the controller's own score, since the flip points depend on the
    // content.
    const int score = f.run().Score;
    EXPECT_EQ(f.text("Canvas/EndGame/Panel/Total"), std::to_string(score));
    EXPECT_FALSE(f.shown(std::string(kRows) + "VehicleParts")) << "on foot the vehicle row is hidden";
    const int coins = GamePlayCTL::coins_for(score);
    EXPECT_EQ(f.text(std::string(kRows) + "Coins/Value"), std::to_string(coins));
    // The coins are added to the 50 already saved, and only once, however many frames the row took
    // to count up.
    EXPECT_EQ(static_cast<float>(f.saved().Coin), 50.0f + static_cast<float>(coins));
}

// A flight of 0.9 s is cut to 0 seconds, and the tally also sets the body's air time back to zero.
// The single coin holds with or without the air points: 200 points give 1.4 and 220 give 1.54,
// both cut to 1. One coin is enough for the doubling button to appear.
TEST(RunTally, AShortFlightShowsNoSecondsAndDoesNotCount) {
    RunFixture f;
    f.open(1);
    finish(f, {{ScoreEnum::Air, 20}, {ScoreEnum::Regular, 200}}, 0.9f);
    EXPECT_EQ(f.text(std::string(kRows) + "AirTime/Value"), "20 (~0 " + word("Seconds") + ")");
    EXPECT_EQ(f.run()._StickManCurrent->_AirTime, 0.0f);
    EXPECT_EQ(f.run().coins_earned(), 1);
    EXPECT_TRUE(f.shown("Canvas/EndGame/Panel/Buttons/BtnX2Coin"));
}

TEST(RunTally, ATrialMapOffersTheWayBackInsteadOfAReplay) {
    RunFixture f;
    f.open(1);
    // The flag is set on a run opened in the ordinary way, so it alone makes the buttons differ
    // from those of the other tests.
    f.run()._isTestMap = true;
    finish(f, {{ScoreEnum::Regular, 10}});
    EXPECT_FALSE(f.shown("Canvas/EndGame/Panel/Buttons/BtnReplay"));
    EXPECT_TRUE(f.shown("Canvas/EndGame/Panel/Buttons/BtnMenu"));
}

// Map 2 is used because map 1 is the fixture's default: a replay that fell back to it would show
// here.
TEST(RunTally, ReplayStartsTheNextTryOnTheSameMap) {
    RunFixture f;
    f.open(2);
    finish(f, {{ScoreEnum::Regular, 10}});
    f.run().ReplayGame();
    f.frames(1);
    EXPECT_FALSE(f.run()._IsComplete);
    EXPECT_FALSE(f.shown("Canvas/EndGame"));
    EXPECT_TRUE(f.shown("RunRoot"));
    EXPECT_EQ(f.run().MapCurrent->ID, 2);
    EXPECT_EQ(f.run().Score, 0);
}

// The end screen plays the cross-promotion video when the promotion asks for it there; the
// replay closes it.
TEST(RunTally, TheEndScreenPlaysThePromotionVideoAndAReplayClosesIt) {
    // Stands in for the real player and records what it is asked. It accepts every address, and it
    // drops the finished callback, so a video never ends by itself and only the replay can close
    // it. It is declared before the fixture so that it outlives the world that uses it.
    struct Player final : engine::PromoVideoPlayer {
        std::vector<std::string> played;
        int stops = 0;
        bool play(std::string url) override {
            played.push_back(url);
            return true;
        }
        void stop() override { ++stops; }
        engine::VideoState state() const override { return engine::VideoState::Idle; }
        void set_on_finished(std::function<void(engine::VideoState)>) override {}
    } player;
    RunFixture f;
    f.world.install_instance<engine::PromoVideoPlayer>(player);
    f.open(1);
    f.world.instance<CrossPromotionController>()->SetUrl("", "", "https://maker.example/v.mp4", "", "", 0, 1, 0, 0, 0, 0, 1);
    finish(f, {{ScoreEnum::Regular, 10}});
    // Comparing the whole list also proves that the video was started once, not again on later
    // frames of the tally.
    EXPECT_EQ(player.played, std::vector<std::string>{"https://maker.example/v.mp4"});
    EXPECT_TRUE(f.shown("Overlay/CrossPromo/VideoShow"));
    f.run().ReplayGame();
    f.frames(1);
    EXPECT_FALSE(f.shown("Overlay/CrossPromo/VideoShow"));
    EXPECT_EQ(player.stops, 1);
}

// Counts take their word's form, and a language change rewrites the finished rows and the start
// button's caption at once, with the same figures.
TEST(RunTally, RowsAndTheStartButtonSpeakANewLanguageAtOnce) {
    // The language table is shared by all tests in the process, so whatever an earlier one loaded
    // is dropped first. It is dropped again after the language is set, so that the next lookup
    // reads the chosen one.
    GameLanguage::unload();
    RunFixture f;
    f.open(1);
    f.saved().Language = "English";
    GameLanguage::unload();
    const float first_flip = f.run()._StickManCurrent->_FlipScore;
    // One bone and one flip ask for the singular, while 2.4 s is cut to 2 and asks for a plural,
    // so both forms are seen in one run.
    f.run()._StickManCurrent->_TotalBoneBreak = 1;
    finish(f, {{ScoreEnum::Air, 40}, {ScoreEnum::Flip, static_cast<int>(first_flip)}, {ScoreEnum::BoneBreak, 30}}, 2.4f);
    // Brings the start button to its reset caption, the one the cases below expect; ResetBar at
    // the end brings back the start caption.
    f.run()._forceBar->UnClick();
    const std::string flip_points = std::to_string(static_cast<int>(first_flip));
    EXPECT_EQ(f.text(std::string(kRows) + "BoneBreaks/Value"), "30 (1 time)");
    EXPECT_EQ(f.text(std::string(kRows) + "Flips/Value"), flip_points + " (1 flip)");
    EXPECT_EQ(f.text(std::string(kRows) + "AirTime/Value"), "40 (~2 seconds)");

    struct Case {
        const char* language;
        const char* bones, *flips, *air, *caption, *row_caption;
    };
    // Russian shows that a count picks among more than two forms: 2 takes "секунды", which is
    // neither the form for 1 nor the one for 5. The flips texts begin with a space because the
    // points are put before them.
    const Case cases[] = {{"Russian", "30 (1 раз)", " (1 сальто)", "40 (~2 секунды)", "Сброс", "Переломы"},
                          {"Spanish", "30 (1 vez)", " (1 voltereta)", "40 (~2 segundos)", "Reiniciar", "Huesos rotos"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        GameLanguage::unload();
        f.saved().Language = c.language;
        // No frame is stepped between this call and the checks, so the rows must be rewritten
        // within the call itself.
        retext_scene(f.world);
        EXPECT_EQ(f.text(std::string(kRows) + "BoneBreaks/Value"), c.bones);
        EXPECT_EQ(f.text(std::string(kRows) + "Flips/Value"), flip_points + c.flips);
        EXPECT_EQ(f.text(std::string(kRows) + "AirTime/Value"), c.air);
        EXPECT_EQ(f.text(std::string(kRows) + "BoneBreaks/Caption"), c.row_caption);
        EXPECT_EQ(f.text("Canvas/Hud/Launch/BtnStart/Caption"), c.caption);
    }
    // Spanish was the last case, so the start caption is expected in Spanish.
    f.run()._forceBar->ResetBar();
    EXPECT_EQ(f.text("Canvas/Hud/Launch/BtnStart/Caption"), "Empezar");
    // Leaves no table loaded for the tests that follow.
    GameLanguage::unload();
}

TEST(DecimalText, ShortestPlainDigitsThatReadBack) {
    struct Case {
        float value;
        const char* shown;
    };
    // The cases cover a negative zero that loses its sign, a million written without an exponent,
    // 1.6, which a float cannot hold exactly yet is shown in two digits, and a third, which needs
    // eight digits to read back as the same float.
    for (const Case& c : {Case{0.0f, "0"}, Case{-0.0f, "0"}, Case{1.0f, "1"}, Case{3.0f, "3"}, Case{10.0f, "10"},
                          Case{20.0f, "20"}, Case{100.0f, "100"}, Case{1e6f, "1000000"}, Case{0.5f, "0.5"},
                          Case{2.25f, "2.25"}, Case{1.6f, "1.6"}, Case{1.0f / 3.0f, "0.33333334"}}) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(shortest_decimal(c.value), c.shown);
    }
}

}  // namespace
}  // namespace game
