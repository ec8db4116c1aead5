#pragma once
// Scenes as data. The build list maps a build index to a scene path (0 "Scenes/Loading", 1
// "Scenes/Game"), read from "Scenes/build" or set from code. Loading a scene destroys every root
// object not kept across loads (GameObject::keep_across_loads) and builds the scene's objects.
//
// A world system: install it once per world, between frames (start-up):
//   auto& scenes = engine::SceneManager::install(world, library);
//   scenes.load_scene(0);
// It does its work at the frame boundary, after the frame's destruction step, so a scene is
// never replaced in the middle of a callback.

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/scene_load.hpp"
#include "engine/base/handle.hpp"
#include "engine/core/world.hpp"

namespace engine {

class TemplateLibrary;

class SceneManager : public WorldSystem, public Object {
public:
    static constexpr std::string_view kBuildListPath = "Scenes/build";

    // Prefer install(); the manager hooks the world's frame end for its work.
    SceneManager(World& world, TemplateLibrary& library);
    static SceneManager& install(World& world, TemplateLibrary& library);

    void set_build_list(std::vector<std::string> scene_paths);
    // Reads {"scenes": ["Scenes/Loading", "Scenes/Game"]}; false (logged) when it cannot.
    // Until a list is set or read, the first load reads kBuildListPath if there is one.
    bool load_build_list(std::string_view path = kBuildListPath);
    const std::vector<std::string>& build_list() const { return build_list_; }

    // Reads and checks the scene at once. Between frames the scene replaces the current one
    // before this returns; called during a frame (from a callback) it replaces it at this
    // frame's boundary. False (logged) when the scene does not load; the current one stays.
    bool load_scene(int build_index);
    bool load_scene(std::string_view path);
    // Starts a load that goes on over the next frames (see SceneLoad). Loads run one after
    // another in the order asked; one held back at kReadyProgress holds those after it.
    std::shared_ptr<SceneLoad> load_scene_async(int build_index);
    std::shared_ptr<SceneLoad> load_scene_async(std::string_view path);

    // The scene last put in place: its build index (-1 if not on the list or none yet), its path.
    int active_scene_index() const { return active_index_; }
    const std::string& active_scene_path() const { return active_path_; }
    // A load is waiting for a frame boundary.
    bool busy() const { return !queue_.empty() || pending_ != nullptr; }

private:
    std::shared_ptr<SceneLoad> start(int build_index);
    // Reads the build list from kBuildListPath once, if none was set and the file exists.
    void ensure_build_list();
    int index_of(std::string_view path);
    void at_frame_boundary();
    // Moves a load one step towards ready; activation is separate.
    void step(SceneLoad& load);
    void activate(SceneLoad& load);
    void fail(SceneLoad& load);
    bool mid_frame() const;

    World& world_;
    TemplateLibrary& library_;
    std::vector<std::string> build_list_;
    bool build_list_tried_ = false;
    std::deque<std::shared_ptr<SceneLoad>> queue_;
    std::shared_ptr<SceneLoad> pending_;  // a load_scene made ready during a frame
    int active_index_ = -1;
    std::string active_path_;
    bool activating_ = false;
};

}  // namespace engine
