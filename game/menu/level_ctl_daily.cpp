// The seven-day gift: on the first start of a new day of the month (once the clock has checked
// the time) the gift panel opens over the hidden main menu. Days 1 to 6 pay coins, which a
// video can double; day 7 gives the item drawn when the cycle began, or coins when nothing was
// left to give. The day is counted when the panel opens, so closing it forfeits the gift.

#include <chrono>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/shown.hpp"
#include "engine/core/world.hpp"
#include "engine/prefs/preference_store.hpp"
#include "engine/prefs/preferences_service.hpp"
#include "engine/ui/ui_grid.hpp"
#include "engine/ui/ui_label.hpp"
#include "game/clock/my_time.hpp"
#include "game/i18n/game_language.hpp"
#include "game/menu/daily_bonus.hpp"
#include "game/menu/level_ctl.hpp"
#include "game/menu/main_menu_ctl.hpp"
#include "game/menu/shop_item_look.hpp"
#include "game/state/func.hpp"

namespace game {
namespace {

unsigned day_of_month(DateTime local) {
    return static_cast<unsigned>(std::chrono::year_month_day{std::chrono::floor<std::chrono::days>(local)}.day());
}

// The lowest ID from `first` to `last` that the unlock list lacks; 0 when it has them all.
int lowest_locked(const std::vector<int>& unlocked, int first, int last) {
    for (int id = first; id <= last; ++id)
        if (!is_unlocked(unlocked, id)) return id;
    return 0;
}

// The IDs of a kind the seventh day can give (from `first`, `count` of them) and those owned.
struct DailyItemRange {
    std::vector<int> unlocked;
    int first = 0;
    int count = 0;
};

// Where an item's name and picture are found: its catalogue record, the name's field, and the
// pictures named after it.
struct DailyItemLook {
    const engine::Json* record = nullptr;
    const char* name_field = "";
    const std::vector<NamedPicture>* pictures = nullptr;
};

// A list's length as the scene gives it, else the catalogue's (as the shop lists count).
int counted(int scene_count, int catalogue_count) { return scene_count >= 0 ? scene_count : catalogue_count; }

DailyItemRange daily_item_range(const LevelCTL& shops, const Func& saved, DailyType kind) {
    switch (kind) {
        case DailyType::Map: return {saved.MapUnLock, 1, counted(shops._AllMapCount, saved._AllMapCount)};
        case DailyType::Prop: return {saved.PropUnLock, 0, static_cast<int>(shops._AllBtnProps.size())};
        case DailyType::Vehicle:
            return {saved.VehicleUnLock, 0, counted(shops._AllVehicleCount, saved._AllVehicleCount)};
        case DailyType::StickMan:
            return {saved.StickUnLock, 1, counted(shops._AllStickShopCount, saved._AllStickShopCount)};
        case DailyType::Coin: break;
    }
    return {};
}

DailyItemLook daily_item_look(const LevelCTL& shops, const Func& saved, DailyType kind, int id) {
    switch (kind) {
        case DailyType::Map: return {saved.NodeMap(id), "LevelName", &shops._ImgMap};
        case DailyType::Prop: return {saved.NodeProp(id), "Name", &shops._ListSpritePropShop};
        case DailyType::Vehicle: return {saved.NodeVehicleShop(id), "NameVehicle", &shops._SpriteVehicle};
        case DailyType::StickMan: return {saved.NodeStickShop(id), "NameDoll", &shops._ListSpriteStickShop};
        case DailyType::Coin: break;
    }
    return {};
}

}  // namespace

void LevelCTL::CreateDaily() { start_sequence(WaitForDailyDay()); }

bool LevelCTL::menu_waiting_for_daily() const {
    const MainMenuCTL* menu = world().instance<MainMenuCTL>();
    if (!menu) return true;
    return engine::shown(menu->_PnlMainMenu) && !engine::shown(menu->_PnlSetting) && !engine::shown(menu->_PnlQuit);
}

engine::Sequence LevelCTL::WaitForDailyDay() {
    // Without the clock's answer the main menu shows and the game is played as usual; the gift
    // waits for the answer, and for the player to be on the main menu, so it never cuts into a
    // run or a panel the player opened.
    co_await engine::wait_until([this] {
        const MyTime* clock = world().instance<MyTime>();
        return clock && clock->isCheckedTimeOnline && menu_waiting_for_daily();
    });
    // With no gift the main menu is already up: nothing to change.
    if (OpenDailyIfNewDay()) {
        if (MainMenuCTL* menu = world().instance<MainMenuCTL>()) menu->ShowPnlMainMenuIfHaveDaily(true);
    }
}

bool LevelCTL::OpenDailyIfNewDay() {
    Func* saved = world().instance<Func>();
    const MyTime* clock = world().instance<MyTime>();
    if (!saved || !clock) return false;
    const int today = static_cast<int>(day_of_month(clock->GetCurrentTime()));
    if (today == saved->CurrentDay) return false;

    saved->DailyCount = saved->DailyCount + 1;
    saved->CurrentDay = today;
    engine::set_shown(_PnlDaiLyBonus, true);
    invoke("PlayAnimDaily", 0.1, [this] { PlayAnimDaily(); });
    if (saved->DailyCount > kDailyCells) {
        saved->DailyCount = 1;
        engine::preferences().delete_key("DailyReward");
    }
    if (saved->DailyReward.get().size() == 1) DrawDailyCycle();
    fill_daily_cells();
    daily_taken_ = false;

    btnDailyCurrent = {};
    for (const engine::Ref<DailyBonus>& cell : _AllDailyBonus)
        if (DailyBonus* bonus = cell.get(); bonus && bonus->ID == saved->DailyCount) {
            btnDailyCurrent = cell;
            break;
        }
    const DailyBonus* current = btnDailyCurrent.get();
    engine::set_shown(BtnRecieve, true);
    engine::set_shown(BtnX2Recieve, current && current->_type == DailyType::Coin);
    if (engine::GameObject* buttons = _ParentBtnRecieve.get())
        if (auto* grid = buttons->get_component<engine::UiGrid>()) {
            grid->set_enabled(true);
            grid->reposition();
        }
    if (_TxtNextDaily.get()) start_sequence(CountDownToNextDaily());
    return true;
}

engine::Sequence LevelCTL::CountDownToNextDaily() {
    // Hours too: the clock's own next-day countdown shows minutes and seconds only, which would
    // read "30:00" with half a day to go.
    while (_TxtNextDaily.get() && _TxtNextDaily->game_object().active_in_hierarchy()) {
        if (const MyTime* clock = world().instance<MyTime>())
            _TxtNextDaily->set_text(GameLanguage::getText("NextGift") + " " +
                                    clock->DisplayTime(clock->TimeToNextDay(), R"(hh\:mm\:ss)"));
        co_await engine::wait_real(1);
    }
}

void LevelCTL::fill_daily_cells() {
    const Func* saved = world().instance<Func>();
    if (!saved) return;
    const std::vector<std::string> reward = saved->DailyReward;
    const bool day_seven = saved->DailyCount == kDailyCells;
    engine::set_shown(_SpriteShadowGift, !day_seven);
    for (std::size_t m = 0; m < _AllDailyBonus.size() && m < CoinDaiLy.size(); ++m) {
        DailyBonus* cell = _AllDailyBonus[m].get();
        if (!cell) continue;
        const int id = static_cast<int>(m) + 1;
        const DailyType kind = static_cast<std::size_t>(id) < reward.size()
                                   ? daily_type_named(reward[static_cast<std::size_t>(id)])
                                   : DailyType::Coin;
        std::string caption = day_seven ? "" : "Random ?";
        std::string picture = day_seven ? "" : _SpriteGift;
        int item = 0;
        if (day_seven && kind != DailyType::Coin) {
            item = saved->DaillyIdGift;
            const DailyItemLook look = daily_item_look(*this, *saved, kind, item);
            caption = look.record ? ContentCatalogue::text_field(*look.record, look.name_field) : "";
            picture = look.pictures ? picture_named(*look.pictures, caption) : "";
        }
        cell->SetDaily(id, kind, CoinDaiLy[m], item, caption, picture);
    }
}

void LevelCTL::DrawDailyCycle() {
    Func* saved = world().instance<Func>();
    if (!saved) return;
    std::vector<std::string> reward = saved->DailyReward;
    for (int day = 1; day < kDailyCells; ++day) reward.emplace_back(daily_type_name(DailyType::Coin));

    std::vector<DailyType> candidates{DailyType::Map, DailyType::Prop, DailyType::Vehicle, DailyType::StickMan};
    DailyType gift = DailyType::Coin;
    int gift_id = 0;
    while (!candidates.empty()) {
        const int last = static_cast<int>(candidates.size()) - 1;
        const auto pick = static_cast<std::size_t>(world().random().whole(0, last));
        const DailyType kind = candidates[pick];
        const DailyItemRange range = daily_item_range(*this, *saved, kind);
        if (static_cast<int>(range.unlocked.size()) < range.count) {
            gift = kind;
            gift_id = lowest_locked(range.unlocked, range.first, range.first + range.count - 1);
            break;
        }
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(pick));
    }
    reward.emplace_back(daily_type_name(gift));
    saved->DaillyIdGift = gift_id;
    saved->DailyReward = reward;
}

