/*
 * Draws the world and then the interface once per frame. Each active camera, lowest depth first,
 * gathers the renderers it sees, sorts them, and records them into the shared list_, which is then
 * submitted to Graphics. Renderers that hold still long enough are flagged, and long runs of them
 * are copied from StillLayers, while those under a perspective camera may be copied from
 * BakedPictures. Such copies bypass list_, so whatever waits in it must be submitted and emptied
 * first to keep the painting order. With a render scale below 1 the cameras draw into a smaller
 * target that is stretched to the window before the interface passes run at full size.
 */
#include "engine/render/render_system.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>

#include "engine/base/log.hpp"
#include "engine/core/game_object.hpp"
#include "engine/platform/display.hpp"
#include "engine/render/baked_pictures.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/look_hash.hpp"
#include "engine/render/render_scale.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/still_layers.hpp"

namespace engine {

// The order of construction matters: graphics_ comes first because the atlas, the text cache and
// both picture caches are built on it, and the caches come last because they take plain pointers
// to the atlas, text cache and metrics.
RenderSystem::RenderSystem(World& world, Display& display, RenderSettings settings)
    : display_(display), settings_(std::move(settings)) {
    graphics_ = std::make_unique<Graphics>(display.sdl_renderer());
    try {
        // A failed load leaves atlas_ null and the system still runs, so everything handed
        // atlas_.get() below receives null in that case.
        atlas_ = Atlas::load(*graphics_, settings_.atlas_dir);
    } catch (const AtlasError& e) {
        log::error("no sprites this run: ", e.what());
    }
    fonts_ = std::make_unique<FontLibrary>(settings_.fonts);
    metrics_ = std::make_unique<TextMetrics>(*fonts_);
    text_cache_ = std::make_unique<TextCache>(*graphics_, *fonts_, settings_.text_cache_entries);
    still_ = std::make_unique<StillLayers>(*graphics_, atlas_.get(), text_cache_.get(), metrics_.get());
    bakes_ = std::make_unique<BakedPictures>(*graphics_, atlas_.get(), text_cache_.get(), metrics_.get());
    // Snaps the setting to an allowed scale: 0.6 becomes 0.5, while 0.875, halfway between two,
    // stays at the larger, 1.
    settings_.render_scale = nearest_render_scale(settings_.render_scale);
    // Whatever awoke before the system was added joins now.
    for (Camera* camera : world.find_objects_of_type<Camera>(true)) add_camera(*camera);
    for (Renderer* renderer : world.find_objects_of_type<Renderer>(true)) add_renderer(*renderer);
}

// Clears the back pointers so that no renderer or camera is left pointing at a destroyed system.
// The two picture caches hold pointers into the atlas and text cache, so they go before them, and
// graphics_ must outlast every texture destroyed here.
RenderSystem::~RenderSystem() {
    for (Renderer* r : renderers_) r->registered_with_ = nullptr;
    for (Camera* c : cameras_) c->registered_with_ = nullptr;
    still_.reset();
    bakes_.reset();
    if (world_target_ != kNoTexture) graphics_->destroy_texture(world_target_);
    text_cache_.reset();  // its textures go before the backend
    atlas_.reset();
}

// Adds a picture from disk under `name`. An earlier loose picture of that name may be replaced,
// but a sprite of the baked atlas may not. False means nothing was added: no atlas, a reserved
// name, a file that did not load, or a refusal by the atlas.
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
    // The atlas takes the texture only on success; after a refusal it still belongs to this method
    // and has to be destroyed here.
    if (!atlas_->add_loose(name, texture, graphics_->texture_size(texture))) {
        graphics_->destroy_texture(texture);
        return false;
    }
    still_->clear();  // a cached layer or picture may show the art this replaces
    bakes_->clear();
    return true;
}

// A second call for the same renderer does nothing, so it stands in the list once and is not drawn
// twice. The list's order also matters: it settles ties in sorted_renderers().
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
    // Without this main_camera() would go on reading a camera that may be gone; with null it falls
    // back to its search.
    if (main_camera_ == &camera) main_camera_ = nullptr;
}

// Lower orders draw first and so lie underneath; equal orders keep the order in which they were
// added. Adding orders 0, 5 and 0 draws the first, the third, then the second. The returned id is
// what remove_ui_pass() takes.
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

// A camera with a greater depth comes later and paints over the earlier ones; equal depths keep
// the order of registration.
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

