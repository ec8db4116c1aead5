// Every label of every screen of the game scene and of the loading screen, in English, Spanish and Russian, measured with
// the renderer's own fonts against its box: a text that runs out of its label, or is cut inside
// a word, fails with the label's path, the language, the text and by how much.
//
// What each label is measured with: a label filled by key shows that key's text (with its extra
// piece); a label the game fills from code shows a worst case of what the code writes there (the
// largest coin figure, a tally row with long counts, either caption of the start button, the
// save notice with a long path); any other label shows what the scene gave it. Labels on hidden
// panels count as much as shown ones.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "app/game_setup.hpp"
#include "engine/assets/assets.hpp"
#include "engine/assets/resources.hpp"
#include "engine/assets/scene_manager.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/prefs/memory_preference_store.hpp"
#include "engine/prefs/preferences_service.hpp"
#include "engine/render/fonts.hpp"
#include "engine/render/ui_services.hpp"
#include "engine/ui/ui_canvas.hpp"
#include "engine/ui/ui_input.hpp"
#include "engine/ui/ui_label.hpp"
#include "game/i18n/game_language.hpp"
#include "game/i18n/ui_text_language_update.hpp"
#include "game/menu/btn_level.hpp"
#include "game/menu/btn_prop.hpp"
#include "game/menu/btn_stick_man.hpp"
#include "game/menu/btn_vehicle.hpp"
#include "game/menu/daily_bonus.hpp"
#include "game/menu/level_ctl.hpp"
#include "game/menu/main_menu_ctl.hpp"
#include "game/menu/save_notice.hpp"
#include "game/menu/shop_item_look.hpp"
#include "game/missions/mission_set.hpp"
#include "game/missions/mission_text.hpp"
#include "game/run/force_bar.hpp"
#include "game/run/game_play_ctl.hpp"
#include "game/state/func.hpp"
#include "tests/app/label_fit.hpp"
#include "tests/support/log_capture.hpp"

