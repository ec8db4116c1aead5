#pragma once
// A level: the root of a Level/<name> template (Map.ID is its ID in Data/Map). Its direct
// children are the level's pieces: ground, placements, props, prop slots (PropHolder), hazards.
//
// The loose props (crates) are listed as templates with a placement each; every reset of the
// run clears whatever props are left and puts a fresh copy of each in its place, so a level
// always starts as authored, whatever the last run knocked over or blew up.

#include <vector>

#include "engine/assets/template_ref.hpp"
#include "engine/base/handle.hpp"
#include "engine/base/math.hpp"
#include "engine/core/component.hpp"

namespace engine {
class GameObject;
}

namespace game {

class Prop;
class PropHolder;

class Map : public engine::Component {
public:
    int ID = 0;  // the map's ID in Data/Map
    // Filled by PropPlace(), each call appending again.
    std::vector<engine::Ref<PropHolder>> PropPlaceholders;
    // Where the camera goes, and its half height (world units), while the player fills the slots.
    engine::Vec3 _CameraPropPosi{0, 0, -10};
    float _CameraPropOrthoSize = 10;
    // The width and height (x, y; world units) of the box centred on _PosiCenterToCreateBG in
    // which the run scatters background tiles; z is not used.
    engine::Vec3 _ZoonBornQuadBG{};
    // The loose props and their placements (same index): each reset puts a copy of
    // _PropPrefabs[k] under the map at the local position and rotation of _ListTranForm[k].
    std::vector<engine::TemplateRef> _PropPrefabs;
    std::vector<engine::Ref<engine::GameObject>> _ListTranForm;
    // The loose props standing now.
    std::vector<engine::Ref<Prop>> _AllProp;
    engine::Ref<engine::GameObject> _PosiCenterToCreateBG;  // the centre of the background tiles' box
    // The arrow zones the last reset re-armed: every ArrowZoneReset below the map (inactive
    // objects included), found afresh at each reset so hazards that came with props count too.
    std::vector<engine::Ref<engine::Component>> _AllArrowShotZone;

    // Appends the PropHolder of every direct child, in child order, and returns the list.
    const std::vector<engine::Ref<PropHolder>>& PropPlace();
    // Re-arms the arrow zones, clears the loose props and puts fresh copies in their
    // placements, then ResetSpawn() on every MapSpawner among the direct children.
    void MapReset();
    // Spawn() on every MapSpawner among the direct children (at launch).
    void Spawner();

    // Lists the props the template put under the map (direct children with a Prop).
    void Awake() override;

private:
    void reset_arrow_zones();
    void restore_props();
};

}  // namespace game
