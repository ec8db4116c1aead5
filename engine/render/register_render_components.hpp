#pragma once
// Makes the render room's components readable from templates: SpriteRenderer, ShapeRenderer,
// TextRenderer, Camera, ParticleSystem and Animator, with their values under the names
// docs/formats.md lists.
//
// Sprite names are checked against the baked atlas index (atlas.json in `atlas_dir`) when it is
// there, so a template naming a sprite the atlas lacks does not load. Only the index file is
// read: no renderer or display is needed. Without an index, names are only checked for form.

#include <filesystem>

#include "engine/render/atlas.hpp"

namespace engine {

class ComponentRegistry;

void register_render_components(ComponentRegistry& registry,
                                const std::filesystem::path& atlas_dir = default_atlas_dir());

}  // namespace engine