namespace {

using Texts = std::map<const engine::UiLabel*, std::vector<std::string>>;

const char* const kLanguages[] = {"English", "Spanish", "Russian"};

std::string path_of(const engine::GameObject& object) {
    std::string path = object.name();
    for (const engine::GameObject* up = object.parent(); up; up = up->parent()) path = up->name() + "/" + path;
    return path;
}

void add(Texts& texts, const engine::Ref<engine::UiLabel>& label, std::vector<std::string> shown) {
    if (const engine::UiLabel* target = label.get()) texts[target] = std::move(shown);
}

// The code-filled labels' worst cases in the current language.
Texts code_filled(const engine::World& world) {
    using game::GameLanguage;
    Texts texts;
    const std::string most_coins = "9999999";  // the coin store's ceiling
    if (const auto* menu = world.instance<game::MainMenuCTL>()) {
        for (const auto& coins : menu->_LabelListCoin) add(texts, coins, {most_coins});
        add(texts, menu->_TxtNumCoin, {"+99999"});
    }
    if (const auto* run = world.instance<game::GamePlayCTL>()) {
        const std::string points = "999999";
        const auto row = [&](const std::string& figure, double count, const char* key, const char* tilde = "") {
            return points + " (" + tilde + figure + " " + GameLanguage::count_word(count, key) + ")";
        };
        std::vector<std::string> air, flips, bones, parts;
        for (int n : {1, 2, 5, 99}) {
            air.push_back(row(std::to_string(n), n, "Seconds", "~"));
            bones.push_back(row(std::to_string(n), n, "Times"));
            parts.push_back(row(std::to_string(n), n, "Parts"));
        }
        for (double n : {1.0, 2.0, 5.0, 12.5}) flips.push_back(row(n == 12.5 ? "12.5" : std::to_string(int(n)), n, "Flips"));
        add(texts, run->_TxtScore, {most_coins});
        add(texts, run->_TxtBestScore, {most_coins});
        add(texts, run->_TxtTotalScore, {most_coins});
        add(texts, run->_TxtDmgScore, {most_coins});
        add(texts, run->_TxtAirTimeScore, air);
        add(texts, run->_TxtFlipScore, flips);
        add(texts, run->_TxtBoneBreakingScore, bones);
        add(texts, run->_TxtVehicleBreakingScore, parts);
        add(texts, run->_TxtCoinEarns, {"69999"});  // what the largest score pays
        add(texts, run->_TxtCountDown, {"3"});
        if (const engine::GameObject* video = run->_BtnX2CoinEndGame.get(); video && video->child_count() > 0)
            if (const auto* caption = video->child(0).get_component<engine::UiLabel>()) texts[caption] = {"+ 99999"};
        if (const game::ForceBar* bar = run->_forceBar.get())
            add(texts, bar->_TxtStart, {GameLanguage::getText("Start"), GameLanguage::getText("Reset")});
    }
    if (const auto* missions = world.instance<game::MissionSet>()) {
        // Every goal in both modes, at the largest target it is drawn with and at the counts whose
        // words take another form; the counts at their widest (fractional flips, far past a target).
        std::vector<std::string> goals;
        const std::pair<game::GoalType, const char*> kinds[] = {
            {game::GoalType::Score, ""},        {game::GoalType::ScoreWithoutVehicle, ""}, {game::GoalType::Air, ""},
            {game::GoalType::Flips, ""},        {game::GoalType::VehicleParts, ""},        {game::GoalType::Velocity, ""},
            {game::GoalType::Bones, ""},        {game::GoalType::Bones, "Leg"},            {game::GoalType::Bones, "Arm"},
            {game::GoalType::Bones, "Spine"},   {game::GoalType::Bones, "Head"}};
        for (const auto& [type, group] : kinds)
            for (float target : {1.0f, 2.0f, 5.0f, 21.0f, 100000.0f})
                for (bool once : {true, false}) goals.push_back(game::mission_goal_text(type, target, group, once));
        add(texts, missions->_TxtMission, goals);
        add(texts, missions->_TxtMissionStartGame, goals);
        const std::vector<std::string> counts = {"199999/100000", "28.333334/30", "0/100000"};
        add(texts, missions->_TxtCount, counts);
        add(texts, missions->_TxtCountStartGame, counts);
        add(texts, missions->_TxtRewardCoin, {"99999"});
        add(texts, missions->_TxtX2Coin, {"+ 99999"});
    }
    if (const auto* shops = world.instance<game::LevelCTL>()) {
        std::vector<std::string> videos;
        for (int n : {1, 2, 5, 21}) videos.push_back(GameLanguage::count_text(n, "Times"));
        for (const auto* price : {&shops->_TxtCoinBuyVehicle, &shops->_TxtCoinBuyProp, &shops->_TxtCoinBuy}) add(texts, *price, {"99999"});
        for (const auto* times : {&shops->_TxtWatchVideoBuyVehicle, &shops->_TxtWatchVideoBuyProp, &shops->_TxtWatchVideoBuy})
            add(texts, *times, videos);
        const std::string best = GameLanguage::getText("Best") + " " + most_coins;
        for (const auto& card : shops->_AllLevels)
            if (const game::BtnLevel* level = card.get()) {
                add(texts, level->_TxtCost, {"99999"});
                add(texts, level->best_score, {best});
            }
        const auto priced = [&](const auto& buttons) {
            for (const auto& button : buttons)
                if (const auto* shown = button.get()) add(texts, shown->_TxtCost, {"99999"});
        };
        priced(shops->_AllBtnVehicle);
        priced(shops->_AllBtnStick);
        priced(shops->_AllBtnProps);

        // The daily gift's cards: a day, today's coins at the most, the mystery, and any item
        // the seventh day can reveal; the countdown at its longest.
        std::vector<std::string> captions = {GameLanguage::getText("Day") + " 7", GameLanguage::count_text(25000, "Coin"),
                                             GameLanguage::getText("Random") + " ?", GameLanguage::getText("Random")};
        for (const auto* pictures : {&shops->_ImgMap, &shops->_ListSpritePropShop, &shops->_SpriteVehicle, &shops->_ListSpriteStickShop})
            for (const game::NamedPicture& picture : *pictures) captions.push_back(game::item_name_text(picture.name));
        for (const auto& cell : shops->_AllDailyBonus)
            if (const game::DailyBonus* day = cell.get()) {
                add(texts, day->_TxtNameGift, captions);
                add(texts, day->_TxtCoinGet, {"25000"});
            }
        add(texts, shops->_TxtNextDaily, {GameLanguage::getText("NextGift") + " 23:59:59"});
    }
    for (std::size_t i = 0; i < world.root_count(); ++i)
        for (const game::SaveNotice* notice : world.root(i).get_components_in_children<game::SaveNotice>(true)) {
            const std::string file = "/home/player/.local/share/tumblewreck/prefs.sqlite3";
            const std::string aside = file + ".damaged-20270102-101500";
            const auto text = [&](const char* key) {
                std::string shown = GameLanguage::getText(key);
                for (const auto& [place, path] : {std::pair{"{file}", file}, std::pair{"{aside}", aside}})
                    if (auto at = shown.find(place); at != std::string::npos) shown.replace(at, std::string(place).size(), path);
                return shown;
            };
            add(texts, notice->title, {text("SaveDamaged"), text("SaveKeptAside"), text("SaveNotSaved")});
            add(texts, notice->body,
                {text("SaveMovedAside") + "\n" + text("SaveNewStarted"), text("SaveCopyKeptAt") + "\n" + text("SaveNewStarted"),
                 text("SaveCannotWrite"), text("SaveCannotWrite") + "\n" + text("SaveDamaged") + "\n" + text("SaveMovedAside")});
        }
    return texts;
}

std::vector<std::string> texts_for(const engine::UiLabel& label, const Texts& from_code) {
    if (auto found = from_code.find(&label); found != from_code.end()) return found->second;
    if (const auto* by_key = label.game_object().get_component<game::UITextLanguageUpdate>()) {
        const std::string text = game::GameLanguage::getText(by_key->textID);
        return {by_key->Truoc ? by_key->_Them + text : text + by_key->_Them};
    }
    return {label.text()};
}

struct GameScene {
    engine::MemoryPreferenceStore store;
    engine::World world{7};
    engine::FontLibrary fonts;
    engine::TextMetrics metrics{fonts};
    engine::FontTextMeasurer measurer{metrics};
    bool loaded = false;

