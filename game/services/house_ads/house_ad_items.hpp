#pragma once
// What the house ads promote: the game's own maps, stickmen and vehicles, each with the picture
// its shop card shows. The catalogue is the list of what exists; a shop card's picture is named
// after the item's kind and its name without spaces ("Go Kart" is "card_vehicle_GoKart"), the
// same names the shop lists are given.

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Random;
}

namespace game {

class ContentCatalogue;

enum class HouseAdKind { Map, Stickman, Vehicle };

struct HouseAdItem {
    HouseAdKind kind = HouseAdKind::Map;
    int id = 0;
    std::string name;    // the catalogue's name, also its key in the text tables ("Go Kart")
    std::string sprite;  // the shop card's picture ("card_vehicle_GoKart")
};

// The shop card picture of an item of that kind and catalogue name.
std::string shop_picture_of(HouseAdKind kind, const std::string& name);

// Every map, stickman and vehicle of the catalogue, in table order (maps, stickmen, vehicles);
// riding on foot is no vehicle to promote. Records without a name are left out.
std::vector<HouseAdItem> house_ad_items(const ContentCatalogue& catalogue);

// One item drawn from `random`: among those the player does not own yet when there are any (an
// ad for what they have is wasted), else among all. None for an empty list.
const HouseAdItem* pick_house_ad_item(const std::vector<HouseAdItem>& items, engine::Random& random,
                                      const std::function<bool(const HouseAdItem&)>& owned);

}  // namespace game
