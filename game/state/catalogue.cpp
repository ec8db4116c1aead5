/*
 * Loads the game's content tables from JSON and offers forgiving access to their records. A table
 * that cannot be loaded, parsed or read as an array becomes an empty array, and flawed records are
 * logged but stay in place. Field readers then turn absent or unusable values into fallbacks, so
 * callers need not check types. Pointers to records lead into the tables themselves and last only
 * until those are loaded again.
 */
#include "game/state/catalogue.hpp"

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/assets/resources.hpp"
#include "engine/base/log.hpp"
#include "game/state/saved_values.hpp"

namespace game {
namespace {

// Logs each record that lacks a field the game reads, so a broken table shows up at start-up.
void check_records(const engine::Json& table, const std::string& path, std::initializer_list<const char*> numbers,
                   std::initializer_list<const char*> texts) {
    // Only reports: nothing is removed or repaired, so record positions stay as in the file.
    // Positions in the log count from 0.
    for (std::size_t i = 0; i < table.size(); ++i) {
        const engine::Json& record = table[i];
        if (!record.is_object()) {
            engine::log::error(path, ": record ", i, " is not an object");
            continue;
        }
        for (const char* field : numbers)
            if (!record.contains(field) || !record[field].is_number())
                engine::log::error(path, ": record ", i, " has no number \"", field, "\"; it reads as 0");
            else if (!ContentCatalogue::whole_number(record[field]))
                engine::log::error(path, ": record ", i, " has \"", field, "\" ", record[field].dump(),
                                   ", beyond the whole numbers the game keeps; it reads as 0");
        for (const char* field : texts)
            if (!record.contains(field) || !record[field].is_string())
                engine::log::error(path, ": record ", i, " has no text \"", field, "\"; it reads as empty");
    }
}

}  // namespace

// Gives a value only for a JSON array; the type of its elements is left to check_records.
std::optional<engine::Json> ContentCatalogue::_JsonData(const engine::Resources& resources,
                                                        const std::string& namePatch) {
    std::optional<std::string> text = resources.load_text(namePatch);
    if (!text) return std::nullopt;
    engine::JsonSyntaxError syntax;
    std::optional<engine::Json> parsed = engine::parse_json(*text, &syntax);
    if (!parsed) {
        engine::log::error(namePatch, ": ", syntax.message);
        return std::nullopt;
    }
    if (!parsed->is_array()) {
        engine::log::error(namePatch, ": the table is ", engine::describe_json(*parsed), ", not an array");
        return std::nullopt;
    }
    return parsed;
}

void ContentCatalogue::load_tables(const engine::Resources& resources) {
    auto load = [&](engine::Json& table, const std::string& path) {
        // The old contents are replaced even when loading fails, so a reload never mixes in stale
        // records.
        table = _JsonData(resources, path).value_or(engine::Json::array());
    };
    load(PoseStick, "Data/Pose");
    load(MapData, "Data/Map");
    load(PropData, "Data/Props");
    load(StickManShop, "Data/StickShop");
    load(VehicleShop, "Data/VehicleShop");
    // It points into PoseStick, whose records have just been replaced, so the old pointer must not
    // survive.
    nodeName_ = nullptr;

    check_records(PoseStick, "Data/Pose", {}, {"Name", "NameAnim"});
    check_records(MapData, "Data/Map", {"ID", "Coin"}, {"LevelName"});
    check_records(PropData, "Data/Props", {"ID", "Coin", "Ads"}, {"Name"});
    check_records(StickManShop, "Data/StickShop", {"ID", "Coin", "Ads"}, {"NameDoll"});
    check_records(VehicleShop, "Data/VehicleShop", {"ID", "Coin", "Ads"}, {"NameVehicle"});

    // Counts include flawed records: 12 entries with one that is not an object still count as 12.
    _AllMapCount = static_cast<int>(MapData.size());
    _AllPropCount = static_cast<int>(PropData.size());
    _AllStickShopCount = static_cast<int>(StickManShop.size());
    _AllVehicleCount = static_cast<int>(VehicleShop.size());
}

// Joins folder and name without adding a separator, so the folder must end with its own slash:
// "Dolls/" and "Red Man" give "Dolls/RedMan". A null record or a name of nothing but spaces gives
// an empty string, not the bare folder.
std::string ContentCatalogue::template_of(const engine::Json* record, const char* name_field, const char* folder) {
    std::string name = record ? text_field(*record, name_field) : std::string{};
    std::erase(name, ' ');
    return name.empty() ? std::string{} : folder + name;
}

// Converts without ever casting a number that int cannot hold. For example, 2147483648 gives
// nothing, while -2.7 gives -2.
std::optional<int> ContentCatalogue::whole_number(const engine::Json& value) {
    constexpr auto kLowest = std::numeric_limits<int>::min();
    constexpr auto kHighest = std::numeric_limits<int>::max();
    if (value.is_number_unsigned()) {
        const std::uint64_t number = value.get<std::uint64_t>();
        if (number <= static_cast<std::uint64_t>(kHighest)) return static_cast<int>(number);
    } else if (value.is_number_integer()) {
        const std::int64_t number = value.get<std::int64_t>();
        if (number >= kLowest && number <= kHighest) return static_cast<int>(number);
    } else if (value.is_number_float()) {
        // Toward zero, as the JSON reader converts; only what lands inside the int range.
        const double number = std::trunc(value.get<double>());
        // Tested after truncation, so 2147483647.9 still fits. NaN fails both comparisons and
        // gives nothing.
        if (number >= kLowest && number <= kHighest) return static_cast<int>(number);
    }
    return std::nullopt;
}

// The fallback also covers a value that is present but is not a number or is out of range.
int ContentCatalogue::int_field(const engine::Json& record, const char* field, int fallback) {
    if (!record.is_object() || !record.contains(field)) return fallback;
    return whole_number(record[field]).value_or(fallback);
}

std::string ContentCatalogue::text_field(const engine::Json& record, const char* field) {
    if (!record.is_object() || !record.contains(field) || !record[field].is_string()) return {};
    return record[field].get<std::string>();
}

// The first match wins. An unusable ID converts to nothing, which equals no int, so it cannot
// match even 0. The result points into the table.
const engine::Json* ContentCatalogue::find_by_id(const engine::Json& table, int ID) {
    for (const engine::Json& record : table)
        if (record.is_object() && record.contains("ID") && whole_number(record["ID"]) == ID) return &record;
    return nullptr;
}

// Remembers its choice in nodeName_: an unknown name returns the list chosen by the previous call,
// and fails only when there was none. The loop does not stop at a match, so the last of several
// equal names wins. Requiring the "Name" field keeps an empty namePose from matching records that
// lack it.
std::vector<std::string> ContentCatalogue::StringNamePose(const std::string& namePose) {
    for (const engine::Json& record : PoseStick)
        if (text_field(record, "Name") == namePose && record.is_object() && record.contains("Name")) nodeName_ = &record;
    if (!nodeName_) {
        engine::log::error("no pose list named \"", namePose, "\" and none chosen before");
        return {};
    }
    // A NameAnim of "Sit-Wave" stands for two animations, Sit and Wave.
    return split(text_field(*nodeName_, "NameAnim"), '-');
}

}  // namespace game