// Filters by layer and depth but not by the frame's edges, so a run of still art keeps its members
// as they scroll off screen. Sorting layer outranks sorting order, which outranks depth: layer 0
// with order 5 draws before layer 1 with order 0, however far away either is. Full ties keep
// registration order, so they do not flicker between frames.
std::vector<Renderer*> RenderSystem::sorted_renderers(const Camera& camera) const {
    std::vector<Renderer*> seen;
    for (Renderer* renderer : renderers_) {
        if (!renderer->is_active_and_enabled() || !camera.sees_layer(renderer->game_object().layer())) continue;
        if (!camera.sees_depth(renderer->transform().position().z)) continue;
        seen.push_back(renderer);
    }
    std::stable_sort(seen.begin(), seen.end(), [](const Renderer* a, const Renderer* b) {
        if (a->sorting_layer() != b->sorting_layer()) return a->sorting_layer() < b->sorting_layer();
        if (a->sorting_order() != b->sorting_order()) return a->sorting_order() < b->sorting_order();
        return a->depth() > b->depth();  // farther first
    });
    return seen;
}

// A negative cull radius means the renderer has no known bound and always counts as on screen.
// Otherwise a square around its centre is tested against the frame: a radius of 2 at 32 pixels per
// unit gives a square 128 pixels wide.
bool RenderSystem::on_screen(const Renderer& renderer, const Camera& camera, Vec2 frame) {
    const float radius = renderer.cull_radius();
    if (radius < 0) return true;
    const Vec3 position = renderer.transform().position();
    const Vec2 centre = camera.world_to_frame(position, frame);
    const float pixels = radius * camera.pixels_per_unit(position.z, frame);
    return DrawRect{centre.x - pixels, centre.y - pixels, 2 * pixels, 2 * pixels}.overlaps({0, 0, frame.x, frame.y});
}

// Culls against the scaled world frame rather than the window, since pixel sizes and positions
// follow the render scale.
std::vector<Renderer*> RenderSystem::draw_order(const Camera& camera) const {
    const Vec2 frame = world_frame_size();
    std::vector<Renderer*> order = sorted_renderers(camera);
    std::erase_if(order, [&](const Renderer* r) { return !on_screen(*r, camera, frame); });
    return order;
}

