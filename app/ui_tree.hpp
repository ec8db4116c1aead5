#pragma once
// `--ui-tree`: what is on screen, one line per widget a player can see, for people and for grep.
//
//   RunScreen  canvas  order 0
//     RunScreen/Hud  group
//       RunScreen/Hud/Launch/BtnStart  button  [reachable]
//         RunScreen/Hud/Launch/BtnStart/Caption  label  "Start"
//
// Canvases back to front, each tree in its own order, indented two spaces a level. Each line is
// the object's path (as `tap` takes it), its kind (canvas, group, button, label, picture,
// sprite), a label's text in quotes, and for buttons "[reachable]" when a tap at their centre
// would reach them, "[disabled]" when they take no input. Groups are the containers above
// something seen.

#include <string>

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace app {

// The "/" path of an object from its root, as World::find reads it.
std::string object_path(const engine::GameObject& object);

std::string describe_ui_tree(engine::World& world);

}  // namespace app
