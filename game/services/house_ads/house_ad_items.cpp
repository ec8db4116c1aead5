/*
 * Builds the list of things a house ad can promote from three catalogue tables and picks one at
 * random. Maps, stickmen and vehicles go through the same add_table, which differs only in the
 * kind, the name field and the lowest ID accepted.
 */
#include "game/services/house_ads/house_ad_items.hpp"

#include <algorithm>

#include "engine/core/random.hpp"
#include "game/state/catalogue.hpp"

namespace game {
namespace {

void add_table(std::vector<HouseAdItem>& items, const engine::Json& table, HouseAdKind kind, const char* name_field,
               int first_id) {
    for (const engine::Json& record : table) {
        const int id = ContentCatalogue::int_field(record, "ID", -1);
        std::string name = ContentCatalogue::text_field(record, name_field);
        // A record without an ID reads as -1 and is skipped, as is one without a name.
        if (id < first_id || name.empty()) continue;
        // Made before the push, because the name is moved away there.
        std::string sprite = shop_picture_of(kind, name);
        items.push_back(HouseAdItem{kind, id, std::move(name), std::move(sprite)});
    }
}

}  // namespace

std::string shop_picture_of(HouseAdKind kind, const std::string& name) {
    std::string bare = name;
    // Picture names hold no spaces: a map called "Ice Land" gives "card_map_IceLand".
    std::erase(bare, ' ');
    switch (kind) {
        case HouseAdKind::Map: return "card_map_" + bare;
        case HouseAdKind::Stickman: return "card_stick_" + bare;
        case HouseAdKind::Vehicle: return "card_vehicle_" + bare;
    }
    return {};
}

std::vector<HouseAdItem> house_ad_items(const ContentCatalogue& catalogue) {
    std::vector<HouseAdItem> items;
    add_table(items, catalogue.MapData, HouseAdKind::Map, "LevelName", 1);
    add_table(items, catalogue.StickManShop, HouseAdKind::Stickman, "NameDoll", 1);
    add_table(items, catalogue.VehicleShop, HouseAdKind::Vehicle, "NameVehicle", 1);  // 0 is on foot
    return items;
}

// Prefers items the player does not own; when all are owned, it chooses among all of them. The
// result points into `items`, so it is valid only while that vector lives unchanged, and it is
// null when the vector is empty.
const HouseAdItem* pick_house_ad_item(const std::vector<HouseAdItem>& items, engine::Random& random,
                                      const std::function<bool(const HouseAdItem&)>& owned) {
    std::vector<const HouseAdItem*> choice;
    for (const HouseAdItem& item : items)
        if (!owned || !owned(item)) choice.push_back(&item);
    if (choice.empty())
        for (const HouseAdItem& item : items) choice.push_back(&item);
    if (choice.empty()) return nullptr;
    return choice[static_cast<std::size_t>(random.whole(0, static_cast<int>(choice.size()) - 1))];
}

}  // namespace game
