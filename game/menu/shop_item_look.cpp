/*
 * Answers the lookups behind shop items and applies the results to labels and pictures.
 * show_item_name puts the result of item_name_text on a label, and show_picture asks
 * picture_exists before it hands over a sprite name. A name that cannot be resolved falls back to
 * the plain catalogue name or to no picture rather than an error. Nothing is kept here between
 * calls.
 */
#include "game/menu/shop_item_look.hpp"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include <typeindex>

#include "engine/assets/asset_name.hpp"
#include "engine/assets/assets.hpp"
#include "engine/assets/component_registry.hpp"
#include "engine/core/game_object.hpp"
#include "engine/ui/sprite_size_provider.hpp"
#include "engine/ui/ui_canvas.hpp"
#include "engine/ui/ui_label.hpp"
#include "engine/ui/ui_picture.hpp"
#include "game/i18n/game_language.hpp"
#include "game/i18n/ui_text_language_update.hpp"

namespace game {

// Searches in list order, so with duplicate names the earlier entry wins.
std::string picture_named(const std::vector<NamedPicture>& pictures, const std::string& name) {
    for (const NamedPicture& picture : pictures)
        if (picture.name == name) return picture.sprite;
    return {};
}

bool is_unlocked(const std::vector<int>& unlock_list, int id) {
    return std::find(unlock_list.begin(), unlock_list.end(), id) != unlock_list.end();
}

std::string item_name_text(const std::string& catalogue_name) {
    if (catalogue_name.empty()) return {};
    std::string text = GameLanguage::getText(catalogue_name);
    // An empty text counts as a missing line, so the item shows its catalogue name instead of
    // nothing.
    return text.empty() ? catalogue_name : text;
}

void show_item_name(engine::UiLabel* label, const std::string& catalogue_name) {
    if (!label) return;
    // The component is optional: a label without it still gets its text below, but nothing here
    // makes it follow a language change.
    if (auto* language = label->get_component<UITextLanguageUpdate>()) {
        // Filled in this language now; shown again in the player's next language when the label
        // is next enabled.
        language->textID = catalogue_name;
        language->languageID = GameLanguage::saved_language();
    }
    label->set_text(item_name_text(catalogue_name));
}

// Asks the canvas's sprite sizes first and only without them the template registry's check. That
// check returns a value when it objects to the name, so an empty result means the sprite is known.
bool picture_exists(const engine::UiPicture& picture, const std::string& sprite) {
    if (sprite.empty()) return false;
    const engine::UiCanvas* canvas = picture.canvas();
    if (const engine::SpriteSizeProvider* sizes = canvas ? canvas->sprite_sizes() : nullptr)
        return sizes->native_size(sprite).has_value();
    // Before the first frame the canvas has no atlas to ask; the templates' sprite check knows
    // the same atlas.
    if (engine::Assets* assets = engine::Assets::find(picture.world()))
        if (const auto* check = assets->templates().registry().name_check(std::type_index(typeid(engine::SpriteKind))))
            return !(*check)(sprite).has_value();
    return true;
}

std::optional<engine::Vec2> pixel_size(const engine::UiPicture& picture, const std::string& sprite) {
    const engine::UiCanvas* canvas = picture.canvas();
    const engine::SpriteSizeProvider* sizes = canvas ? canvas->sprite_sizes() : nullptr;
    // Unlike picture_exists, this has no second source to ask, so callers must handle nullopt.
    if (!sizes || sprite.empty()) return std::nullopt;
    return sizes->native_size(sprite);
}

void show_picture(engine::UiPicture* picture, const std::string& sprite) {
    if (!picture) return;
    picture->set_native_size(true);
    picture->set_texture(picture_exists(*picture, sprite) ? sprite : std::string{});
}

}  // namespace game
