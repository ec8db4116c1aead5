#pragma once
// Finds clips by name ("hit_1" is <folder>/hit_1.wav) and keeps them once loaded. A name that
// cannot be loaded is logged once and reads as null from then on, so the game goes on silently.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/audio_clip.hpp"

namespace engine {

class ClipLibrary {
public:
    explicit ClipLibrary(std::filesystem::path folder);

    const std::filesystem::path& folder() const { return folder_; }

    // The clip of that name, or null (logged the first time) when its file is missing or damaged.
    std::shared_ptr<const AudioClip> get(std::string_view name);
    // Makes a clip built in code findable under its own name; it replaces any clip of that name.
    void add(std::shared_ptr<const AudioClip> clip);

    // How many names have been looked up, found or not.
    std::size_t cached_count() const { return cache_.size(); }

private:
    std::filesystem::path folder_;
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> cache_;  // null: known missing
};

}  // namespace engine