    GameScene() {
        game::GameLanguage::unload();
        engine::install_preferences(&store);
        app::install_game_systems(world, store, app::GameSetup{engine::Resources::built_in_root(), true, nullptr, nullptr});
        world.system<engine::UiInput>()->screen_resized({1280, 720});
        loaded = engine::Assets::of(world).scenes().load_scene(app::kGameSceneIndex);
        // The loading screen's canvas, the one screen outside the game scene.
        loaded = loaded && engine::Assets::of(world).templates().instantiate("UI/Loading", world) != nullptr;
        world.tick(1.0 / 60);
        // The drawer hands its measurer to each canvas it draws; nothing is drawn here.
        for (std::size_t i = 0; i < world.root_count(); ++i)
            for (engine::UiCanvas* canvas : world.root(i).get_components_in_children<engine::UiCanvas>(true))
                canvas->set_text_measurer(&measurer);
    }
    ~GameScene() {
        engine::install_preferences(nullptr);
        game::GameLanguage::unload();
    }

    std::vector<engine::UiLabel*> labels() const {
        std::vector<engine::UiLabel*> found;
        for (std::size_t i = 0; i < world.root_count(); ++i)
            for (engine::UiCanvas* canvas : world.root(i).get_components_in_children<engine::UiCanvas>(true)) {
                std::vector<engine::UiLabel*> under = canvas->game_object().get_components_in_children<engine::UiLabel>(true);
                found.insert(found.end(), under.begin(), under.end());
            }
        return found;
    }
};

TEST(TextFit, EveryLabelOfEveryScreenFitsInEveryLanguage) {
    tw_test_support::LogCapture log;
    GameScene scene;
    ASSERT_TRUE(scene.loaded);
    ASSERT_TRUE(scene.fonts.available());
    game::Func* func = scene.world.instance<game::Func>();
    ASSERT_NE(func, nullptr);
    const std::vector<engine::UiLabel*> labels = scene.labels();
    ASSERT_GT(labels.size(), 20u) << "the game scene's screens hold more labels than that";

    std::string overflows;
    int measured = 0;
    float widest = 0;  // the fonts really measured something
    for (const char* language : kLanguages) {
        func->Language = language;
        game::GameLanguage::unload();
        const Texts from_code = code_filled(scene.world);
        for (engine::UiLabel* label : labels)
            for (const std::string& text : texts_for(*label, from_code)) {
                ++measured;
                const app_test::LabelFit fit = app_test::fit_of(*label, text);
                widest = std::max(widest, label->text_size().x);
                if (!fit.fits())
                    overflows += path_of(label->game_object()) + " [" + language + "] \"" + text + "\": " + fit.describe() + "\n";
            }
    }
    EXPECT_GT(widest, 200) << "no text was measured with the fonts";
    EXPECT_EQ(overflows, "") << "labels whose text does not fit (" << measured << " texts measured)";
    EXPECT_EQ(log.count("Error text"), 0) << log.text();
}

}  // namespace
