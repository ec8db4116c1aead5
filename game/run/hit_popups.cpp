/*
 * Pops up the points of a hit as a rising, fading label taken from a small pool of reused objects.
 * `show` asks `free_label` for an object, and `start` resets and activates it. From then on the
 * label's own `Update` moves it and deactivates it when its time is up. Being inactive is what
 * marks a label as free, so nothing has to be handed back to the pool.
 */
#include "game/run/hit_popups.hpp"

#include <cstdio>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/render/text_renderer.hpp"
#include "engine/time/time.hpp"

namespace game {
namespace {

constexpr engine::Color kFill{1.0f, 0.82f, 0.25f, 1};      // warm yellow, seen on sky and ground
constexpr engine::Color kOutline{0.165f, 0.133f, 0.22f, 1};
constexpr int kSortingOrder = 60;  // over the body and the props

}  // namespace

// May be called on a label that is still showing, when the pool is full, so it overwrites what the
// last use left behind. Writing both colours whole brings back the alpha of 1 that `Update` had
// faded. Activation comes last, with position, text and colours already in place.
void HitPopup::start(int points, engine::Vec3 at) {
    age = 0;
    game_object().transform().set_position({at.x, at.y + kLift, 0});
    if (auto* text = game_object().get_component<engine::TextRenderer>()) {
        // A 32-bit int needs at most 13 bytes here: the plus sign, the 11 characters of
        // -2147483648 and the terminator.
        char label[16];
        std::snprintf(label, sizeof label, "+%d", points);
        text->set_text(label);
        text->style().colour = kFill;
        text->style().outline_colour = kOutline;
    }
    game_object().set_active(true);
}

// Alpha is twice the share of life left, clamped to 1: at 0.45 s it is still 1, at 0.675 s it is
// 0.5. At 0.9 s the label is put away before any further move or fade.
void HitPopup::Update() {
    const float dt = static_cast<float>(time().delta_time());
    age += dt;
    if (age >= kSeconds) {
        game_object().set_active(false);
        return;
    }
    engine::Transform& self = game_object().transform();
    const engine::Vec3 at = self.position();
    self.set_position({at.x, at.y + kRise * dt, at.z});
    // Full for the first half, then fading to nothing.
    const float alpha = engine::clamp01(2.0f * (1.0f - age / kSeconds));
    if (auto* text = game_object().get_component<engine::TextRenderer>()) {
        text->style().colour.a = alpha;
        text->style().outline_colour.a = alpha;
    }
}

// Prefers any inactive label, then a new one while fewer than `kMost` exist, then the one showing
// longest.
engine::GameObject* HitPopups::free_label(engine::World& world) {
    engine::GameObject* oldest = nullptr;
    // Below any real age, so a label popped this very frame (age 0) can still be chosen as the
    // oldest.
    float oldest_age = -1;
    for (const engine::Ref<engine::GameObject>& label : labels_) {
        engine::GameObject* object = label.get();
        if (!object) continue;
        if (!object->active_self()) return object;
        const HitPopup* popup = object->get_component<HitPopup>();
        if (popup && popup->age > oldest_age) {
            oldest_age = popup->age;
            oldest = object;
        }
    }
    // References to destroyed objects go before the count, or they would use up places in the
    // limit of 8.
    std::erase_if(labels_, [](const engine::Ref<engine::GameObject>& label) { return !label; });
    if (static_cast<int>(labels_.size()) >= kMost && oldest) return oldest;
    engine::GameObject& made = world.create("Hit Points");
    made.set_layer(kLayer);
    auto& text = made.add_component<engine::TextRenderer>();
    text.style().size = HitPopup::kSize;
    text.style().bold = true;
    text.style().outline = 0.06f;
    text.style().align = engine::TextAlign::Centre;
    text.style().anchor = {0.5f, 0.5f};
    text.set_sorting_order(kSortingOrder);
    made.add_component<HitPopup>();
    // Kept inactive until `start` has given it a place and a text.
    made.set_active(false);
    labels_.emplace_back(&made);
    return &made;
}

void HitPopups::show(engine::World& world, int points, engine::Vec3 at) {
    engine::GameObject* label = free_label(world);
    if (HitPopup* popup = label ? label->get_component<HitPopup>() : nullptr) popup->start(points, at);
}

// The objects stay in `labels_`, so the next `show` uses them again instead of creating new ones.
void HitPopups::clear() {
    for (const engine::Ref<engine::GameObject>& label : labels_)
        if (engine::GameObject* object = label.get()) object->set_active(false);
}

}  // namespace game
