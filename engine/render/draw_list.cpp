/*
 * Collects vertices and indices into batches, starting a new one where texture, kind or clip
 * changes.
 */
#include "engine/render/draw_list.hpp"

namespace engine {

std::uint32_t DrawList::begin_mesh(TextureId texture) {
    const bool clipped = !clips_.empty();
    const DrawRect clip = current_clip();
    if (batches_.empty() || batches_.back().texture != texture || batches_.back().kind != kind_ ||
        batches_.back().clipped != clipped ||
        (clipped && !(batches_.back().clip == clip))) {
        // A last batch without triangles is dropped together with its vertices, which no index
        // refers to, before the new one takes its place.
        if (!batches_.empty() && batches_.back().index_count == 0) {
            vertices_.resize(batches_.back().first_vertex);
            batches_.pop_back();
        }
        batches_.push_back({texture, kind_, clipped, clip, static_cast<std::uint32_t>(vertices_.size()), 0,
                            static_cast<std::uint32_t>(indices_.size()), 0});
    }
    return static_cast<std::uint32_t>(vertices_.size());
}

void DrawList::push_clip(DrawRect pixels) {
    // Stored already cut by the outer clip, so the top entry alone is the clip in force and
    // popping restores the outer one.
    clips_.push_back(clips_.empty() ? pixels : clips_.back().intersect(pixels));
}

void DrawList::pop_clip() {
    if (!clips_.empty()) clips_.pop_back();
}

void DrawList::clear() {
    vertices_.clear();
    indices_.clear();
    batches_.clear();
    clips_.clear();
}

}  // namespace engine