namespace {

// Frames a renderer stays the same before it joins the cached art: first after it appears, and
// after it has once moved (a body at rest may soon be thrown again).
constexpr std::uint32_t kSettleFrames = 10;
// Also the ceiling of still_frames_, which stops counting here.
constexpr std::uint32_t kRestFrames = 120;
// Renderers that have come to rest join together, at most once in this many frames, so bodies
// settling one by one do not redraw the cache each frame; leaving is at once.
constexpr std::uint64_t kPromotionGap = 60;
// Shorter runs of still renderers are drawn live: a layer costs a copy of its tiles.
constexpr std::size_t kLeastLayerMembers = 4;
// Applies to each camera's drawing separately; the longest runs win, and the rest are drawn one by
// one.
constexpr std::size_t kMostLayers = 6;

// Sums up what would make a cached copy of the renderer wrong: its look, its placement, and its
// place in the drawing order. A change of sorting order alone therefore counts as movement.
std::uint64_t signature_of(const Renderer& renderer, std::uint64_t look, const Affine2& placement) {
    LookHash hash;
    hash.add(look).add(placement.a).add(placement.b).add(placement.c).add(placement.d).add(placement.tx).add(placement.ty);
    hash.add(renderer.depth()).add(renderer.sorting_layer()).add(renderer.sorting_order());
    return hash.value();
}

// Uses the steady clock, so a change of the system's time cannot yield a negative duration.
double seconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

// Counts how long each renderer has kept its signature and sets in_still_art_, which draw_camera()
// reads right afterwards to find runs. Leaving takes effect at once, while joining waits for the
// settle time and the promotion gap. A renderer is counted once per frame even if several cameras
// see it.
void RenderSystem::update_stillness(const std::vector<Renderer*>& sorted) {
    bool someone_left = false, someone_ready = false;
    for (Renderer* r : sorted) {
        if (r->seen_frame_ == frame_number_) continue;  // another camera saw it this frame
        const std::optional<std::uint64_t> look = r->look_key();
        // Having no look key means the renderer cannot be cached; signature 0 marks that for the
        // joining loop below.
        const std::uint64_t signature = look ? signature_of(*r, *look, r->world_from_local()) : 0;
        const bool first_sight = r->seen_frame_ == 0;
        if (!look || first_sight || signature != r->seen_signature_) {
            // Nothing here resets has_moved_, so one change after the first sight raises the wait
            // from 10 unchanged frames to 120 from then on.
            if (!first_sight) r->has_moved_ = true;
            if (r->in_still_art_) someone_left = true;
            r->in_still_art_ = false;
            r->still_frames_ = 0;
        } else if (r->still_frames_ < kRestFrames) {
            ++r->still_frames_;
        }
        r->seen_signature_ = signature;
        r->seen_frame_ = frame_number_;
        if (look && !r->in_still_art_ && r->still_frames_ >= (r->has_moved_ ? kRestFrames : kSettleFrames))
            someone_ready = true;
    }
    if (!someone_ready) return;
    // If a member left this frame its layer has to be redrawn anyway, so those ready may join
    // without waiting. Otherwise, after a promotion at frame 200, the next can come at frame 260.
    if (!someone_left && promoted_once_ && frame_number_ - last_promotion_ < kPromotionGap) return;
    for (Renderer* r : sorted)
        if (r->seen_signature_ != 0 && !r->in_still_art_ && r->still_frames_ >= (r->has_moved_ ? kRestFrames : kSettleFrames))
            r->in_still_art_ = true;
    promoted_once_ = true;
    last_promotion_ = frame_number_;
}

// Draws one renderer, from its baked picture if a perspective camera looks at it and one can be
// had, else live into list_. The kind decides where its time is booked: still art counts as
// LevelArt whatever the renderer's own kind is.
void RenderSystem::draw_renderer(Renderer& renderer, const Camera& camera, Canvas& canvas, Vec2 frame) {
    const DrawKind kind = camera.projection() == Projection::Perspective ? DrawKind::Background
                          : renderer.in_still_art_                         ? DrawKind::LevelArt
                                                                           : renderer.draw_kind();
    const auto started = std::chrono::steady_clock::now();
    const Affine2 frame_from_world = camera.frame_from_world(renderer.depth(), frame);
    if (kind == DrawKind::Background && settings_.cache_still_art) {
        if (const std::optional<std::uint64_t> look = renderer.look_key()) {
            // Only its place on screen changes as the camera travels: copy its baked picture.
            graphics_->submit(list_);
            list_.clear();
            const double submitted_before = graphics_->stats().seconds[static_cast<std::size_t>(kind)];
            const bool baked = bakes_->draw(renderer, *look, frame_from_world * renderer.world_from_local(), camera, frame);
            const double submitted = graphics_->stats().seconds[static_cast<std::size_t>(kind)] - submitted_before;
            if (baked) {
                ++stats_.renderers_drawn;
                timings_.of(kind) += seconds_since(started) - submitted;
                return;
            }
        }
    }
    list_.set_kind(kind);
    // Each renderer starts from the identity, so a transform left by the one before cannot shift
    // it.
    canvas.set_transform(Affine2{});
    RenderContext ctx{canvas, camera, frame, frame_from_world, atlas_.get()};
    renderer.draw(ctx);
    ++stats_.renderers_drawn;
    timings_.of(kind) += seconds_since(started);
}

// Draws a run of flagged renderers as one layer. Two keys steer the cache: identity holds the
// camera and the first member, content holds the camera and every member with its signature. If E
// joins A, B, C, D at the end, identity stays and only content changes; if A leaves, the run
// starts at B and gets another identity.
void RenderSystem::draw_still_run(std::span<Renderer* const> run, const Camera& camera, Canvas& canvas, Vec2 frame) {
    LookHash content;
    content.add(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&camera)));
    for (const Renderer* r : run)
        content.add(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(r))).add(r->seen_signature_);
    // What waits in the list goes first: the layer lies over it.
    graphics_->submit(list_);
    list_.clear();
    const auto started = std::chrono::steady_clock::now();
    // Submits made inside still_->draw() are timed by Graphics too, and render() adds those
    // seconds at the end. They are taken off here so they count once: 3 ms measured with 1 ms of
    // submitting books 2 ms now.
    const double submitted_before = graphics_->stats().seconds[static_cast<std::size_t>(DrawKind::LevelArt)];
    // A layer keeps its tiles while it starts at the same renderer; what joins or leaves it
    // redraws only where it draws.
    LookHash identity;
    identity.add(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&camera)));
    identity.add(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(run.front())));
    const bool copied = still_->draw(identity.value(), content.value(), run, camera, frame);
    const double submitted = graphics_->stats().seconds[static_cast<std::size_t>(DrawKind::LevelArt)] - submitted_before;
    timings_.of(DrawKind::LevelArt) += seconds_since(started) - submitted;  // the rest is counted with the submits
    if (copied) {
        // Members of a copied layer are counted here and not in renderers_drawn, including any
        // that lie off screen.
        stats_.renderers_in_still_art += run.size();
        return;
    }
    // Its tiles are still being drawn: the layer's members one by one, this frame.
    for (Renderer* renderer : run)
        if (on_screen(*renderer, camera, frame)) draw_renderer(*renderer, camera, canvas, frame);
}

