/*
 * Turns one strength value into a burst of a particle system. Awake silences the system and
 * records its authored ranges; each Emit then derives count, lifetime, speed and size afresh from
 * those records, writes them to the live settings and emits.
 */
#include "game/effects/particle_element.hpp"

#include <algorithm>
#include <cmath>

#include "engine/base/log.hpp"
#include "engine/core/game_object.hpp"
#include "engine/render/particle_system.hpp"

namespace game {
namespace {

// The effect's range scaled so that its largest value becomes `value` (an authored range keeps
// its spread).
engine::FloatRange scaled_to(const engine::FloatRange& authored, float value) {
    // A zero maximum cannot be scaled, so the range is built from the value alone.
    if (authored.max == 0) return engine::FloatRange(value);
    const float factor = value / authored.max;
    // An authored range of 1 to 4 scaled to 2 has factor 0.5 and becomes 0.5 to 2.
    return engine::FloatRange(authored.min * factor, value);
}

}  // namespace

void ParticleElement::Awake() {
    _particle = get_component<engine::ParticleSystem>();
    if (!_particle) {
        engine::log::warn("effect '", game_object().name(), "' has no particle system; it emits nothing");
        return;
    }
    engine::ParticleSettings& settings = _particle->settings();
    settings.play_on_awake = false;
    _particle->stop(true);
    _origLifeTime = settings.start_lifetime.max;
    _origSpeed = settings.start_speed.max;
    _origSize = settings.start_size.max;
    // Emit overwrites the live settings, so these copies must be taken first; scaling the live
    // ranges would compound from burst to burst.
    authored_lifetime_ = settings.start_lifetime;
    authored_speed_ = settings.start_speed;
    authored_size_ = settings.start_size;
}

void ParticleElement::Emit(engine::Vec3 position, float angle, float strength) {
    transform().set_position(position);
    transform().set_rotation(angle);
    _count = _emissionCount;
    _lifeTime = _origLifeTime;
    _speed = _origSpeed;
    _size = _origSize;
    // With the default limit of 5, a strength of 7 counts as 5 and a negative one as 0. Ten
    // particles at strength 0.25 give 2.5, rounded to 2; at 0.75 they give 7.5, rounded to 8.
    const float s = std::clamp(strength, 0.0f, _maxStrength);
    // Round half to even, as the default floating-point rounding mode does.
    if (_affectCount) _count = static_cast<int>(std::nearbyint(s * static_cast<float>(_count)));
    if (_affectLifeTime) _lifeTime *= s;
    if (_affectSpeed) _speed *= s;
    if (_affectSize) _size *= s;
    // Without a particle system the values of the burst are still computed, but there is nothing
    // to apply them to.
    if (!_particle) return;
    engine::ParticleSettings& settings = _particle->settings();
    settings.start_lifetime = scaled_to(authored_lifetime_, _lifeTime);
    settings.start_speed = scaled_to(authored_speed_, _speed);
    settings.start_size = scaled_to(authored_size_, _size);
    if (_count > 0) _particle->emit(_count);
}

void ParticleElement::StopEffect() {
    if (_particle) _particle->stop();
}

}  // namespace game
