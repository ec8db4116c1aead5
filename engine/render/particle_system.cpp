/*
 * Ages, moves, emits and draws particles. Update feeds game time to simulate, which steps the live
 * particles first and then passes the stretch of cycle time just covered to emit_during, where
 * bursts and the steady rate become calls to emit and spawn. Picks come from one random sequence,
 * so the order in which spawn draws its numbers is part of what a seed reproduces. draw changes no
 * particle; it works out colour and size from age.
 */
#include "engine/render/particle_system.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"

namespace engine {

// Keys must be in ascending time. The first key not before t ends the segment: with keys at 0 and
// 1, t = 0.25 blends a quarter of the way. Two keys at one time make a hard step, the earlier one
// holding at that exact time.
Color ColourGradient::evaluate(float t) const {
    if (keys.empty()) return {1, 1, 1, 1};
    if (t <= keys.front().time) return keys.front().colour;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t > keys[i].time) continue;
        const ColourKey& a = keys[i - 1];
        const ColourKey& b = keys[i];
        const float span = b.time - a.time;
        const float f = span > 0 ? (t - a.time) / span : 1.0f;
        return {lerp(a.colour.r, b.colour.r, f), lerp(a.colour.g, b.colour.g, f), lerp(a.colour.b, b.colour.b, f),
                lerp(a.colour.a, b.colour.a, f)};
    }
    return keys.back().colour;
}

// Same lookup as the gradient: line(1, 0) at 0.25 gives 0.75.
float Curve::evaluate(float t) const {
    if (keys.empty()) return 1;
    if (t <= keys.front().time) return keys.front().value;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t > keys[i].time) continue;
        const float span = keys[i].time - keys[i - 1].time;
        const float f = span > 0 ? (t - keys[i - 1].time) / span : 1.0f;
        return lerp(keys[i - 1].value, keys[i].value, f);
    }
    return keys.back().value;
}

void ParticleSystem::Awake() {
    Renderer::Awake();
    if (settings_.play_on_awake) play();
}

void ParticleSystem::Update() { simulate(static_cast<float>(time().delta_time())); }

void ParticleSystem::set_seed(std::uint32_t seed) {
    settings_.seed = seed;
    random_.reseed(seed);
    seeded_ = true;
}

// Seeding waits for the first use, so a seed put in the settings after Awake still counts. Later
// edits to settings().seed need set_seed. The | 1u keeps a drawn seed off 0, which means none
// chosen.
void ParticleSystem::ensure_seeded() {
    if (seeded_) return;
    set_seed(settings_.seed != 0 ? settings_.seed : (world().random().bits() | 1u));
}

// Calling this while playing leaves the clock and the owed fraction alone.
void ParticleSystem::play() {
    if (!playing_) {
        cycle_time_ = 0;
        emission_debt_ = 0;
    }
    playing_ = true;
}

void ParticleSystem::stop(bool clear_particles) {
    playing_ = false;
    if (clear_particles) particles_.clear();
}

void ParticleSystem::emit(int count) {
    ensure_seeded();
    for (int i = 0; i < count; ++i) spawn();
}

void ParticleSystem::spawn() {
    // Checked before any random pick, so a dropped particle doesn't shift the sequence.
    if (static_cast<int>(particles_.size()) >= settings_.max_particles) return;
    const ParticleSettings& s = settings_;
    Vec2 local, direction;
    switch (s.shape) {
        case EmitterShape::Point: {
            const float angle = random_.range(0, 360) * kDegToRad;
            direction = {std::cos(angle), std::sin(angle)};
            break;
        }
        case EmitterShape::Circle: {
            const float angle = random_.range(0, 360) * kDegToRad;
            direction = {std::cos(angle), std::sin(angle)};
            // The square root spreads particles evenly over the area: a pick of 0.25 lands at half
            // the radius, which encloses a quarter of the disc.
            const float distance = s.from_edge ? s.radius : s.radius * std::sqrt(random_.value());
            local = direction * distance;
            break;
        }
        case EmitterShape::Cone: {
            local = {random_.range(-s.radius, s.radius), 0};
            // 90 degrees is up, so a cone_angle of 25 gives 65 to 115.
            const float angle = (90 + random_.range(-s.cone_angle, s.cone_angle)) * kDegToRad;
            direction = {std::cos(angle), std::sin(angle)};
            break;
        }
    }
    const Transform& t = transform();
    Particle p;
    // Position and velocity become world values here, so moving the object later doesn't drag
    // particles already in flight.
    p.position = t.transform_point(Vec3{local, 0}).xy();
    p.velocity = t.transform_direction(Vec3{direction, 0}).xy() * s.start_speed.pick(random_);
    // The floor keeps age / lifetime in draw finite.
    p.lifetime = std::max(s.start_lifetime.pick(random_), 1e-3f);
    p.size = s.start_size.pick(random_);
    p.rotation = s.start_rotation.pick(random_);
    p.colour = s.start_colour;
    if (!s.start_colour_choices.empty()) {
        const int last = static_cast<int>(s.start_colour_choices.size()) - 1;
        p.colour = s.start_colour_choices[static_cast<std::size_t>(random_.whole(0, last))];
    } else if (s.random_between_colours) {
        // One pick serves all four channels, so the colour stays on the line between the two.
        const float f = random_.value();
        const Color& o = s.start_colour_other;
        p.colour = {lerp(p.colour.r, o.r, f), lerp(p.colour.g, o.g, f), lerp(p.colour.b, o.b, f), lerp(p.colour.a, o.a, f)};
    }
    particles_.push_back(p);
}

