// Every item the shops list shows its name through the text tables; a name a table lacks would
// leave its label empty in that language. So each name of the shipped content tables, and each
// word of the video offer, is in all three tables.

#include <gtest/gtest.h>

#include <string>

#include "engine/assets/json_document.hpp"
#include "engine/assets/resources.hpp"
#include "game/i18n/game_language.hpp"
#include "game/state/catalogue.hpp"

namespace game {
namespace {

TEST(ShopNames, EveryCatalogueNameIsInEveryTextTable) {
    const engine::Resources resources(engine::Resources::built_in_root());
    GameLanguage::use_resources(&resources);
    ContentCatalogue catalogue;
    catalogue.load_tables(resources);
    struct Table {
        const engine::Json& records;
        const char* name_field;
    };
    const Table tables[] = {{catalogue.MapData, "LevelName"}, {catalogue.PropData, "Name"},
                            {catalogue.StickManShop, "NameDoll"}, {catalogue.VehicleShop, "NameVehicle"}};
    for (const char* language : {"English", "Spanish", "Russian"}) {
        SCOPED_TRACE(language);
        const GameLanguage::GameTexts texts = GameLanguage::loadLanguage(language);
        ASSERT_FALSE(texts.values.empty());
        int names = 0;
        for (const Table& table : tables)
            for (const engine::Json& record : table.records) {
                const std::string name = ContentCatalogue::text_field(record, table.name_field);
                EXPECT_NE(texts.getText(name), "") << name;
                ++names;
            }
        EXPECT_GT(names, 40);
        for (const char* key : {"Times", "NotEnoughCoins", "SelectMap", "TryOnce"})
            EXPECT_NE(texts.getText(key), "") << key;
    }
    GameLanguage::use_resources(nullptr);
}

}  // namespace
}  // namespace game
