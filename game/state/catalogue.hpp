#pragma once
// The read-only description of everything the player can pick or buy: maps, props, stickmen,
// vehicles, and the rider poses of each vehicle. Five JSON arrays shipped as text resources,
// loaded once and answered by ID. The saved state keys items by the same IDs.

#include <optional>
#include <string>
#include <vector>

#include "engine/assets/json_document.hpp"

namespace engine {
class Resources;
}

namespace game {

class ContentCatalogue {
public:
    engine::Json PoseStick = engine::Json::array();     // "Data/Pose": "Name", "NameAnim"
    engine::Json MapData = engine::Json::array();       // "Data/Map": IDs 1..N
    engine::Json PropData = engine::Json::array();      // "Data/Props": IDs 0..N-1, 0 the empty choice
    engine::Json StickManShop = engine::Json::array();  // "Data/StickShop": IDs 1..N
    engine::Json VehicleShop = engine::Json::array();   // "Data/VehicleShop": IDs 0..N-1, 0 on foot

    int _AllMapCount = 0;
    int _AllStickShopCount = 0;
    int _AllVehicleCount = 0;
    int _AllPropCount = 0;

    // Loads the five tables in order (poses, maps, props, stickmen, vehicles). A table that is
    // missing or not an array stays empty, with a logged error; the others still load.
    void load_tables(const engine::Resources& resources);

    // The table at `namePatch` parsed, or nothing when it is missing, unreadable or not an array.
    static std::optional<engine::Json> _JsonData(const engine::Resources& resources, const std::string& namePatch);

    // The first record whose "ID" equals `ID`, or nullptr. Walks the table on every call.
    const engine::Json* NodeMap(int ID) const { return find_by_id(MapData, ID); }
    const engine::Json* NodeProp(int ID) const { return find_by_id(PropData, ID); }
    const engine::Json* NodeStickShop(int ID) const { return find_by_id(StickManShop, ID); }
    const engine::Json* NodeVehicleShop(int ID) const { return find_by_id(VehicleShop, ID); }

    // The rider poses of the vehicle named `namePose`, in cycling order. The last record of that
    // name wins and is remembered; a name with no record gives the remembered record's poses
    // again (nothing before the first match).
    std::vector<std::string> StringNamePose(const std::string& namePose);

    // The pose record matched last, or nullptr before the first match.
    const engine::Json* nodeName() const { return nodeName_; }

    // Where an item's template lives: the name the table shows, without its spaces, under the
    // item's folder ("Crash Dummy" is "StickMan/CrashDummy", "Go Kart" is "Vehicle/GoKart").
    // The tables are the one list of what exists: the run builds its stickman and vehicle
    // rosters from them, and the quick run finds maps and props the same way. Empty when the
    // table has no record of that ID or the record has no name, and for vehicle 0 (on foot).
    std::string level_template(int ID) const { return template_of(NodeMap(ID), "LevelName", "Level/"); }
    std::string prop_template(int ID) const { return template_of(NodeProp(ID), "Name", "Props/"); }
    std::string stickman_template(int ID) const { return template_of(NodeStickShop(ID), "NameDoll", "StickMan/"); }
    std::string vehicle_template(int ID) const {
        return ID == 0 ? std::string{} : template_of(NodeVehicleShop(ID), "NameVehicle", "Vehicle/");
    }

    // A record's integer field ("ID", "Coin", "Ads"); `fallback` when it is absent, not a number,
    // or a number beyond the int range (so 4294967297 never reads as 1).
    static int int_field(const engine::Json& record, const char* field, int fallback = 0);
    // A JSON number as an int, toward zero; nothing when it is no number or beyond the int range.
    static std::optional<int> whole_number(const engine::Json& value);
    static std::string text_field(const engine::Json& record, const char* field);

private:
    static const engine::Json* find_by_id(const engine::Json& table, int ID);
    static std::string template_of(const engine::Json* record, const char* name_field, const char* folder);

    const engine::Json* nodeName_ = nullptr;
};

}  // namespace game
