#pragma once
// CPU particles: bursts of sparks, dust, smoke. Simulated in world space every frame on game
// time (so slow motion slows them), drawn as batched quads of one atlas sprite (a disc by
// default). Thousands a frame are fine.
//
//   auto& sparks = object.add_component<engine::ParticleSystem>();
//   sparks.settings().looping = false;
//   sparks.settings().rate_over_time = 0;
//   sparks.emit(40);

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/random.hpp"
#include "engine/render/particle_curves.hpp"
#include "engine/render/renderer.hpp"

namespace engine {

// Where particles start and which way they fly. Directions are in the object's frame: its up
// (+y) turned by its rotation.
enum class EmitterShape {
    Point,   // from the object's position, every direction
    Circle,  // anywhere in a disc of `radius` (or on its edge), flying outwards
    Cone,    // from a base `radius` wide across up, flying up within +/- cone_angle
};

struct ParticleBurst {
    float time = 0;  // seconds into each cycle
    int count = 10;
};

struct ParticleSettings {
    // Main
    float duration = 5;   // seconds of one cycle
    bool looping = true;  // start the next cycle when one ends
    bool play_on_awake = true;
    FloatRange start_lifetime{1.0f};  // seconds
    FloatRange start_speed{2.0f};     // world units per second
    FloatRange start_size{0.2f};      // world units across
    FloatRange start_rotation{0.0f};  // degrees
    Color start_colour{1, 1, 1, 1};
    Color start_colour_other{1, 1, 1, 1};
    bool random_between_colours = false;  // each particle picks between the two start colours
    // When not empty: each particle takes one of these, at random, instead (sparks with a few
    // dark bits among them; list a colour twice to make it twice as likely).
    std::vector<Color> start_colour_choices;
    float gravity_modifier = 0;           // times the world's gravity (9.81 down)
    int max_particles = 1000;
    // Emission
    float rate_over_time = 10;  // particles per second while playing
    std::vector<ParticleBurst> bursts;
    // Shape
    EmitterShape shape = EmitterShape::Cone;
    float radius = 0.1f;      // world units
    float cone_angle = 25;    // degrees either side of up
    bool from_edge = false;   // circle: on the rim only
    // Over the lifetime
    ColourGradient colour_over_life;  // multiplies the start colour
    Curve size_over_life;             // multiplies the start size
    // Drawing
    std::string sprite = "particle_dot";  // atlas sprite; an unknown name draws squares
    // Randomness: the same seed gives the same particles. 0 takes one from the world's random.
    std::uint32_t seed = 0;
};

struct Particle {
    Vec2 position;   // world units
    Vec2 velocity;   // world units per second
    float age = 0, lifetime = 1;  // seconds
    float size = 0.2f;            // world units
    float rotation = 0;           // degrees
    Color colour;
};

class ParticleSystem : public Renderer {
public:
    static constexpr float kGravity = 9.81f;  // world units per second squared, downwards

    ParticleSettings& settings() { return settings_; }
    const ParticleSettings& settings() const { return settings_; }

    // Starts (or restarts after stop) the cycle clock and emission.
    void play();
    // Stops emitting; live particles play out unless `clear`.
    void stop(bool clear = false);
    bool playing() const { return playing_; }
    // Playing, or particles still flying.
    bool alive() const { return playing_ || !particles_.empty(); }
    // Emits `count` particles at once (up to max_particles), playing or not.
    void emit(int count);
    void clear() { particles_.clear(); }
    // Advances the system by `seconds` of game time (Update does this each frame).
    void simulate(float seconds);
    // Restarts the random sequence.
    void set_seed(std::uint32_t seed);

    std::size_t particle_count() const { return particles_.size(); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Seconds into the current cycle.
    float cycle_time() const { return cycle_time_; }

    void Awake() override;
    void Update() override;
    void draw(RenderContext& ctx) override;
    DrawKind draw_kind() const override { return DrawKind::Particles; }
    bool draws_nothing() const override { return particles_.empty(); }

private:
    void ensure_seeded();
    void spawn();
    void emit_during(float from, float to);

    ParticleSettings settings_;
    std::vector<Particle> particles_;
    Random random_;
    bool seeded_ = false;
    bool playing_ = false;
    float cycle_time_ = 0;
    float emission_debt_ = 0;  // fractional particles owed by rate_over_time
};

}  // namespace engine
