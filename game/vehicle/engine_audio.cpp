#include "game/vehicle/engine_audio.hpp"

#include <algorithm>

#include "engine/audio/audio_backend.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/base/math.hpp"
#include "engine/core/game_object.hpp"
#include "engine/time/time.hpp"
#include "game/seams/run_hooks.hpp"

namespace game {
namespace {

constexpr float kFullPitchSpeed = 20;  // m/s

}  // namespace

void EngineAudio::set_value(float speed) {
    _pitch = _Pitch + engine::clamp01(speed / kFullPitchSpeed) * (_MaxPitch - _Pitch);
}

void EngineAudio::Awake() {
    if (!_AudioSource) _AudioSource = get_component<engine::AudioSource>();
}

// The pitch is only set when it changes; the source clamps it to what it can play, so the
// comparison is made on the clamped value.
void EngineAudio::Update() {
    engine::AudioSource* source = _AudioSource.get();
    if (!source || run_hooks::sound_off(world())) return;
    const float pitch = std::clamp(_pitch * time().time_scale(), engine::kMinPitch, engine::kMaxPitch);
    if (source->pitch() != pitch) source->set_pitch(pitch);
}

}  // namespace game
