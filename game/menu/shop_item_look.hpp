#pragma once
// What the shop lists and their item buttons share: the tints of a locked and an owned item,
// the named pictures the lists are built from, item names shown through the text tables, and
// the "N times" text of a video offer.

#include <optional>
#include <string>
#include <vector>

#include "engine/base/math.hpp"

namespace engine {
class UiLabel;
class UiPicture;
}  // namespace engine

namespace game {

// A picture of the shop lists: the catalogue name it belongs to and its sprite. The sprite is a
// plain name rather than a checked sprite reference, so a picture still being drawn (a sprite
// the atlas lacks) leaves its item without a picture instead of failing the scene.
struct NamedPicture {
    std::string name;
    std::string sprite;
};

// A locked item: a dark silhouette (black at alpha 80 of 255).
inline constexpr engine::Color kLockedTint{0, 0, 0, 80.0f / 255.0f};
// An owned shop item: the picture as drawn.
inline constexpr engine::Color kOwnedTint{1, 1, 1, 1};
// An owned map card's picture (black at alpha 150 of 255).
inline constexpr engine::Color kOwnedMapTint{0, 0, 0, 150.0f / 255.0f};

// The sprite of the first picture whose name equals `name`; "" when none has it.
std::string picture_named(const std::vector<NamedPicture>& pictures, const std::string& name);

// Whether `id` is in a saved unlock list.
bool is_unlocked(const std::vector<int>& unlock_list, int id);

// Shows an item's catalogue name through the text tables: the label's UITextLanguageUpdate (when
// it has one) takes the name as its key, so the label follows the player's language; a name the
// tables lack shows as it is.
void show_item_name(engine::UiLabel* label, const std::string& catalogue_name);
// The catalogue name in the player's language (itself when the tables lack it).
std::string item_name_text(const std::string& catalogue_name);

// Shows `sprite` in the picture at its own pixel size; with no sprite, or one the canvas's atlas
// does not have, the picture is left empty (nothing drawn).
void show_picture(engine::UiPicture* picture, const std::string& sprite);
// Whether the picture's canvas can draw this sprite: false for "", and for a name its atlas does
// not know; true while no atlas is there to ask (nothing drawn yet).
bool picture_exists(const engine::UiPicture& picture, const std::string& sprite);
// The sprite's own size in pixels, as the picture's canvas knows it; none before the first frame.
std::optional<engine::Vec2> pixel_size(const engine::UiPicture& picture, const std::string& sprite);

}  // namespace game
