#pragma once
// What the language switch asks of the mission controller (MissionSet): write the active
// mission's goal text again in the new language. The controller installs itself in its world
// (World::instance<MissionTexts>()); with none installed there is no mission text to rewrite.

namespace game {

class MissionTexts {
public:
    virtual ~MissionTexts() = default;
    virtual void SetTextLanguagleMission() = 0;
};

}  // namespace game
