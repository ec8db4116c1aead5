#include "engine/render/render_system.hpp"

#include <algorithm>
#include <cmath>

#include "engine/base/log.hpp"
#include "engine/core/game_object.hpp"
#include "engine/platform/display.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/renderer.hpp"

namespace engine {

RenderSystem::RenderSystem(World& world, Display& display, RenderSettings settings)
    : display_(display), settings_(std::move(settings)) {
    graphics_ = std::make_unique<Graphics>(display.sdl_renderer());
    try {
        atlas_ = Atlas::load(*graphics_, settings_.atlas_dir);
    } catch (const AtlasError& e) {
        log::error("no sprites this run: ", e.what());
    }
    fonts_ = std::make_unique<FontLibrary>(settings_.fonts);
    metrics_ = std::make_unique<TextMetrics>(*fonts_);
    text_cache_ = std::make_unique<TextCache>(*graphics_, *fonts_, settings_.text_cache_entries);
    // Whatever awoke before the system was added joins now.
    for (Camera* camera : world.find_objects_of_type<Camera>(true)) add_camera(*camera);
    for (Renderer* renderer : world.find_objects_of_type<Renderer>(true)) add_renderer(*renderer);
}

RenderSystem::~RenderSystem() {
    for (Renderer* r : renderers_) r->registered_with_ = nullptr;
    for (Camera* c : cameras_) c->registered_with_ = nullptr;
    text_cache_.reset();  // its textures go before the backend
    atlas_.reset();
}

bool RenderSystem::load_picture(const std::string& name, const std::filesystem::path& file) {
    if (!atlas_) {
        log::warn("no atlas to hold the picture ", file.string());
        return false;
    }
    const AtlasSprite* art = atlas_->find(name);
    if (art && !art->loose) {
        log::warn("picture '", name, "' would replace the game's own art; ", file.string(), " not loaded");
        return false;
    }
    const TextureId texture = graphics_->load_png(file);  // SDL_image: PNG and JPEG alike
    if (texture == kNoTexture) return false;
    if (!atlas_->add_loose(name, texture, graphics_->texture_size(texture))) {
        graphics_->destroy_texture(texture);
        return false;
    }
    return true;
}

void RenderSystem::add_renderer(Renderer& renderer) {
    if (renderer.registered_with_ == this) return;
    renderer.registered_with_ = this;
    renderers_.push_back(&renderer);
}

void RenderSystem::remove_renderer(Renderer& renderer) {
    std::erase(renderers_, &renderer);
    renderer.registered_with_ = nullptr;
}

void RenderSystem::add_camera(Camera& camera) {
    if (camera.registered_with_ == this) return;
    camera.registered_with_ = this;
    cameras_.push_back(&camera);
}

void RenderSystem::remove_camera(Camera& camera) {
    std::erase(cameras_, &camera);
    camera.registered_with_ = nullptr;
    if (main_camera_ == &camera) main_camera_ = nullptr;
}

int RenderSystem::add_ui_pass(UiPass pass, int order) {
    const int id = next_pass_id_++;
    passes_.push_back({id, order, std::move(pass)});
    std::stable_sort(passes_.begin(), passes_.end(), [](const Pass& a, const Pass& b) { return a.order < b.order; });
    return id;
}

void RenderSystem::remove_ui_pass(int id) {
    std::erase_if(passes_, [id](const Pass& p) { return p.id == id; });
}

Vec2 RenderSystem::frame_size() const { return graphics_->output_size(); }

std::vector<Camera*> RenderSystem::cameras_in_order() const {
    std::vector<Camera*> active;
    for (Camera* camera : cameras_)
        if (camera->is_active_and_enabled()) active.push_back(camera);
    std::stable_sort(active.begin(), active.end(), [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
    return active;
}

Camera* RenderSystem::main_camera() const {
    if (main_camera_ && main_camera_->is_active_and_enabled()) return main_camera_;
    for (Camera* camera : cameras_in_order())
        if (camera->projection() == Projection::Orthographic) return camera;
    return nullptr;
}

std::vector<Renderer*> RenderSystem::draw_order(const Camera& camera) const {
    const Vec2 frame = frame_size();
    const DrawRect screen{0, 0, frame.x, frame.y};
    struct Entry {
        Renderer* renderer;
        float z;
    };
    std::vector<Entry> visible;
    for (Renderer* renderer : renderers_) {
        if (!renderer->is_active_and_enabled() || !camera.sees_layer(renderer->game_object().layer())) continue;
        const Vec3 position = renderer->transform().position();
        if (!camera.sees_depth(position.z)) continue;
        if (const float radius = renderer->cull_radius(); radius >= 0) {
            const Vec2 centre = camera.world_to_frame(position, frame);
            const float pixels = radius * camera.pixels_per_unit(position.z, frame);
            if (!DrawRect{centre.x - pixels, centre.y - pixels, 2 * pixels, 2 * pixels}.overlaps(screen)) continue;
        }
        visible.push_back({renderer, position.z});
    }
    std::stable_sort(visible.begin(), visible.end(), [](const Entry& a, const Entry& b) {
        if (a.renderer->sorting_layer() != b.renderer->sorting_layer())
            return a.renderer->sorting_layer() < b.renderer->sorting_layer();
        if (a.renderer->sorting_order() != b.renderer->sorting_order())
            return a.renderer->sorting_order() < b.renderer->sorting_order();
        return a.z > b.z;  // farther first
    });
    std::vector<Renderer*> order;
    order.reserve(visible.size());
    for (const Entry& e : visible) order.push_back(e.renderer);
    return order;
}

void RenderSystem::draw_camera(const Camera& camera, Vec2 frame) {
    list_.clear();
    Canvas canvas(list_, atlas_.get(), text_cache_.get(), metrics_.get());
    for (Renderer* renderer : draw_order(camera)) {
        canvas.set_transform(Affine2{});
        RenderContext ctx{canvas, camera, frame, camera.frame_from_world(renderer->depth(), frame), atlas_.get()};
        renderer->draw(ctx);
        ++stats_.renderers_drawn;
    }
    graphics_->submit(list_);
}

void RenderSystem::render() {
    stats_ = {};
    graphics_->reset_stats();
    const Vec2 frame = frame_size();
    const std::vector<Camera*> cameras = cameras_in_order();
    if (cameras.empty() || cameras.front()->clear_mode() != ClearMode::SolidColour)
        graphics_->clear(settings_.no_camera_colour);
    for (Camera* camera : cameras) {
        if (camera->clear_mode() == ClearMode::SolidColour) graphics_->clear(camera->background());
        draw_camera(*camera, frame);
        ++stats_.cameras;
    }
    if (!passes_.empty()) {
        list_.clear();
        Canvas canvas(list_, atlas_.get(), text_cache_.get(), metrics_.get());
        const std::vector<Pass> passes = passes_;  // a pass may add or remove passes
        for (const Pass& pass : passes) {
            canvas.set_transform(Affine2{});
            pass.draw(canvas, frame);
        }
        graphics_->submit(list_);
    }
    stats_.draw_calls = graphics_->stats().draw_calls;
    stats_.triangles = graphics_->stats().triangles;
}

void RenderSystem::frame_end() {
    render();
    if (settings_.present) display_.present();
}

}  // namespace engine
