#pragma once
// Plays one clip, picked at random, from a list: hit thuds, ouches, crashes. A base class: the
// impact surfaces derive from it, body and vehicle parts hold one.

#include <vector>

#include "engine/assets/asset_name.hpp"
#include "engine/core/component.hpp"

namespace engine {
class AudioSource;
}

namespace game {

class RandomAudio : public engine::Component {
public:
    std::vector<engine::ClipRef> _AudioClip;  // the clips to choose from

    // Plays one clip of `audio` once at `volumeScale` through this object's source, over
    // whatever it already plays. Nothing when sound is switched off or the list is empty.
    void Play(const std::vector<engine::ClipRef>& audio, float volumeScale);
    void Play(float volumeScale) { Play(_AudioClip, volumeScale); }
    // The audio source of this object, found on first use (nullptr when there is none).
    engine::AudioSource* _AudioSorce();

private:
    engine::AudioSource* _audio = nullptr;
};

}  // namespace game
