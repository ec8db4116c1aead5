#include "game/services/community/share_notice.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/ui_label.hpp"
#include "game/i18n/game_language.hpp"

namespace game {

std::string ShareNotice::text_for(bool saved, const std::string& file) {
    const char* key = saved ? "ShareSaved" : "ShareNotSaved";
    std::string text = GameLanguage::getText(key);
    if (text.empty()) text = key;  // a table without the line shows the key
    constexpr std::string_view kPlace = "{file}";
    for (auto at = text.find(kPlace); at != std::string::npos; at = text.find(kPlace, at + file.size()))
        text.replace(at, kPlace.size(), file);
    return text;
}

void ShareNotice::show(bool saved, const std::string& file) {
    if (engine::UiLabel* text = label.get()) text->set_text(text_for(saved, file));
    engine::GameObject* shown = panel.get();
    if (!shown) return;
    shown->set_active(true);
    hiding_.stop();
    hiding_ = start_sequence(hide_later());
}

engine::Sequence ShareNotice::hide_later() {
    co_await engine::wait_real(kShowSeconds);
    if (engine::GameObject* shown = panel.get()) shown->set_active(false);
}

void ShareNotice::Awake() { world().install_instance(*this); }
void ShareNotice::OnDestroy() { world().uninstall_instance(*this); }

}  // namespace game
