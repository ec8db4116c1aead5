// The shop lists' start-up and the four list builds: one button per catalogue item, set up from
// its record and shown locked or owned.

#include "game/menu/level_ctl.hpp"

#include <string>

#include "engine/base/log.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/tweens.hpp"
#include "engine/ui/ui_grid.hpp"
#include "engine/ui/ui_messages.hpp"
#include "engine/ui/ui_scroll_view.hpp"
#include "game/menu/btn_level.hpp"
#include "game/menu/btn_prop.hpp"
#include "game/menu/btn_stick_man.hpp"
#include "game/menu/btn_vehicle.hpp"
#include "game/state/func.hpp"

namespace game {
namespace {

// Lays out the buttons just made under the grid's object.
void lay_out(const engine::Ref<engine::GameObject>& parent) {
    // A missing parent or one without a grid is skipped, leaving the buttons where they were made.
    engine::GameObject* object = parent.get();
    engine::UiGrid* grid = object ? object->get_component<engine::UiGrid>() : nullptr;
    if (!grid) return;
    grid->set_enabled(true);
    grid->reposition();
}

// A new button of type T from the template under the parent, or null (logged) when the template
// gives none. Each is named by its kind and ID ("Map2", "Vehicle1"), so a path finds one button.
template <class T>
T* make_button(engine::World& world, const engine::TemplateRef& prefab, const engine::Ref<engine::GameObject>& parent,
               const std::string& name) {
    engine::GameObject* copy = prefab.instantiate(world, parent.get());
    if (copy) copy->set_name(name);
    T* button = copy ? copy->get_component<T>() : nullptr;
    if (copy && !button) {
        engine::log::error("LevelCTL: the button template ", prefab.path(), " has no ", engine::UiMessages::name_of<T>());
        // A copy without the wanted component is removed, otherwise it would stay under the parent
        // and be laid out as a dead button.
        world.destroy(*copy);
    }
    return button;
}

// The button's fade-in: held back until its shop opens, starting `delay` seconds after that.
engine::TweenAlpha* held_fade_in(engine::Component& button, double delay) {
    // The caller keeps the returned fade in its shop's list. A button without one gives null and
    // is simply not listed, so a fade list can be shorter than its button list.
    auto* fade = button.get_component<engine::TweenAlpha>();
    if (!fade) return nullptr;
    fade->set_enabled(false);
    fade->set_start_delay(delay);
    return fade;
}

// Dividing by 10.0 keeps the fraction, so buttons follow each other by a tenth of a second: index
// 0 starts at 0.2 and index 3 at 0.5. An integer division would start the first ten together.
double fade_delay(int index) { return index / 10.0 + 0.2; }

}  // namespace

void LevelCTL::Awake() {
    // Registered under two types, so code that knows only ShopLists can find this object as well.
    // OnDestroy has to withdraw both.
    world().install_instance(*this);
    world().install_instance<ShopLists>(*this);
}

void LevelCTL::OnDestroy() {
    world().uninstall_instance(*this);
    world().uninstall_instance<ShopLists>(*this);
}

void LevelCTL::OnEnable() {
    // The lists are built once, however often the menu is switched on, because a second pass would
    // make a second set of buttons. The save data must be in place by the first time: without it
    // the four shop builds return early, and the flag stops a later retry.
    if (built_) return;
    built_ = true;
    CreateMap();
    CreateProp();
    InstantiateStickShop();
    CreateVehicle();
    CreateDaily();
}

// A negative scene count means the scene sets none and the catalogue decides. Zero is a real count
// and gives an empty list: with 20 in the catalogue, -1 gives 20, 5 gives 5 and 0 gives 0.
int LevelCTL::list_count(int scene_count, int catalogue_count) const {
    return scene_count >= 0 ? scene_count : catalogue_count;
}

void LevelCTL::CreateMap() {
    _AllLevels.clear();
    const Func* saved = world().instance<Func>();
    if (!saved) return;
    const int count = list_count(_AllMapCount, saved->_AllMapCount);
    for (int i = 0; i < count; ++i) {
        // Map IDs start at 1, while the markers further down are counted from 0.
        const int id = i + 1;
        const engine::Json* record = saved->NodeMap(id);
        if (!record) {
            engine::log::warn("LevelCTL: the map table has no ID ", id, "; no card for it");
            continue;  // no record, no card
        }
        BtnLevel* card = make_button<BtnLevel>(world(), _btnLevelPrefabs, _GirdParent, "Map" + std::to_string(id));
        if (!card) continue;
        const std::string name = ContentCatalogue::text_field(*record, "LevelName");
        card->SetLevel(id, name, ContentCatalogue::int_field(*record, "Coin"), picture_named(_ImgMap, name));
        engine::GameObject* markers = _ParentPosi.get();
        // Card i takes marker i even when an earlier map had no record, so a gap does not shift
        // the later cards. Cards beyond the last marker are not moved here.
        if (markers && static_cast<std::size_t>(i) < markers->child_count()) {
            engine::Transform& place = card->game_object().transform();
            place.set_position(markers->child(static_cast<std::size_t>(i)).transform().position());
            // The marker's place is copied in world space, then the offset is added in the
            // parent's local space, so the two steps cannot be swapped.
            place.set_local_position(place.local_position() + kCardOffset);
        }
        // Skipped maps leave no entry, so a position in this list equals ID - 1 only when no card
        // is missing.
        _AllLevels.emplace_back(card);
    }
    lay_out(_GirdParent);
    // Comes after the layout, so that the view is reset with the cards in their final places.
    if (engine::UiScrollView* view = scrollViewMap.get()) view->reset_position();
}

void LevelCTL::CreateProp() {
    const Func* saved = world().instance<Func>();
    if (!saved) return;
    // A list already given a size by the scene keeps it and sets how many props are built; only an
    // empty one takes the catalogue's count.
    if (_AllBtnProps.empty()) _AllBtnProps.resize(static_cast<std::size_t>(saved->_AllPropCount));
    for (std::size_t i = 0; i < _AllBtnProps.size(); ++i) {
        const int id = static_cast<int>(i);
        const engine::Json* record = saved->NodeProp(id);
        if (!record) {
            engine::log::warn("LevelCTL: the prop table has no ID ", id, "; no button for it");
            // Prop IDs start at 0 and serve as the index, so a prop without a record holds its
            // slot with null instead of closing the gap. Anyone walking this list must expect
            // nulls.
            _AllBtnProps[i] = nullptr;
            continue;
        }
        BtnProp* button = make_button<BtnProp>(world(), _BtnPropPrefabs, _ParentProps, "Prop" + std::to_string(id));
        _AllBtnProps[i] = button;
        if (!button) continue;
        const std::string name = ContentCatalogue::text_field(*record, "Name");
        button->SetBtnProp(id, picture_named(_ListSpritePropShop, name), name, ContentCatalogue::int_field(*record, "Coin"),
                           ContentCatalogue::int_field(*record, "Ads"));
        if (engine::TweenAlpha* fade = held_fade_in(*button, fade_delay(id))) _AllBtnPropTwa.emplace_back(fade);
    }
    lay_out(_ParentProps);
}

void LevelCTL::InstantiateStickShop() {
    const Func* saved = world().instance<Func>();
    if (!saved) return;
    const int count = list_count(_AllStickShopCount, saved->_AllStickShopCount);
    for (int i = 0; i < count; ++i) {
        const int id = i + 1;
        const engine::Json* record = saved->NodeStickShop(id);
        if (!record) {
            engine::log::warn("LevelCTL: the stickman table has no ID ", id, "; no button for it");
            continue;
        }
        BtnStickMan* button = make_button<BtnStickMan>(world(), _BtnStickManPrefabs, _GirdParentStickShop, "Stick" + std::to_string(id));
        if (!button) continue;
        const std::string name = ContentCatalogue::text_field(*record, "NameDoll");
        // SetStick takes the name before the picture, while SetBtnProp and SetBtnVehicle take the
        // picture first. Both are strings, so a swap would still compile.
        button->SetStick(id, name, picture_named(_ListSpriteStickShop, name), ContentCatalogue::int_field(*record, "Coin"),
                         ContentCatalogue::int_field(*record, "Ads"));
        _AllBtnStick.emplace_back(button);
        // The delay goes by position, not by ID: the first stickman has ID 1 but starts at 0.2
        // seconds like the first button of the other shops.
        if (engine::TweenAlpha* fade = held_fade_in(*button, fade_delay(i))) _AllBtnStickTwa.emplace_back(fade);
    }
    lay_out(_GirdParentStickShop);
}

void LevelCTL::CreateVehicle() {
    // Both lists are emptied before the save check, so without save data they end up empty rather
    // than stale. This clears only the references; the button objects are not destroyed here.
    _AllBtnVehicle.clear();
    _AllBtnVehicleTwa.clear();
    const Func* saved = world().instance<Func>();
    if (!saved) return;
    const int count = list_count(_AllVehicleCount, saved->_AllVehicleCount);
    for (int i = 0; i < count; ++i) {
        // Vehicle IDs start at 0, unlike those of maps and stickmen.
        const int id = i;
        const engine::Json* record = saved->NodeVehicleShop(id);
        if (!record) {
            engine::log::warn("LevelCTL: the vehicle table has no ID ", id, "; no button for it");
            continue;
        }
        BtnVehicle* button = make_button<BtnVehicle>(world(), _BtnVehiclePrefabs, _GridParentVehicle, "Vehicle" + std::to_string(id));
        if (!button) continue;
        const std::string name = ContentCatalogue::text_field(*record, "NameVehicle");
        button->SetBtnVehicle(id, picture_named(_SpriteVehicle, name), name, ContentCatalogue::int_field(*record, "Coin"),
                              ContentCatalogue::int_field(*record, "Ads"));
        // Only buttons that were made are added, so look a vehicle up by its ID field and not by
        // its position in this list.
        _AllBtnVehicle.emplace_back(button);
        if (engine::TweenAlpha* fade = held_fade_in(*button, fade_delay(i))) _AllBtnVehicleTwa.emplace_back(fade);
    }
    lay_out(_GridParentVehicle);
}

}  // namespace game
