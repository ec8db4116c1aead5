// Level select's map cards as a list (the show animation, one open card at a time) and the
// suggestion of a locked map to try once after a video.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/assets/assets.hpp"
#include "engine/base/log.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/ui_label.hpp"
#include "engine/ui/ui_picture.hpp"
#include "engine/ui/ui_scroll_view.hpp"
#include "game/menu/btn_level.hpp"
#include "game/menu/level_ctl.hpp"
#include "game/menu/main_menu_ctl.hpp"
#include "game/menu/shop_item_look.hpp"
#include "game/run/game_play_ctl.hpp"
#include "game/run/services.hpp"
#include "game/state/func.hpp"

namespace game {

// Keeps the map cards and the locked-map suggestion of level select in step with the scroll view,
// the saved state and the run. The order of `_AllLevels` sets both the stagger of the show
// animation and what a step left or right means. A suggestion takes two calls: SetSuggestMap draws
// a locked map and stores its template and ID, and PlayNowSuggest hands that stored pair to the
// run once the reward arrives. Later instead closes the panel and starts the run's suggestion
// counters again from zero.
void LevelCTL::AnimShowBtnLevelMap() {
    invoke("ResetMapScroll", kResetScrollSeconds, [this] {
        if (engine::UiScrollView* view = scrollViewMap.get()) view->reset_position();
    });
    for (std::size_t i = 0; i < _AllLevels.size(); ++i)
        if (BtnLevel* card = _AllLevels[i].get()) card->AnimShowMap(0.05f * static_cast<float>(i));
}

void LevelCTL::ClickShowLevel(BtnLevel& btnLevel) {
    // Clicking the card that is already current calls nothing on it; only a different card gets
    // ClickShowMap, before the handle moves on.
    if (BtnLevel* open = _BtnCurrentLevel.get(); open && open != &btnLevel) open->ClickShowMap();
    _BtnCurrentLevel = &btnLevel;
}

void LevelCTL::SetSuggestMap() {
    const Func* saved = world().instance<Func>();
    if (!saved) return;
    const std::vector<int> owned = saved->MapUnLock;
    const int count = list_count(_AllMapCount, saved->_AllMapCount);
    std::vector<int> locked;
    // Map IDs start at 1, so the loop includes `count` itself.
    for (int id = 1; id <= count; ++id)
        if (!is_unlocked(owned, id)) locked.push_back(id);
    if (locked.empty()) return;
    if (engine::GameObject* panel = _PnlSuggestMap.get()) panel->set_active(true);
    // The index is drawn from the locked list, not from the IDs: with maps 2, 5 and 6 locked the
    // bounds are 0 and 2. The empty check above keeps the upper bound from becoming -1.
    const int id = locked[static_cast<std::size_t>(random().whole(0, static_cast<int>(locked.size()) - 1))];
    const engine::Json* record = saved->NodeMap(id);
    if (!record) {
        engine::log::warn("LevelCTL: the map table has no ID ", id, " to suggest");
        return;
    }
    const std::string name = ContentCatalogue::text_field(*record, "LevelName");
    show_item_name(_TxtNameMapSuggest.get(), name);
    show_picture(_ImgMapSuggest.get(), picture_named(_ImgMap, name));
    engine::Assets* assets = engine::Assets::find(world());
    const std::string path = saved->level_template(id);
    // An empty reference is stored when the path is empty or has no template, so an earlier
    // suggestion's template cannot be paired with the new ID.
    ThisMapSuggest = assets && !path.empty() && assets->templates().exists(path)
                         ? engine::TemplateRef(path, assets->templates())
                         : engine::TemplateRef{};
    suggested_map_id = id;
}

void LevelCTL::PlayNowSuggest() {
    // The reward may come after this component is gone, so the callback goes through the handle
    // and does nothing if it is null.
    engine::Ref<LevelCTL> self(this);
    run_services::reward_ads(world(), [self] {
        LevelCTL* shops = self.get();
        if (!shops) return;
        if (engine::GameObject* panel = shops->_PnlSuggestMap.get()) panel->set_active(false);
        engine::World& world = shops->world();
        // The game-play screen must come up before `_CreMap`, as ShowGamePlay starts the run
        // set-up; without a menu the run is started directly.
        if (MainMenuCTL* menu = world.instance<MainMenuCTL>()) menu->ShowGamePlay();
        else if (GamePlayCTL* run = world.instance<GamePlayCTL>()) run->StartGame();
        if (GamePlayCTL* run = world.instance<GamePlayCTL>()) run->_CreMap(shops->ThisMapSuggest, shops->suggested_map_id, true);
        run_services::hide_native(world);
    });
    run_services::click_button(world());
}

void LevelCTL::Later() {
    if (engine::GameObject* panel = _PnlSuggestMap.get()) panel->set_active(false);
    if (GamePlayCTL* run = world().instance<GamePlayCTL>()) {
        run->countSuggestEndGame = 0;
        run->countSuggestBackMenu = 0;
    }
    run_services::click_button(world());
}

void LevelCTL::step_maps(int step) {
    engine::UiScrollView* view = scrollViewMap.get();
    if (!view || _AllLevels.empty()) return;
    std::size_t nearest = 0;
    float best = 0;
    for (std::size_t i = 0; i < _AllLevels.size(); ++i) {
        const BtnLevel* card = _AllLevels[i].get();
        if (!card) continue;
        const float away = std::abs(view->offset_from_center(card->game_object()).x);
        if (i == 0 || away < best) {
            best = away;
            nearest = i;
        }
    }
    const long last = static_cast<long>(_AllLevels.size()) - 1;
    // Signed arithmetic lets a step before the first card go negative and be clamped: nearest 0
    // with step -1 gives -1, then 0. With six cards, 5 + 1 is held at 5, so the end card is
    // centred again.
    const long target = std::clamp(static_cast<long>(nearest) + step, 0L, last);
    if (BtnLevel* card = _AllLevels[static_cast<std::size_t>(target)].get()) view->center_on(card->game_object());
    run_services::click_button(world());
}

}  // namespace game
