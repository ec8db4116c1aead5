// The content tables: any bytes as each of the five tables (poses, maps, props, stickmen,
// vehicles) load through the catalogue's own reader and record checks; every record found by
// its ID is a record of that ID, and the look-ups the shops and the run make never crash.

#include "engine/assets/resources.hpp"
#include "fuzz/fuzz_support.hpp"
#include "game/state/catalogue.hpp"

namespace {

const char* const kTables[] = {"Pose", "Map", "Props", "StickShop", "VehicleShop"};

// Every "ID" a table names, and the IDs around them.
std::vector<int> ids_in(const engine::Json& table) {
    std::vector<int> ids = {0, 1, -1};
    for (const engine::Json& record : table) {
        const int id = game::ContentCatalogue::int_field(record, "ID", 0);
        ids.push_back(id);
        if (id < 2147483647) ids.push_back(id + 1);
    }
    return ids;
}

template <class Find>
void check_ids(const engine::Json& table, Find find) {
    for (int id : ids_in(table)) {
        const engine::Json* record = find(id);
        if (record && game::ContentCatalogue::int_field(*record, "ID", id + 1) != id)
            fuzz::broken("a look-up by ID found a record of another ID");
    }
}

}  // namespace

void fuzz::prepare(Preparation& preparation) {
    preparation.add_number_words();
    for (const char* key : {"ID", "Coin", "Ads", "Name", "NameAnim", "LevelName", "NameDoll", "NameVehicle"})
        preparation.add_word(std::string("\"") + key + "\"");
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::clear_scratch();
    for (const char* table : kTables)
        fuzz::write_file(fuzz::scratch_folder() / "Data" / (std::string(table) + ".json"), fuzz::as_text(data, size));
    const engine::Resources resources(fuzz::scratch_folder());
    game::ContentCatalogue catalogue;
    catalogue.load_tables(resources);

    if (catalogue._AllMapCount != static_cast<int>(catalogue.MapData.size()) ||
        catalogue._AllPropCount != static_cast<int>(catalogue.PropData.size()) ||
        catalogue._AllStickShopCount != static_cast<int>(catalogue.StickManShop.size()) ||
        catalogue._AllVehicleCount != static_cast<int>(catalogue.VehicleShop.size()))
        fuzz::broken("a table's count is not its number of records");

    check_ids(catalogue.MapData, [&](int id) { return catalogue.NodeMap(id); });
    check_ids(catalogue.PropData, [&](int id) { return catalogue.NodeProp(id); });
    check_ids(catalogue.StickManShop, [&](int id) { return catalogue.NodeStickShop(id); });
    check_ids(catalogue.VehicleShop, [&](int id) { return catalogue.NodeVehicleShop(id); });
    for (int id : ids_in(catalogue.MapData)) {
        (void)catalogue.level_template(id);
        (void)catalogue.prop_template(id);
        (void)catalogue.stickman_template(id);
        (void)catalogue.vehicle_template(id);
    }
    for (const engine::Json& record : catalogue.PoseStick)
        (void)catalogue.StringNamePose(game::ContentCatalogue::text_field(record, "Name"));
    (void)catalogue.StringNamePose("Bicycle");
    return 0;
}
