#pragma once
// Func: the single holder of everything the game keeps between launches, and of the content
// catalogue. Every saved value reads and writes the preference store directly; nothing is cached.
// Created first with the game scene: it registers itself, loads the five content tables and runs
// the first-launch reset before any other object reads a setting.

#include <cstdint>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/current_instance.hpp"
#include "game/state/catalogue.hpp"
#include "game/state/saved_values.hpp"

namespace game {

class Func : public engine::Component, public ContentCatalogue {
public:
    static inline engine::CurrentInstance<Func> _instance;

    SavedText Language{"Language", "English"};     // "English", "Spanish" or "Russian"
    SavedFloat Coin{"Coin", 0};                    // whole coins, 0..9999999 (kept so by SetCoin)
    SavedIdList MapUnLock{"MapUnLock", "1"};
    SavedIdList StickUnLock{"StickUnLock", "1"};
    SavedIdList PropUnLock{"PropUnLock", "0"};
    SavedIdList VehicleUnLock{"VehicleUnLock", "0"};
    SavedFloat Sound{"Sound", 1};                  // 1 on, -1 off
    SavedFloat Slow{"Slow", 1};                    // slow motion on bone breaks: 1 on, -1 off
    SavedFloat ReducedMotion{"ReducedMotion", -1}; // no screen shake on hard hits: 1 on, -1 off
    // The world's drawing resolution, a share of the window's: 1, 0.75 or 0.5 (anything else
    // reads as the nearest of them: engine::nearest_render_scale).
    SavedFloat RenderScale{"RenderScale", 1};
    SavedFloat StickManCurrent{"StickManCurrent", 1};
    SavedText MissionSaveName{"MissionSaveName", ""};
    SavedFloat MissionSaveCurrentCount{"MissionSaveCurrentCount", 0};
    SavedFloat MissionSaveEndCount{"MissionSaveEndCount", 0};
    SavedInt OneTimeMission{"OneTimeMission", -1};
    SavedText PartBreakBoneMission{"PartBreakBoneMission", ""};
    SavedInt CoinGetAfterCompleteMission{"CoinGetAfterCompleteMission", 10};
    SavedInt DailyCount{"DailyCount", 0};
    SavedInt CurrentDay{"CurrentDay", 0};
    SavedWordList DailyReward{"DailyReward"};
    SavedInt DaillyIdGift{"DaillyIdGift", 0};
    SavedFlag IsRate{"Rate"};

    std::int32_t GetBestScore(int ID) const;
    void SetBestScore(int ID, std::int32_t score);
    std::int32_t GetWatchVideoStickShop(int ID) const;
    void SetWatchVideoStickShop(int ID, std::int32_t index);
    std::int32_t GetWatchVideoVehicleShop(int ID) const;
    void SetWatchVideoVehicleShop(int ID, std::int32_t index);
    std::int32_t GetWatchVideoPropShop(int ID) const;
    void SetWatchVideoPropShop(int ID, std::int32_t index);

    // The first-launch reset: on a store without "New", wipe every key, mark the store, and save
    // the device's language when the game speaks it. A store that holds keys but no "New" (a
    // player's progress that lost its marker) is first kept aside by the store, logged, and told
    // to the save notice through the world's engine::StoreOpening; when no copy can be kept,
    // nothing is wiped and the store is only marked. (first_time_play.cpp)
    void FirstTimePlay();

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game
