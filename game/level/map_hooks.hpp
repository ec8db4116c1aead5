#pragma once
// What a map asks of the hazards that live in it. Hazards (arrow turrets, spawners of falling
// things) are components of their own rooms; a map knows them only through these interfaces,
// found on its objects by a cross-cast (GameObject::get_components<MapSpawner>()).

namespace game {

// Something that puts things into the level: the run calls Spawn() at launch through
// Map::Spawner(), and ResetSpawn() at every map reset. The map looks for it on its direct
// children only.
class MapSpawner {
public:
    virtual ~MapSpawner() = default;

    virtual void Spawn() = 0;
    // Takes back what Spawn() put out and waits for the next launch.
    virtual void ResetSpawn() = 0;
};

// A zone that shoots arrows once per run: each map reset re-arms it. The map finds these
// anywhere below it, inactive objects included.
class ArrowZoneReset {
public:
    virtual ~ArrowZoneReset() = default;

    virtual void ResetArrowZone() = 0;
};

}  // namespace game
