/*
 * Turns the remote configuration's ad text into a FileData. The parse starts from a struct holding
 * the defaults and offers it one member at a time to small readers that write only when the value
 * passes its checks. Flags go through the integer reader with the full int range, so a refusal
 * anywhere leaves just that member at its default. Nothing is thrown for malformed text.
 */
#include "game/services/remote_config/file_data.hpp"

#include <limits>

#include <nlohmann/json.hpp>

#include "engine/base/log.hpp"

namespace game {
namespace {

using Json = nlohmann::json;

// The range must lie inside int, and high must not be negative because it is cast to unsigned for
// the comparison. With 10..3600, a 5 is refused and out keeps its 45.
void read_int(const Json& root, const char* name, int& out, std::int64_t low, std::int64_t high) {
    const auto found = root.find(name);
    if (found == root.end()) return;
    // A float is refused even when it is whole: 60.0 does not pass, 60 does.
    if (!found->is_number_integer()) {
        engine::log::warn("remote config: \"", name, "\" is not a whole number; it stays ", out);
        return;
    }
    // Positive numbers parse as unsigned; one past the signed range is out of any range here.
    const bool fits = found->is_number_unsigned()
                          ? found->get<std::uint64_t>() <= static_cast<std::uint64_t>(high) &&
                                static_cast<std::int64_t>(found->get<std::uint64_t>()) >= low
                          : found->get<std::int64_t>() >= low && found->get<std::int64_t>() <= high;
    if (!fits) {
        engine::log::warn("remote config: \"", name, "\" is outside ", low, "..", high, "; it stays ", out);
        return;
    }
    out = static_cast<int>(found->get<std::int64_t>());
}

// Flags are integers here, so JSON true is refused with a warning, while 2 is stored as 2.
void read_flag(const Json& root, const char* name, int& out) {
    read_int(root, name, out, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

void read_text(const Json& root, const char* name, std::string& out) {
    const auto found = root.find(name);
    if (found == root.end()) return;
    if (!found->is_string()) {
        engine::log::warn("remote config: \"", name, "\" is not a text; it stays empty");
        return;
    }
    // Measured through a reference, so an oversized text is never copied; size() counts bytes, not
    // letters.
    if (found->get_ref<const std::string&>().size() > FileData::kLongestText) {
        engine::log::warn("remote config: \"", name, "\" is longer than ", FileData::kLongestText, " characters; it stays empty");
        return;
    }
    out = found->get<std::string>();
}

}  // namespace

FileData FileData::parse(std::string_view text) {
    FileData data;
    // With exceptions off, bad syntax gives a discarded value, which also fails the object test
    // below.
    const Json root = Json::parse(text, nullptr, false);
    if (!root.is_object()) {
        engine::log::warn("remote config: \"mobile_ads_android\" is not a JSON object; the defaults stand");
        return data;
    }
    read_int(root, "LevelAllowADS", data.LevelAllowADS, 0, std::numeric_limits<int>::max());
    read_int(root, "timeIntersitialDefault", data.timeIntersitialDefault, 0, kLongestInterval);
    read_int(root, "timeIntersitialIdle", data.timeIntersitialIdle, kShortestIdle, kLongestInterval);
    read_flag(root, "firstTime", data.firstTime);
    read_flag(root, "enableCrossPromotion", data.enableCrossPromotion);
    read_text(root, "iconUrl", data.iconUrl);
    read_text(root, "bannerUrl", data.bannerUrl);
    read_text(root, "videoUrl", data.videoUrl);
    read_flag(root, "menuShowIcon", data.menuShowIcon);
    read_flag(root, "endgameShowIcon", data.endgameShowIcon);
    read_flag(root, "settingShowBanner", data.settingShowBanner);
    read_flag(root, "endgameShowBanner", data.endgameShowBanner);
    read_flag(root, "startShowVideo", data.startShowVideo);
    read_flag(root, "endgameShowVideo", data.endgameShowVideo);
    read_text(root, "androidApp", data.androidApp);
    read_text(root, "iosApp", data.iosApp);
    return data;
}

}  // namespace game