// `frame` is the size of the surface being drawn into, which is smaller than the window when a
// scaled target is in use.
void RenderSystem::draw_camera(const Camera& camera, Vec2 frame) {
    list_.clear();
    Canvas canvas(list_, atlas_.get(), text_cache_.get(), metrics_.get());
    std::vector<Renderer*> sorted = sorted_renderers(camera);
    // What draws nothing this frame (an idle emitter) needs no place in the order, and so never
    // splits a run of still art.
    std::erase_if(sorted, [](const Renderer* r) { return r->draws_nothing(); });
    const bool orthographic = camera.projection() == Projection::Orthographic;
    // Must come before the runs are built, as it sets the flags they are built from. It goes on
    // even with the cache off, so turning the cache on finds the flags up to date.
    if (orthographic) update_stillness(sorted);

    // The longest runs of cached renderers in a row become layers.
    struct Run {
        std::size_t first, count;
    };
    std::vector<Run> runs;
    if (orthographic && settings_.cache_still_art) {
        // Flags still, still, still, still, live, still, still give one run, first 0 and count 4;
        // the last two are too few for a layer.
        for (std::size_t i = 0; i < sorted.size();) {
            std::size_t end = i;
            while (end < sorted.size() && sorted[end]->in_still_art_) ++end;
            if (end - i >= kLeastLayerMembers) runs.push_back({i, end - i});
            // An unflagged renderer leaves end equal to i, so the step of one is what keeps the
            // loop moving.
            i = end == i ? i + 1 : end;
        }
        // Sorted by length only to choose which runs to keep; among equals the earlier ones stay.
        std::stable_sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.count > b.count; });
        if (runs.size() > kMostLayers) runs.resize(kMostLayers);
        // Back to drawing order, because the loop below takes the runs one after another as i
        // reaches each one's first member.
        std::sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.first < b.first; });
    }
    std::size_t next_run = 0;
    for (std::size_t i = 0; i < sorted.size();) {
        if (next_run < runs.size() && runs[next_run].first == i) {
            const Run run = runs[next_run++];
            draw_still_run(std::span<Renderer* const>(sorted).subspan(run.first, run.count), camera, canvas, frame);
            i += run.count;
            continue;
        }
        Renderer& renderer = *sorted[i++];
        if (on_screen(renderer, camera, frame)) draw_renderer(renderer, camera, canvas, frame);
    }
    // Sends what was recorded since the last cached copy.
    graphics_->submit(list_);
}

void RenderSystem::set_render_scale(float scale) {
    if (!scale_pinned_) settings_.render_scale = nearest_render_scale(scale);
}

// Sets the scale and makes later set_render_scale() calls do nothing; pinning again still changes
// it.
void RenderSystem::pin_render_scale(float scale) {
    settings_.render_scale = nearest_render_scale(scale);
    scale_pinned_ = true;
}

// A window of 1280 x 720 at 0.75 gives 960 x 540; at full scale the window's own size is returned
// untouched.
Vec2 RenderSystem::world_frame_size() const {
    const Vec2 frame = frame_size();
    if (settings_.render_scale >= 1) return frame;
    const auto size = scaled_frame_size(static_cast<int>(frame.x), static_cast<int>(frame.y), settings_.render_scale);
    return {static_cast<float>(size[0]), static_cast<float>(size[1])};
}

void RenderSystem::set_still_art_cache(bool on) {
    settings_.cache_still_art = on;
    if (!on) {
        still_->clear();
        bakes_->clear();
    }
}

