#pragma once
// ShareNotice: the overlay's word after a share, where the screenshot was saved (its path is on
// the clipboard too) or that it could not be saved. It shows for a few real seconds, so it also
// shows over a paused game.

#include <string>

#include "engine/base/handle.hpp"
#include "engine/core/component.hpp"
#include "engine/sequence/scheduler.hpp"
#include "engine/sequence/sequence.hpp"

namespace engine {
class GameObject;
class UiLabel;
}  // namespace engine

namespace game {

class ShareNotice : public engine::Component {
public:
    static constexpr double kShowSeconds = 4;

    engine::Ref<engine::GameObject> panel;  // shown with the notice
    engine::Ref<engine::UiLabel> label;

    // `saved`: the screenshot is at `file` (and its path on the clipboard when `on_clipboard`);
    // otherwise it could not be written there.
    void show(bool saved, const std::string& file, bool on_clipboard = false);
    // The text shown for that outcome, in the current language ({file} filled in).
    static std::string text_for(bool saved, const std::string& file, bool on_clipboard);

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Sequence hide_later();
    engine::SequenceHandle hiding_;
};

}  // namespace game
