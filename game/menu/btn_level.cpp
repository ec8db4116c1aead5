/*
 * Drives a map card from set-up to the start of a run. SetLevel() fills it from the catalogue and
 * the saved state and must come first, since the score, purchase and start paths all use the ID,
 * price and template it stores. Ownership lives in the saved MapUnLock list; the card only mirrors
 * it through its tint, lock and buttons. Both ways of starting, Play and the trial, pass through
 * an ad callback and meet in start_map().
 */
#include "game/menu/btn_level.hpp"

#include <string>
#include <vector>

#include "engine/assets/assets.hpp"
#include "engine/base/log.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/shown.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/tweens.hpp"
#include "engine/ui/ui_center_on_child.hpp"
#include "engine/ui/ui_grid.hpp"
#include "engine/ui/ui_label.hpp"
#include "engine/ui/ui_picture.hpp"
#include "engine/ui/ui_scroll_view.hpp"
#include "engine/ui/ui_sprite.hpp"
#include "game/i18n/game_language.hpp"
#include "game/menu/level_ctl.hpp"
#include "game/menu/main_menu_ctl.hpp"
#include "game/menu/shop_item_look.hpp"
#include "game/run/game_play_ctl.hpp"
#include "game/run/services.hpp"
#include "game/state/func.hpp"

