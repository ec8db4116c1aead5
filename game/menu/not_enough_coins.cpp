/*
 * Plays a timed refusal on a price label and then puts the label back as it was. show() saves the
 * label's colour and position and starts answer(), which shakes the label, waits and hides the
 * notice; restore_price() undoes the change from whichever path ends it.
 */
#include "game/menu/not_enough_coins.hpp"

#include <string>

#include "engine/core/game_object.hpp"
#include "engine/ui/ui_label.hpp"
#include "game/i18n/game_language.hpp"

namespace game {

void NotEnoughCoins::show(engine::UiLabel* price) {
    // A repeated show must restore before it saves, or the red colour and a shifted position would
    // be kept as the originals.
    running_.stop();
    restore_price();
    game_object().set_active(true);  // sequences run only on an active object
    if (auto* notice = get_component<engine::UiLabel>()) {
        std::string text = GameLanguage::getText("NotEnoughCoins");
        notice->set_text(text.empty() ? "NotEnoughCoins" : std::move(text));
    }
    price_ = price;
    if (price) {
        price_colour_ = price->color();
        price_position_ = price->transform().local_position();
        price->set_color(kRefusedPrice);
    }
    running_ = start_sequence(answer());
}

engine::Sequence NotEnoughCoins::answer() {
    constexpr int kSwings = 8;
    for (int i = 0; i < kSwings; ++i) {
        if (engine::UiLabel* price = price_.get()) {
            // Offsets run +6, -6 and so on, one each 0.05 s; the eighth is 0, so the shake ends
            // centred.
            const float side = i == kSwings - 1 ? 0.0f : (i % 2 == 0 ? kShakePixels : -kShakePixels);
            price->transform().set_local_position(price_position_ + engine::Vec3{side, 0, 0});
        }
        co_await engine::wait_real(kShakeSeconds / kSwings);
    }
    co_await engine::wait_real(kSeconds - kShakeSeconds);
    restore_price();
    game_object().set_active(false);
}

void NotEnoughCoins::restore_price() {
    if (engine::UiLabel* price = price_.get()) {
        price->set_color(price_colour_);
        price->transform().set_local_position(price_position_);
    }
    // Clearing the reference makes a second restore, from OnDisable, do nothing.
    price_ = nullptr;
}

// The panel closed under the notice: the price goes back to how it was.
void NotEnoughCoins::OnDisable() { restore_price(); }

}  // namespace game
