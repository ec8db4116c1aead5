#pragma once
// SaveNotice: tells the player, over the first screen they see, when their save did not open as
// usual, so a run that starts at 0 coins is explained on screen and not only in the log:
//  - progress is not being saved (the file cannot be written), with the save's path;
//  - the save was damaged, moved aside (where to) and a new one started;
//  - the save could not be carried on from (progress without its first-launch marker): a copy
//    was kept aside (where) and a new one started.
// The app hands the store's opening to the world (World::instance<engine::StoreOpening>); with
// none, or a save that opened as usual, the panel stays hidden. Shown, it stays up
// kShownSeconds of real time (slow motion and pauses do not cut it short), or until tapped, then
// fades with the panel's TweenAlpha played back. Its texts come from the text tables, the paths
// filled in where the texts write {file} and {aside}; a language change while it is up rewrites
// them in the new language.

#include "engine/base/handle.hpp"
#include "engine/core/component.hpp"
#include "engine/prefs/store_opening.hpp"
#include "engine/sequence/scheduler.hpp"
#include "engine/sequence/sequence.hpp"
#include "game/i18n/language_listener.hpp"

namespace engine {
class GameObject;
class UiLabel;
}  // namespace engine

namespace game {

class SaveNotice : public engine::Component, public LanguageListener {
public:
    // Long enough to read a long path twice.
    static constexpr double kShownSeconds = 10;

    engine::Ref<engine::GameObject> panel;  // hidden until there is something to tell
    engine::Ref<engine::UiLabel> title;     // what happened, in a few words
    engine::Ref<engine::UiLabel> body;      // where the files are

    void Start() override;
    // The player tapped the notice: it goes at once.
    void dismiss();

    void language_changed() override;

private:
    engine::Sequence show(engine::StoreOpening opening);
    void write_texts(const engine::StoreOpening& opening);

    engine::SequenceHandle showing_;
};

}  // namespace game
