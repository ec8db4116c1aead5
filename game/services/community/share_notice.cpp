/*
 * Builds the message about a finished share and shows it on a panel for a fixed time. show sets
 * the text, raises the panel and starts a timer sequence, whose handle is kept so that the next
 * notice can replace it.
 */
#include "game/services/community/share_notice.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/ui_label.hpp"
#include "game/i18n/game_language.hpp"

namespace game {

namespace {

// The text of a line with the file put in; a table without the line shows its key.
std::string filled(std::string text, const char* key, const std::string& file) {
    if (text.empty()) text = key;
    constexpr std::string_view kPlace = "{file}";
    // The search resumes after the inserted name, so a name that itself contains the placeholder
    // cannot loop forever. With "at {file}!" and "a.png" the match is at 3 and the next search
    // starts at 8, on the "!".
    for (auto at = text.find(kPlace); at != std::string::npos; at = text.find(kPlace, at + file.size()))
        text.replace(at, kPlace.size(), file);
    return text;
}

}  // namespace

std::string ShareNotice::text_for(bool saved, const std::string& file, bool on_clipboard) {
    if (!saved) return filled(GameLanguage::getText("ShareNotSaved"), "ShareNotSaved", file);
    std::string text = filled(GameLanguage::getText("ShareSaved"), "ShareSaved", file);
    if (on_clipboard) text += "\n" + filled(GameLanguage::getText("ShareOnClipboard"), "ShareOnClipboard", file);
    return text;
}

void ShareNotice::show(bool saved, const std::string& file, bool on_clipboard) {
    if (engine::UiLabel* text = label.get()) text->set_text(text_for(saved, file, on_clipboard));
    engine::GameObject* shown = panel.get();
    if (!shown) return;
    shown->set_active(true);
    // The earlier timer must stop first: a second share 3 seconds after the first would otherwise
    // be hidden after 1 second instead of 4.
    hiding_.stop();
    hiding_ = start_sequence(hide_later());
}

engine::Sequence ShareNotice::hide_later() {
    co_await engine::wait_real(kShowSeconds);
    // The panel is looked up again because it may have gone during the wait.
    if (engine::GameObject* shown = panel.get()) shown->set_active(false);
}

void ShareNotice::Awake() { world().install_instance(*this); }
void ShareNotice::OnDestroy() { world().uninstall_instance(*this); }

}  // namespace game
