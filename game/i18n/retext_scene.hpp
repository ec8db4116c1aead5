#pragma once
// After a language change: every active UITextLanguageUpdate in the world shows its text in the
// new language (ChangeLanguage); inactive ones catch up when they are next enabled. Then every
// LanguageListener, shown or hidden, rewrites what it filled in from code.

namespace engine {
class World;
}

namespace game {

void retext_scene(engine::World& world);

}  // namespace game
