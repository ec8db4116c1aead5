#pragma once
// One scene load under way, as SceneManager::load_scene_async hands it out. The load goes on
// over several frames, a step at each frame boundary: read the text, parse and check it,
// prepare it (warm the templates it refers to), then activate it, which replaces the scene.

#include <memory>
#include <optional>
#include <string>

#include "engine/assets/resources.hpp"

namespace engine {

class SceneData;

class SceneLoad {
public:
    // Progress while activation is held back: reached once the scene is ready, and kept.
    static constexpr float kReadyProgress = 0.9f;

    SceneLoad(std::string path, int build_index) : path_(std::move(path)), build_index_(build_index) {}

    const std::string& path() const { return path_; }  // "Scenes/Game"
    int build_index() const { return build_index_; }   // -1 when the path is not on the build list

    // 0 when asked for, rising with each step, exactly kReadyProgress while activation is held
    // back, 1 once the scene is in place. A failed load stays where it stopped.
    float progress() const { return progress_; }
    bool is_done() const { return stage_ == Stage::Done; }
    // Done without replacing the scene: the file is missing or has errors (logged).
    bool failed() const { return failed_; }

    // While false, the load stops when ready, at kReadyProgress. Default true.
    bool allow_activation() const { return allow_activation_; }
    void set_allow_activation(bool allow) { allow_activation_ = allow; }

private:
    friend class SceneManager;
    enum class Stage { Waiting, Read, Parsed, Ready, Done };

    std::string path_;
    int build_index_;
    Stage stage_ = Stage::Waiting;
    float progress_ = 0;
    bool allow_activation_ = true;
    bool failed_ = false;
    std::optional<Resources::Text> text_;
    std::shared_ptr<const SceneData> scene_;
};

}  // namespace engine
