#pragma once
// A multicast notification between game objects: a body part announces a hit or a tear and its
// stickman listens. The engine's widget event already has the semantics the game needs
// (listeners in the order added, safe to add or remove while it is raised, safe when a listener
// destroys the owner), so the game uses it under a name that says what it is for.

#include "engine/ui/ui_event.hpp"

namespace game {

template <class... Args>
using Notification = engine::UiEvent<Args...>;

}  // namespace game
