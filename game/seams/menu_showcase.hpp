#pragma once
// What the main menu asks of the showcase behind it: start its animated run. The run controller
// will implement it with the showcase scene; until one is installed in the world
// (World::instance<MenuShowcase>()), the main menu shows without it.

namespace game {

class MenuShowcase {
public:
    virtual ~MenuShowcase() = default;
    virtual void AnimShowMainMenu() = 0;
};

}  // namespace game