namespace game {
namespace {

void set_label_shown(const engine::Ref<engine::UiLabel>& label, bool shown) {
    if (engine::UiLabel* target = label.get()) target->game_object().set_active(shown);
}

// The centring of the scroll view the card sits in, found on the view's object or below it.
engine::UiCenterOnChild* centring_of(const engine::GameObject& card) {
    engine::UiScrollView* view = card.get_component_in_parent<engine::UiScrollView>();
    if (!view) return nullptr;
    if (auto* centre = view->get_component<engine::UiCenterOnChild>()) return centre;
    return view->game_object().get_component_in_children<engine::UiCenterOnChild>(true);
}

}  // namespace

void BtnLevel::SetLevel(int id, const std::string& nameLevel, int cost, const std::string& sprite) {
    // Set before the ownership check and the score lookup further down, which both read ID.
    ID = id;
    name_ = nameLevel;
    Func* saved = world().instance<Func>();
    engine::Assets* assets = engine::Assets::find(world());
    const std::string path = saved ? saved->level_template(id) : std::string{};
    // The reference is made only for a template that exists, so an unknown level leaves _ThisMap
    // empty instead of pointing at a bad path.
    _ThisMap = assets && !path.empty() && assets->templates().exists(path) ? engine::TemplateRef(path, assets->templates())
                                                                           : engine::TemplateRef{};
    // Only a warning: the card is still filled in and shown.
    if (!_ThisMap || sprite.empty()) engine::log::warn("map card ", nameLevel, ": no level or no picture of that name");
    show_item_name(_TxtNameLevel.get(), nameLevel);
    show_item_name(_TxtNameLevel2.get(), nameLevel);
    if (engine::UiLabel* price = _TxtCost.get()) price->set_text(std::to_string(cost));
    _Cost = cost;
    if (!sprite.empty()) {
        show_picture(_ImgMap.get(), sprite);
        show_picture(art.get(), sprite);
    }
    // Without saved state the map counts as locked.
    if (saved && is_unlocked(saved->MapUnLock, ID)) {
        Unlock();
    } else {
        // Only the lower picture is tinted; art, when present, keeps its own colours.
        if (engine::UiPicture* picture = _ImgMap.get()) picture->set_color(kLockedTint);
        show_owned_buttons(false);
    }
    if (engine::UiGrid* grid = _GridBtnBuy.get()) {
        grid->set_enabled(true);
        grid->reposition();
    }
}

// Play and try once are opposites, so one call sets both. The grid is laid out last, when the
// buttons already have their final visibility.
void BtnLevel::show_owned_buttons(bool owned) {
    set_label_shown(best_score, owned);
    if (owned) show_best_score();
    engine::set_shown(play_button, owned);
    engine::set_shown(try_button, !owned);
    if (engine::UiGrid* grid = _GridBtnBuy.get()) grid->reposition();
}

void BtnLevel::show_best_score() {
    engine::UiLabel* label = best_score.get();
    const Func* saved = world().instance<Func>();
    if (!label || !saved) return;
    label->set_text(GameLanguage::getText("Best") + " " + std::to_string(saved->GetBestScore(ID)));
}

void BtnLevel::Unlock() {
    engine::set_shown(Lock, false);
    if (engine::UiPicture* picture = _ImgMap.get()) picture->set_color(kOwnedMapTint);
    if (engine::UiSprite* dot = _SpriteDot.get()) dot->set_sprite("zc");
    show_owned_buttons(true);
}

// Openness is read from the play area's current scale instead of a separate flag, so a scale of
// (0, 0, 1) is closed and (0.1, 0.1, 1) is already open. A card without an area is never open.
bool BtnLevel::expanded() const {
    const engine::TweenScale* area = _BtnStartMap.get();
    if (!area) return false;
    const engine::Vec3 scale = area->game_object().transform().local_scale();
    return scale.x != 0 || scale.y != 0;  // a closed area has no size on screen, whatever its depth scale
}

void BtnLevel::ClickShowMap() {
    engine::TweenScale* area = _BtnStartMap.get();
    LevelCTL* levels = world().instance<LevelCTL>();
    if (area && !expanded()) {
        area->play_forward();
        area->reset_to_beginning();
        set_label_shown(_TxtNameLevel2, false);
        // The level screen is told which card opened so that it can track the open one; the
        // closing branch clears that record again.
        if (levels) levels->ClickShowLevel(*this);
    } else if (area) {
        area->play_reverse();
        area->reset_to_beginning();
        set_label_shown(_TxtNameLevel2, true);
        if (levels) levels->_BtnCurrentLevel = nullptr;
    }
    run_services::click_button(world());
    if (engine::UiCenterOnChild* centre = centring_of(game_object())) {
        centre->set_enabled(true);
        centre->center_on(game_object());
        // Centring is switched on just long enough to bring the card into place. Left enabled, it
        // would keep holding the view, so the delayed call turns it off.
        invoke("Asdasdaasd", kCentreSeconds, [this] { Asdasdaasd(); });
    }
}

void BtnLevel::Asdasdaasd() {
    if (engine::UiCenterOnChild* centre = centring_of(game_object())) centre->set_enabled(false);
}

// The game screen is brought up first and the map created second. The run is looked up again for
// the second step, after the menu has switched screens.
void BtnLevel::start_map(bool trial) {
    if (MainMenuCTL* menu = world().instance<MainMenuCTL>()) menu->ShowGamePlay();
    else if (GamePlayCTL* run = world().instance<GamePlayCTL>()) run->StartGame();  // no menu: the run alone
    if (GamePlayCTL* run = world().instance<GamePlayCTL>()) run->_CreMap(_ThisMap, ID, trial);
}

void BtnLevel::Click() {
    run_services::click_button(world());
    // The callback may run after the card is gone, so it holds a Ref and does nothing when that
    // reads as null.
    engine::Ref<BtnLevel> self(this);
    run_services::inter_ads(world(), [self] {
        if (BtnLevel* card = self.get()) card->start_map(false);
    });
}

void BtnLevel::PlayTest() {
    engine::Ref<BtnLevel> self(this);
    // The trial starts only from the reward callback, and MapUnLock is not touched on this path,
    // so the map stays locked afterwards.
    run_services::reward_ads(world(), [self] {
        if (BtnLevel* card = self.get()) card->start_map(true);
    });
    run_services::click_button(world());
}

void BtnLevel::BuyUnLock() {
    Func* saved = world().instance<Func>();
    if (!saved) return;
    // A balance equal to the price is enough: with 500 coins and a cost of 500 the test is false
    // and the purchase goes on.
    if (static_cast<float>(saved->Coin) < static_cast<float>(_Cost)) {
        if (LevelCTL* levels = world().instance<LevelCTL>()) levels->refuse_coins(LevelCTL::Shop::Map, _TxtCost.get());
        return;
    }
    run_services::set_coin(world(), _Cost, 0);
    Unlock();
    std::vector<int> owned = saved->MapUnLock;
    owned.push_back(ID);
    // Recording the ID here is what makes the next SetLevel() take the owned branch; Unlock()
    // changes only the look of the card.
    saved->MapUnLock = owned;
    run_services::click_button(world());
}

void BtnLevel::OnEnable() {
    // ID is 0 until SetLevel() has run, and the component can be enabled before that, when there
    // is no map to show a score for.
    if (ID != 0) show_best_score();
}

void BtnLevel::AnimShowMap(float delay) {
    show_best_score();  // runs may have beaten it since the card was made
    if (engine::TweenScale* grow = _tweenScale.get()) {
        // Shrunk at once, so the card stays invisible during the start delay instead of showing at
        // full size first.
        grow->game_object().transform().set_local_scale({0, 0, 0});
        grow->set_values({0, 0, 0}, {1, 1, 1});
        grow->set_start_delay(delay);
        grow->play_forward();
        grow->reset_to_beginning();
    } else if (engine::TweenAlpha* fade = _Twa_BtnStartMap.get()) {
        // Used only when the card has no grow tween. The fade starts later than the growth would:
        // a delay of 0.3 becomes 2 × 0.3 + 0.2 = 0.8 seconds.
        fade->set_start_delay(2.0 * delay + 0.2);
        fade->play_forward();
        fade->reset_to_beginning();
    }
}

}  // namespace game
