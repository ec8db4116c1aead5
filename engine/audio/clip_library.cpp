#include "engine/audio/clip_library.hpp"

#include "engine/audio/wav_reader.hpp"
#include "engine/base/log.hpp"

namespace engine {
namespace {

// Decoded sound files, shared by every library of the process: a clip never changes once read,
// and a run of many worlds (simulations, tests) would otherwise decode the same files each time.
std::shared_ptr<const AudioClip> read_shared(const std::filesystem::path& path, std::string name, std::string& error) {
    static std::map<std::filesystem::path, std::shared_ptr<const AudioClip>> decoded;
    if (auto found = decoded.find(path); found != decoded.end()) return found->second;
    WavReadResult result = read_wav_file(path, std::move(name));
    if (!result.clip) {
        error = result.error;
        return nullptr;
    }
    std::shared_ptr<const AudioClip> clip = std::move(result.clip);
    decoded.emplace(path, clip);
    return clip;
}

}  // namespace

ClipLibrary::ClipLibrary(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::shared_ptr<const AudioClip> ClipLibrary::get(std::string_view name) {
    if (auto found = cache_.find(name); found != cache_.end()) return found->second;

    std::shared_ptr<const AudioClip> clip;
    if (name.empty() || name.find("..") != std::string_view::npos) {
        log::warn("audio: '", name, "' is not a sound name; it stays silent");
    } else {
        const std::filesystem::path path = folder_ / (std::string(name) + ".wav");
        std::string error;
        clip = read_shared(path, std::string(name), error);
        if (!clip) log::warn("audio: ", error, "; it stays silent");
    }
    cache_.emplace(std::string(name), clip);
    return clip;
}

void ClipLibrary::add(std::shared_ptr<const AudioClip> clip) {
    if (!clip) return;
    cache_.insert_or_assign(clip->name(), std::move(clip));
}

}  // namespace engine
