#pragma once
// DailyBonus: one day cell of the seven-day gift panel. The shop lists fill each cell when the
// panel opens: a coin day shows its coin picture and amount, the seventh day a mystery gift
// that pulses until the day it is given, when it shakes and turns into the item it unlocks.

#include <string>

#include "engine/base/handle.hpp"
#include "engine/core/component.hpp"
#include "engine/sequence/sequence.hpp"

namespace engine {
class GameObject;
class TweenAlpha;
class TweenRotation;
class TweenScale;
class UiLabel;
class UiPicture;
}  // namespace engine

namespace game {

// What a day of the gift gives; saved by name.
enum class DailyType { Coin = 0, Map = 1, Prop = 2, Vehicle = 3, StickMan = 4 };

const char* daily_type_name(DailyType type);
// The kind a saved name stands for; a name of no kind counts as Coin.
DailyType daily_type_named(const std::string& name);

class DailyBonus : public engine::Component {
public:
    // The gift's picture is brought within this many pixels when it is revealed.
    static constexpr float kRevealMaxSize = 188;
    static constexpr float kRevealStickScale = 0.5f;
    // The wrapped gift shows this much larger than its picture until the day it opens.
    static constexpr float kMysteryScale = 1.5f;

    int ID = 0;  // day 1..7
    DailyType _type = DailyType::Coin;
    int CoinGet = 0;
    int IdGift = 0;  // the item a day-7 gift unlocks; 0 otherwise
    std::string _nameGift;
    std::string SpriteGiftKhac;

    engine::Ref<engine::UiLabel> _TxtNameGift;
    engine::Ref<engine::UiLabel> _TxtCoinGet;  // the day's coins under the coin picture (optional)
    engine::Ref<engine::GameObject> _ImgCoin;
    // The item picture; its parent's first child, when there is one, is the glow behind it.
    engine::Ref<engine::UiPicture> _ImgGiftKhac;
    engine::Ref<engine::TweenScale> _ScaleGift;        // the mystery gift's pulse
    engine::Ref<engine::TweenRotation> _RotateGift;    // its shake as it opens
    engine::Ref<engine::TweenAlpha> _TweenAlPhaIfDaily;  // today's cell glows
    engine::Ref<engine::UiLabel> _TxtDay;              // "Day N" (optional)
    engine::Ref<engine::GameObject> _Lock;

    void SetDaily(int id, DailyType type, int coin, int idgift, const std::string& nameGift,
                  const std::string& spriteGift);
    // A tap on the cell: today's cell takes its gift as the collect button does.
    void GetDaily();
    // Pays the gift: coins (doubled with x2), or unlocks the item and reveals it.
    void GetGiftDaily(bool x2);

private:
    engine::Sequence UnlockAnotherGift();
    engine::GameObject* glow() const;
    bool is_today(int id) const;
};

}  // namespace game
