/*
 * Loads scenes in stages and swaps them into the world. Blocking and queued loads go through the
 * same step function until they are Ready, and activate then replaces the scene. load_scene takes
 * the steps within one call and parks the result in pending_ when the world is mid-frame;
 * asynchronous loads wait in queue_, whose front moves one stage per frame boundary. A load that
 * fails ends before the world is touched, so the current scene stays.
 */
#include "engine/assets/scene_manager.hpp"

#include <algorithm>

#include "engine/assets/field_readers.hpp"
#include "engine/assets/json_view.hpp"
#include "engine/assets/template_library.hpp"
#include "engine/base/log.hpp"

namespace engine {
namespace {

// Progress after each step of a load.
constexpr float kReadProgress = 0.3f;
constexpr float kParsedProgress = 0.6f;

}  // namespace

SceneManager::SceneManager(World& world, TemplateLibrary& library)
    : world_(world), library_(library) {
    // The callback goes through a Ref and a null test instead of a bare `this`, so it does nothing
    // once the Ref reads null.
    world_.on_frame_end([self = Ref<SceneManager>(this)] {
        if (SceneManager* manager = self.get()) manager->at_frame_boundary();
    });
}

SceneManager& SceneManager::install(World& world, TemplateLibrary& library) {
    return world.add_system<SceneManager>(world, library);
}

void SceneManager::set_build_list(std::vector<std::string> scene_paths) {
    build_list_ = std::move(scene_paths);
    // Marks the list as settled, so ensure_build_list does not later replace it with the one on
    // disk.
    build_list_tried_ = true;
}

// Replaces the list only when the whole file is good; on failure the previous list stays. Problems
// are gathered in the context, so one run logs them together. The tried flag is set first, so a
// failed file is not read again by ensure_build_list.
bool SceneManager::load_build_list(std::string_view path) {
    build_list_tried_ = true;
    std::optional<JsonDocument> document = load_json(library_.resources(), path);
    if (!document) return false;
    LoadContext context(library_.registry(), document->file);
    std::vector<std::string> scenes;
    const Json& root = document->root;
    if (!root.is_object()) expected(context, "{\"scenes\": [...]}", root);
    for (auto it = root.begin(); root.is_object() && it != root.end(); ++it) {
        auto step = context.at(it.key());
        if (it.key() != "scenes") {
            context.error("unknown key \"" + it.key() + "\" (a build list has scenes)");
            continue;
        }
        if (!it->is_array()) {
            expected(context, "an array of scene paths", *it);
            continue;
        }
        for (std::size_t i = 0; i < it->size(); ++i) {
            auto element = context.at(i);
            std::string scene;
            if (!read_value((*it)[i], context, scene)) continue;
            if (auto problem = Resources::path_problem(scene)) context.error("bad scene path: " + *problem);
            scenes.push_back(std::move(scene));
        }
    }
    if (context.failed()) {
        for (const std::string& error : context.errors()) log::error(error);
        return false;
    }
    build_list_ = std::move(scenes);
    return true;
}

void SceneManager::ensure_build_list() {
    if (build_list_tried_) return;
    build_list_tried_ = true;
    // exists logs nothing, so a game without a build list file gets no warning; its list is just
    // empty and index_of gives -1.
    if (library_.resources().exists(kBuildListPath)) load_build_list(kBuildListPath);
}

int SceneManager::index_of(std::string_view path) {
    ensure_build_list();
    auto it = std::find(build_list_.begin(), build_list_.end(), path);
    return it == build_list_.end() ? -1 : static_cast<int>(it - build_list_.begin());
}

// A bad index gives a load that is already Done and failed, not null, so callers can poll it like
// any other. With three scenes, 0 to 2 are valid.
std::shared_ptr<SceneLoad> SceneManager::start(int build_index) {
    ensure_build_list();
    if (build_index < 0 || build_index >= static_cast<int>(build_list_.size())) {
        auto load = std::make_shared<SceneLoad>(std::string(), build_index);
        log::error("scenes: no scene at build index ", build_index, " (the build list has ", build_list_.size(),
                   "); the current scene stays");
        load->failed_ = true;
        load->stage_ = SceneLoad::Stage::Done;
        return load;
    }
    return std::make_shared<SceneLoad>(build_list_[static_cast<std::size_t>(build_index)], build_index);
}

bool SceneManager::load_scene(int build_index) {
    std::shared_ptr<SceneLoad> load = start(build_index);
    return !load->failed() && load_scene(load->path());
}

// Returning true mid-frame means the scene is ready and will go in at the next frame boundary, not
// that it is in place. A failed load returns before pending_ is touched, so an earlier pending
// scene still goes in.
bool SceneManager::load_scene(std::string_view path) {
    auto load = std::make_shared<SceneLoad>(std::string(path), index_of(path));
    while (load->stage_ != SceneLoad::Stage::Ready && !load->is_done()) step(*load);
    if (load->failed()) return false;
    if (mid_frame()) pending_ = load;  // a later load_scene in the same frame wins
    else activate(*load);
    return true;
}

std::shared_ptr<SceneLoad> SceneManager::load_scene_async(int build_index) {
    std::shared_ptr<SceneLoad> load = start(build_index);
    if (!load->failed()) queue_.push_back(load);
    return load;
}

// The path is not checked here; a bad one fails at its first step, on a later frame boundary.
std::shared_ptr<SceneLoad> SceneManager::load_scene_async(std::string_view path) {
    auto load = std::make_shared<SceneLoad>(std::string(path), index_of(path));
    queue_.push_back(load);
    return load;
}

// Activation counts as mid-frame because build runs Awake and OnEnable: a load_scene called from
// there must wait, or it would clear the scene while it is being built.
bool SceneManager::mid_frame() const { return activating_ || world_.in_tick(); }

void SceneManager::at_frame_boundary() {
    if (pending_) {
        // Moved out first, which leaves pending_ null, so a load_scene made during this activation
        // can set it again for the next boundary.
        std::shared_ptr<SceneLoad> load = std::move(pending_);
        activate(*load);
    }
    if (queue_.empty()) return;
    std::shared_ptr<SceneLoad> load = queue_.front();
    // Only the front load moves, so one held back by allow_activation also holds up those behind
    // it. Unhindered, a load takes four boundaries, with progress 0.3, 0.6, 0.9 and then 1.
    if (load->stage_ == SceneLoad::Stage::Ready) {
        if (load->allow_activation()) activate(*load);
    } else {
        step(*load);
    }
    // Still the same load: loads requested during activation join at the back.
    if (load->is_done()) queue_.pop_front();
}

void SceneManager::step(SceneLoad& load) {
    switch (load.stage_) {
        case SceneLoad::Stage::Waiting:
            // A scene another world read already is not read again; its steps still take their frames.
            if (std::optional<std::shared_ptr<const SceneData>> kept = library_.kept_scene(load.path())) {
                load.scene_ = std::move(*kept);
                // A set optional holding null means the file was read before and failed, so this
                // load fails without another read.
                if (!load.scene_) return fail(load);
            } else {
                load.text_ = library_.resources().read(load.path());
                if (!load.text_) return fail(load);
            }
            load.stage_ = SceneLoad::Stage::Read;
            load.progress_ = kReadProgress;
            return;
        case SceneLoad::Stage::Read:
            // With a kept scene there is no text and scene_ is already set, so this stage only
            // passes.
            if (load.text_) load.scene_ = library_.scene_from_text(load.path(), *load.text_);
            load.text_.reset();
            if (!load.scene_) return fail(load);
            load.stage_ = SceneLoad::Stage::Parsed;
            load.progress_ = kParsedProgress;
            return;
        case SceneLoad::Stage::Parsed:
            // Warm the templates the scene refers to, so its first spawns read no files.
            for (const std::string& path : load.scene_->tree().templates()) library_.load(path);
            // The results of the warming loads are ignored, so a template that does not load here
            // does not fail the scene.
            load.stage_ = SceneLoad::Stage::Ready;
            load.progress_ = SceneLoad::kReadyProgress;
            return;
        case SceneLoad::Stage::Ready:
        case SceneLoad::Stage::Done: return;
    }
}

// Needs a Ready load, whose scene_ is set. The index and path change before build, so code woken
// by the new objects already sees the new scene as the active one.
void SceneManager::activate(SceneLoad& load) {
    activating_ = true;
    world_.clear_scene();
    std::shared_ptr<const SceneData> scene = std::move(load.scene_);
    active_index_ = load.build_index();
    active_path_ = load.path();
    scene->build(world_);
    activating_ = false;
    load.stage_ = SceneLoad::Stage::Done;
    load.progress_ = 1;
    log::info("scenes: \"", active_path_, "\" is in place");
}

void SceneManager::fail(SceneLoad& load) {
    load.failed_ = true;
    load.stage_ = SceneLoad::Stage::Done;
    load.scene_.reset();
    // active_path_ is empty until a first scene has been activated, hence the two wordings.
    log::error("scenes: \"", load.path(), "\" did not load; ",
               active_path_.empty() ? std::string("the current objects stay") : "\"" + active_path_ + "\" stays");
}

}  // namespace engine
