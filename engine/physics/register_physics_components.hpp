#pragma once
// Makes the physics room's components readable from templates: Rigidbody, the colliders
// (SphereCollider is another name for CircleCollider) and the joints, with their values under
// the names docs/formats.md lists.

namespace engine {

class ComponentRegistry;

void register_physics_components(ComponentRegistry& registry);

}  // namespace engine