void ParticleSystem::emit_during(float from, float to) {
    // The window excludes its end, so a burst on the border of two steps fires once, and one at or
    // past the duration doesn't fire.
    for (const ParticleBurst& burst : settings_.bursts)
        if (burst.time >= from && burst.time < to) emit(burst.count);
    // 10 a second over 0.25 s owes 2.5: two are emitted and 0.5 is carried over.
    emission_debt_ += std::max(settings_.rate_over_time, 0.0f) * (to - from);
    const int due = static_cast<int>(emission_debt_);
    emission_debt_ -= static_cast<float>(due);
    emit(due);
}

void ParticleSystem::simulate(float seconds) {
    if (seconds <= 0) return;
    ensure_seeded();
    const Vec2 gravity{0, -kGravity * settings_.gravity_modifier};
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += seconds;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap and i stays put, so that one is stepped next. Order
            // in the list is not kept.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity += gravity * seconds;
        p.position += p.velocity * seconds;
        ++i;
    }
    if (!playing_) return;
    // A zero duration would keep the loop below from ending.
    const float duration = std::max(settings_.duration, 1e-3f);
    float from = cycle_time_, to = cycle_time_ + seconds;
    if (settings_.looping) {
        // A long step plays each cycle it crosses: from 4 s of a 5 s cycle, 12 s covers 4-5, 0-5,
        // 0-5 and 0-1.
        while (to >= duration) {
            emit_during(from, duration);
            from = 0;
            to -= duration;
        }
        emit_during(from, to);
        cycle_time_ = to;
    } else if (to >= duration) {
        emit_during(from, duration);
        cycle_time_ = duration;
        playing_ = false;
    } else {
        emit_during(from, to);
        cycle_time_ = to;
    }
}

void ParticleSystem::draw(RenderContext& ctx) {
    if (particles_.empty()) return;
    const AtlasSprite* art = ctx.atlas ? ctx.atlas->find(settings_.sprite) : nullptr;
    Vec2 uv[4] = {{0, 0}, {0, 0}, {0, 0}, {0, 0}};
    if (art) {
        const Vec2 n = art->native_size;
        uv[0] = art->uv_at({0, 0});
        uv[1] = art->uv_at({n.x, 0});
        uv[2] = art->uv_at({n.x, n.y});
        uv[3] = art->uv_at({0, n.y});
    }
    const Affine2& to_frame = ctx.frame_from_world;
    // One scale for both axes keeps the quads square.
    const float pixels_per_unit = mean_scale(to_frame);
    DrawList& list = ctx.canvas.draw_list();
    list.begin_mesh(art ? art->texture : kNoTexture);
    for (const Particle& p : particles_) {
        const float life = p.age / p.lifetime;
        const Rgba8 colour = to_rgba8(p.colour * settings_.colour_over_life.evaluate(life));
        if (colour.a == 0) continue;
        const float half = 0.5f * p.size * settings_.size_over_life.evaluate(life) * pixels_per_unit;
        if (half <= 0) continue;
        const Vec2 centre = to_frame.apply(p.position);
        // Same corner order as uv above.
        Vec2 corners[4] = {{-half, -half}, {half, -half}, {half, half}, {-half, half}};
        if (p.rotation != 0)
            for (Vec2& c : corners) c = rotate(c, -p.rotation);  // the frame's y points down
        std::uint32_t index[4];
        for (int k = 0; k < 4; ++k) index[k] = list.vertex(centre + corners[k], colour, uv[k]);
        list.quad(index[0], index[1], index[2], index[3]);
    }
}

}  // namespace engine