void LevelCTL::Recieve() {
    if (daily_taken_) return;
    DailyBonus* current = btnDailyCurrent.get();
    if (!current) return;
    daily_taken_ = true;
    current->GetGiftDaily(false);
    if (MenuServices* menu = world().instance<MenuServices>()) menu->ClickButton();
    engine::set_shown(BtnRecieve, false);
    engine::set_shown(BtnX2Recieve, false);
}

void LevelCTL::x2Recieve() {
    if (daily_taken_ || !btnDailyCurrent.get()) return;
    MenuServices* menu = world().instance<MenuServices>();
    if (!menu) return;
    engine::Ref<LevelCTL> self(this);
    menu->RewardAds(
        [self] {
            LevelCTL* shops = self.get();
            DailyBonus* current = shops ? shops->btnDailyCurrent.get() : nullptr;
            if (!current || shops->daily_taken_) return;
            shops->daily_taken_ = true;
            current->GetGiftDaily(true);
            engine::set_shown(shops->BtnRecieve, false);
            engine::set_shown(shops->BtnX2Recieve, false);
        },
        nullptr);
    menu->ClickButton();
}

void LevelCTL::BackDaily() {
    engine::set_shown(_PnlDaiLyBonus, false);
    if (MainMenuCTL* menu = world().instance<MainMenuCTL>()) menu->ShowPnlMainMenuIfHaveDaily(false);
    if (MenuServices* menu = world().instance<MenuServices>()) menu->ClickButton();
}

void LevelCTL::PlayAnimDaily() {
    if (MainMenuCTL* menu = world().instance<MainMenuCTL>()) menu->PlayTween(_ListAnimDaily);
}

void LevelCTL::DelayUnactiveDaily(double time) { start_sequence(UnactivePnldaily(time)); }

engine::Sequence LevelCTL::UnactivePnldaily(double time) {
    engine::set_shown(_PnlDaiLyBonus, false);
    if (MainMenuCTL* menu = world().instance<MainMenuCTL>()) menu->ShowPnlMainMenuIfHaveDaily(false);
    co_await engine::wait_seconds(time);
    engine::set_shown(_EffectCoinDaily, false);
}

}  // namespace game