// Returns the texture the world is drawn into, or kNoTexture when it should go straight to the
// window, either because no scaling is needed or because the target could not be made. It is
// reused until the size changes, and a failed creation is tried again next frame.
TextureId RenderSystem::world_target(Vec2 size) {
    if (size == frame_size()) return kNoTexture;
    if (world_target_ != kNoTexture && world_target_size_ == size) return world_target_;
    if (world_target_ != kNoTexture) graphics_->destroy_texture(world_target_);
    world_target_ = graphics_->create_target(static_cast<int>(size.x), static_cast<int>(size.y));
    world_target_size_ = size;
    if (world_target_ != kNoTexture) graphics_->set_blending(world_target_, false);  // it replaces the frame
    return world_target_;
}

void RenderSystem::render() {
    stats_ = {};
    graphics_->reset_stats();
    still_->reset_stats();
    // Has to move on before the cameras draw: update_stillness() compares it with seen_frame_ to
    // tell a new frame from a second camera in the same one.
    ++frame_number_;
    const Vec2 frame = frame_size();
    const Vec2 world_frame = world_frame_size();
    const TextureId target = world_target(world_frame);
    if (target != kNoTexture) graphics_->set_target(target);
    // If the target could not be made, the world is drawn at the window's full size instead.
    const Vec2 drawn = target != kNoTexture ? world_frame : frame;
    const std::vector<Camera*> cameras = cameras_in_order();
    auto timed_clear = [&](Color colour) {
        const auto started = std::chrono::steady_clock::now();
        graphics_->clear(colour);
        timings_.of(DrawKind::Background) += seconds_since(started);
    };
    // Skipped when the first camera clears with its own colour, which would only paint over this
    // one.
    if (cameras.empty() || cameras.front()->clear_mode() != ClearMode::SolidColour) timed_clear(settings_.no_camera_colour);
    for (Camera* camera : cameras) {
        if (camera->clear_mode() == ClearMode::SolidColour) timed_clear(camera->background());
        draw_camera(*camera, drawn);
        ++stats_.cameras;
    }
    if (target != kNoTexture) {
        const auto started = std::chrono::steady_clock::now();
        graphics_->set_target(kNoTexture);
        // Stretches the small frame over the whole window, before the interface so that the passes
        // stay sharp.
        graphics_->copy(target, {0, 0, static_cast<int>(frame.x), static_cast<int>(frame.y)});
        timings_.of(DrawKind::Present) += seconds_since(started);
    }
    if (!passes_.empty()) {
        const auto started = std::chrono::steady_clock::now();
        list_.clear();
        list_.set_kind(DrawKind::Ui);
        Canvas canvas(list_, atlas_.get(), text_cache_.get(), metrics_.get());
        const std::vector<Pass> passes = passes_;  // a pass may add or remove passes
        // Since the loop runs over a copy, a pass removed by an earlier one still draws this
        // frame, and one added now first draws in the next.
        for (const Pass& pass : passes) {
            canvas.set_transform(Affine2{});
            list_.set_kind(DrawKind::Ui);
            pass.draw(canvas, frame);
        }
        timings_.of(DrawKind::Ui) += seconds_since(started);
        graphics_->submit(list_);
    }
    still_->end_frame();
    bakes_->end_frame();
    // Adds the submit times once all submits are done. timings_ grows from frame to frame, whereas
    // stats_ starts afresh on each render().
    for (std::size_t k = 0; k < kDrawKindCount; ++k) timings_.seconds[k] += graphics_->stats().seconds[k];
    stats_.draw_calls = graphics_->stats().draw_calls;
    stats_.triangles = graphics_->stats().triangles;
    stats_.still_layers = still_->stats().layers_drawn;
    stats_.still_tiles_drawn = still_->stats().tiles_drawn;
    // A layer whose members changed counts as made, alongside the wholly new ones.
    stats_.still_layers_made = still_->stats().layers_made + still_->stats().content_changes;
    stats_.still_rung_changes = still_->stats().rung_changes;
}

// Renders and, if the settings ask for it, presents. Only this method counts frames, so a direct
// call to render() adds to the times per kind but not to frames or frame_seconds.
void RenderSystem::frame_end() {
    const auto started = std::chrono::steady_clock::now();
    render();
    if (settings_.present) {
        const auto presenting = std::chrono::steady_clock::now();
        display_.present();
        timings_.of(DrawKind::Present) += seconds_since(presenting);
    }
    timings_.frame_seconds += seconds_since(started);
    ++timings_.frames;
}

}  // namespace engine
