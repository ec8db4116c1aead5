// One day cell of the daily gift: how it shows its gift, and paying it.

#include "game/menu/daily_bonus.hpp"

#include <algorithm>
#include <array>
#include <optional>

#include "engine/core/game_object.hpp"
#include "engine/core/shown.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/sprite_size_provider.hpp"
#include "engine/ui/tweens.hpp"
#include "engine/ui/ui_canvas.hpp"
#include "engine/ui/ui_label.hpp"
#include "engine/ui/ui_picture.hpp"
#include "game/i18n/game_language.hpp"
#include "game/menu/level_ctl.hpp"
#include "game/menu/shop_item_look.hpp"
#include "game/seams/menu_services.hpp"
#include "game/state/func.hpp"

namespace game {
namespace {

// The order must follow the values of DailyType, because both lookups below turn a position into a
// kind or back: Prop is 2, so "Prop" sits at index 2. These names are also what gets saved, so a
// renamed entry would make old saves read as Coin.
constexpr std::array<const char*, 5> kTypeNames{"Coin", "Map", "Prop", "Vehicle", "StickMan"};

void enable(engine::Component* component, bool enabled) {
    if (component) component->set_enabled(enabled);
}

}  // namespace

// A value outside the five kinds makes at() throw instead of reading past the table.
const char* daily_type_name(DailyType type) { return kTypeNames.at(static_cast<std::size_t>(type)); }

DailyType daily_type_named(const std::string& name) {
    for (std::size_t i = 0; i < kTypeNames.size(); ++i)
        if (name == kTypeNames[i]) return static_cast<DailyType>(i);
    return DailyType::Coin;
}

// Without save data no day counts as today.
bool DailyBonus::is_today(int id) const {
    const Func* saved = world().instance<Func>();
    return saved && id == saved->DailyCount;
}

// Finds the glow by position: up from the picture to its parent, then to the parent's first child.
// If that child is the picture itself there is no glow, and null keeps callers from hiding the
// gift along with it.
engine::GameObject* DailyBonus::glow() const {
    engine::UiPicture* picture = _ImgGiftKhac.get();
    engine::Transform* parent = picture ? picture->game_object().transform().parent() : nullptr;
    if (!parent || parent->game_object().child_count() == 0) return nullptr;
    engine::GameObject& first = parent->game_object().child(0);
    return &first == &picture->game_object() ? nullptr : &first;
}

void DailyBonus::SetDaily(int id, DailyType type, int coin, int idgift, const std::string& nameGift,
                          const std::string& spriteGift) {
    CoinGet = coin;
    ID = id;
    _type = type;
    IdGift = idgift;
    const bool today = is_today(id);
    if (engine::TweenAlpha* glow_today = _TweenAlPhaIfDaily.get()) {
        glow_today->game_object().set_active(today);
        glow_today->set_enabled(today);
    }
    if (engine::UiLabel* day = _TxtDay.get()) day->set_text(GameLanguage::getText("Day") + " " + std::to_string(id));

    engine::UiLabel* caption = _TxtNameGift.get();
    if (type == DailyType::Coin) {
        engine::set_shown(_ImgCoin, true);
        engine::set_shown(_ImgGiftKhac.get(), false);
        engine::set_shown(_TxtCoinGet.get(), true);
        if (engine::UiLabel* amount = _TxtCoinGet.get()) amount->set_text(std::to_string(CoinGet));
        if (caption)
            caption->set_text(today ? GameLanguage::count_text(CoinGet, "Coin")
                                    : GameLanguage::getText("Day") + " " + std::to_string(id));
        return;
    }
    engine::set_shown(_ImgCoin, false);
    engine::set_shown(_ImgGiftKhac.get(), true);
    engine::set_shown(_TxtCoinGet.get(), false);
    // Only this placeholder is translated and shown; another name leaves the caption alone until
    // the reveal writes it.
    if (caption && nameGift == "Random ?") caption->set_text(GameLanguage::getText("Random") + " ?");
    // Name and picture are kept before the day-7 return below, because UnlockAnotherGift needs
    // them when the wrapped gift opens.
    _nameGift = nameGift;
    SpriteGiftKhac = spriteGift;
    const Func* saved = world().instance<Func>();
    if (saved && saved->DailyCount == 7) return;  // the gift stays wrapped until it is taken
    show_picture(_ImgGiftKhac.get(), spriteGift);
    if (engine::UiPicture* picture = _ImgGiftKhac.get()) {
        // The parent is scaled, so the glow grows with the picture. UnlockAnotherGift sets it back
        // to 1.
        if (engine::Transform* parent = picture->game_object().transform().parent())
            parent->set_local_scale({kMysteryScale, kMysteryScale, 1});
    }
    if (engine::GameObject* halo = glow()) {
        halo->set_active(true);
        enable(_ScaleGift.get(), true);
    }
}

// The tap pays nothing itself but asks LevelCTL to collect.
void DailyBonus::GetDaily() {
    if (!is_today(ID)) return;
    if (LevelCTL* shops = world().instance<LevelCTL>()) shops->Recieve();
}

void DailyBonus::GetGiftDaily(bool x2) {
    LevelCTL* shops = world().instance<LevelCTL>();
    switch (_type) {
        case DailyType::Coin: {
            // Only coins are doubled. With CoinGet 50 and x2 the amount is 100: SetCoin is handed
            // -100 and the coin panel 100.
            const int amount = x2 ? CoinGet * 2 : CoinGet;
            if (MenuServices* menu = world().instance<MenuServices>()) {
                menu->SetCoin(-amount, 4.5f);
                menu->ShowPnlCoin(amount);
            }
            if (shops) shops->DelayUnactiveDaily(2);
            return;
        }
        case DailyType::Map:
            if (shops) shops->UnLockMapWithID(IdGift);
            break;
        case DailyType::Prop:
            if (shops) shops->UnLockPropWithID(IdGift);
            break;
        case DailyType::Vehicle:
            if (shops) shops->UnLockVehicleWithID(IdGift);
            break;
        case DailyType::StickMan:
            if (shops) shops->UnLockStickShopWithID(IdGift);
            break;
    }
    // The item is already unlocked by now, so the sequence only shows it and then closes the
    // panel. Coin days have returned above.
    start_sequence(UnlockAnotherGift());
}

engine::Sequence DailyBonus::UnlockAnotherGift() {
    engine::GameObject* halo = glow();
    if (halo) enable(_RotateGift.get(), true);
    co_await engine::wait_real(0.3);
    engine::UiPicture* picture = _ImgGiftKhac.get();
    // The glow is looked up again after the wait, since the scene may have changed meanwhile.
    if (glow() && picture) {
        glow()->set_active(false);
        // Each tween is switched off before its scale or rotation is set by hand, so that a
        // running one does not overwrite the value.
        enable(_ScaleGift.get(), false);
        picture->game_object().transform().set_local_scale({0.65f, 0.65f, 1});
        enable(_RotateGift.get(), false);
        picture->game_object().transform().set_local_rotation(0);
    }
    // The pulse is over: the revealed item is sized in the card's own pixels.
    if (engine::Transform* parent = picture ? picture->game_object().transform().parent() : nullptr)
        parent->set_local_scale({1, 1, 1});
    engine::set_shown(picture, true);
    show_item_name(_TxtNameGift.get(), _nameGift);
    if (picture) {
        show_picture(picture, SpriteGiftKhac);
        engine::Transform& place = picture->game_object().transform();
        float scale = 1;
        if (_type == DailyType::StickMan) {
            scale = kRevealStickScale;
        } else if (const std::optional<engine::Vec2> pixels = pixel_size(*picture, SpriteGiftKhac)) {
            // The longer side decides and small pictures are not enlarged: 376 by 100 gets 188 /
            // 376 = 0.5, while 120 by 90 stays at 1.
            const float largest = std::max(pixels->x, pixels->y);
            if (largest > kRevealMaxSize) scale = kRevealMaxSize / largest;
        } else {
            // With the size unknown the picture keeps its present scale, which is 0.65 if the glow
            // step above ran.
            scale = place.local_scale().x;
        }
        place.set_local_scale({scale, scale, 1});
        place.set_local_position({0, -28, 0});
    }
    // With the 0.3 at the start this makes 2.98 in all, so the panel is closed with no further
    // delay.
    co_await engine::wait_real(2.68);
    if (LevelCTL* shops = world().instance<LevelCTL>()) shops->DelayUnactiveDaily(0);
}

}  // namespace game
