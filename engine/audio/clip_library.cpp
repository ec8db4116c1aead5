#include "engine/audio/clip_library.hpp"

#include "engine/audio/wav_reader.hpp"
#include "engine/core/log.hpp"

namespace engine {

ClipLibrary::ClipLibrary(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::shared_ptr<const AudioClip> ClipLibrary::get(std::string_view name) {
    if (auto found = cache_.find(name); found != cache_.end()) return found->second;

    std::shared_ptr<const AudioClip> clip;
    if (name.empty() || name.find("..") != std::string_view::npos) {
        log::warn("audio: '", name, "' is not a sound name; it stays silent");
    } else {
        const std::filesystem::path path = folder_ / (std::string(name) + ".wav");
        WavReadResult result = read_wav_file(path, std::string(name));
        if (result.clip)
            clip = std::move(result.clip);
        else
            log::warn("audio: ", result.error, "; it stays silent");
    }
    cache_.emplace(std::string(name), clip);
    return clip;
}

void ClipLibrary::add(std::shared_ptr<const AudioClip> clip) {
    if (!clip) return;
    cache_.insert_or_assign(clip->name(), std::move(clip));
}

}  // namespace engine
