#pragma once
// Told when the clock finds that this launch is the first of a new calendar day (the analytics
// service counts the days the game is opened). Installed in the world by whoever counts them
// (World::instance<OpenAppHook>()); none installed, nobody is told.

namespace game {

class OpenAppHook {
public:
    virtual ~OpenAppHook() = default;
    virtual void Even_OpenApp() = 0;
};

}  // namespace game
