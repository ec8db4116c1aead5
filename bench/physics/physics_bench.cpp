// The physics layer against raw Box2D on one scene: a 14-part ragdoll on spring hinges, an
// 8-part vehicle with two motor wheels, 40 loose props on the ground; 600 steps (10 s of game
// time) each. Our side runs through World::tick with transform sync and contact reports to a
// listening component on every part; the raw side builds the same bodies, fixtures and joints
// in a bare b2World with the same solver iterations, drives the same springs and steps it.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/world.hpp"
#include "engine/physics/physics.hpp"

namespace {

using namespace engine;
// Both sides read these two constants, so a change here keeps them in step. Ours also sets the
// world's fixed delta to kDt, so that one tick covers the time of one fixed step.
constexpr int kSteps = 600;
constexpr double kDt = 1.0 / 60.0;

// A part is known by its place in Scene::parts. Ours and Raw build their bodies in that same
// order, which is what lets a Link name its bodies by index.
struct Part {
    std::string name;
    bool round;  // a disc of radius size.x / 2, else a box
    Vec2 size, at;
    float mass;
};

struct Link {
    int body, connected;  // indices into the parts; connected -1: the world
    Vec2 anchor;          // world point
    enum Kind { Spring, Motor, Weld } kind;
    // make_scene leaves these at their defaults, so each spring hinge stops 45 degrees either way
    // from the pose it is built in.
    float low = -45, high = 45;  // degrees, springs only
};

struct Scene {
    std::vector<Part> parts;
    std::vector<Link> links;
};

// Builds 62 parts (14 + 8 + 40) and 20 links (13 springs, 5 welds, 2 motors). A part has to be
// added before a link can name it, since the link needs the returned index.
Scene make_scene() {
    Scene s;
    auto part = [&](std::string name, bool round, Vec2 size, Vec2 at, float mass) {
        s.parts.push_back({std::move(name), round, size, at, mass});
        return static_cast<int>(s.parts.size()) - 1;
    };
    // The ragdoll, standing above the ground at x = 0.
    const int pelvis = part("pelvis", false, {0.3f, 0.2f}, {0, 3.0f}, 8);
    const int chest = part("chest", false, {0.35f, 0.45f}, {0, 3.35f}, 12);
    const int neck = part("neck", false, {0.08f, 0.1f}, {0, 3.63f}, 1);
    const int head = part("head", true, {0.25f, 0.25f}, {0, 3.8f}, 4);
    s.links.push_back({chest, pelvis, {0, 3.1f}, Link::Spring});
    s.links.push_back({neck, chest, {0, 3.58f}, Link::Spring});
    s.links.push_back({head, neck, {0, 3.68f}, Link::Spring});
    // Mirrors the limbs about x = 0. Anchors sit where the boxes meet: the upper arm is centred
    // 0.35 out and 0.3 long, so it spans 0.2 to 0.5, with the shoulder at 0.2 and the elbow at
    // 0.5. Resizing a limb means moving its anchors and its neighbours too.
    for (float side : {-1.0f, 1.0f}) {
        const int upper = part("upper-arm", false, {0.3f, 0.08f}, {side * 0.35f, 3.5f}, 2);
        const int fore = part("fore-arm", false, {0.28f, 0.07f}, {side * 0.64f, 3.5f}, 1.5f);
        const int thigh = part("thigh", false, {0.1f, 0.42f}, {side * 0.1f, 2.69f}, 6);
        const int shin = part("shin", false, {0.08f, 0.4f}, {side * 0.1f, 2.28f}, 4);
        const int foot = part("foot", false, {0.2f, 0.06f}, {side * 0.1f + 0.05f, 2.05f}, 1);
        s.links.push_back({upper, chest, {side * 0.2f, 3.5f}, Link::Spring});
        s.links.push_back({fore, upper, {side * 0.5f, 3.5f}, Link::Spring});
        s.links.push_back({thigh, pelvis, {side * 0.1f, 2.9f}, Link::Spring});
        s.links.push_back({shin, thigh, {side * 0.1f, 2.48f}, Link::Spring});
        s.links.push_back({foot, shin, {side * 0.1f, 2.08f}, Link::Spring});
    }
    // The vehicle: chassis, five welded parts, two motor wheels.
    const int chassis = part("chassis", false, {3, 0.3f}, {8, 1.0f}, 60);
    const Vec2 welded[][2] = {{{1, 0.8f}, {7.2f, 1.55f}},  {{0.3f, 0.3f}, {9.6f, 1.3f}}, {{0.3f, 0.3f}, {6.4f, 1.3f}},
                              {{0.5f, 0.1f}, {8.2f, 1.2f}}, {{0.8f, 0.1f}, {7.2f, 2.0f}}};
    // The part's centre doubles as the weld's anchor. The inner call adds the part and yields its
    // index for the link's body.
    for (const auto& w : welded) s.links.push_back({part("body-part", false, w[0], w[1], 5), chassis, w[1], Link::Weld});
    // Anchoring a wheel at its own centre makes it spin in place under the chassis instead of
    // swinging about an outside point.
    for (float x : {6.9f, 9.1f}) s.links.push_back({part("wheel", true, {0.7f, 0.7f}, {x, 0.55f}, 10), chassis, {x, 0.55f}, Link::Motor});
    // Forty props in rows to the right.
    for (int i = 0; i < 40; ++i) {
        const bool round = i % 3 == 0;
        const float size = 0.3f + 0.05f * static_cast<float>(i % 5);
        part("prop", round, {size, size}, {12.0f + 0.8f * static_cast<float>(i % 10), 0.3f + 0.7f * static_cast<float>(i / 10)}, 2);
    }
    return s;
}

// Every part listens, as the game's parts do.
class ContactCounter : public Component {
public:
    // Static, so the count outlives the worlds built and destroyed for each run. BM_PhysicsLayer
    // turns it into a mean and sets it back to zero.
    static inline long touches = 0;
    void OnCollisionEnter(const Collision& c) override { touches += c.contact_count(); }
    void OnCollisionStay(const Collision& c) override { touches += c.contact_count(); }
};

struct Ours {
    World world;
    Ours(const Scene& s) {
        world.time().set_fixed_delta(kDt);
        GameObject& ground = world.create("ground");
        ground.transform().set_position({0, -0.5f, 0});
        // Full extents here: 200 wide and 1 high, centred at y = -0.5, which puts the surface at y
        // = 0. Raw gets the same slab from half extents of 100 and 0.5.
        ground.add_component<BoxCollider>().size = {200, 1, 1};
        std::vector<Rigidbody*> bodies;
        for (const Part& p : s.parts) {
            GameObject& object = world.create(p.name);
            // Kept inactive until the collider, the body with its mass and the listener are all in
            // place, so the object is switched on complete.
            object.set_active(false);
            object.transform().set_position({p.at.x, p.at.y, 0});
            if (p.round)
                object.add_component<CircleCollider>().radius = p.size.x / 2;
            else
                object.add_component<BoxCollider>().size = {p.size.x, p.size.y, 1};
            Rigidbody& body = object.add_component<Rigidbody>();
            body.mass = p.mass;
            object.add_component<ContactCounter>();
            object.set_active(true);
            bodies.push_back(&body);
        }
        for (const Link& l : s.links) {
            GameObject& object = bodies[l.body]->game_object();
            // The layer's joints take the anchor in the owning object's space, while a Link holds
            // a world point. For the left knee, the shin at (-0.1, 2.28) and the anchor at (-0.1,
            // 2.48) give (0, 0.2, 0).
            const Vec3 anchor = object.transform().inverse_transform_point({l.anchor.x, l.anchor.y, 0});
            if (l.kind == Link::Weld) {
                FixedJoint& weld = object.add_component<FixedJoint>();
                weld.connected_body = bodies[l.connected];
                weld.anchor = anchor;
                continue;
            }
            HingeJoint& hinge = object.add_component<HingeJoint>();
            hinge.connected_body = bodies[l.connected];
            hinge.anchor = anchor;
            if (l.kind == Link::Spring) {
                hinge.use_spring = hinge.use_limits = true;
                hinge.spring = {5000, 10, 0};
                hinge.limits = {l.low, l.high};
            } else {
                hinge.use_motor = true;
                // 360 degrees a second, negative for clockwise, which rolls the vehicle to the
                // right, towards the props. Raw has to state the same speed in radians.
                hinge.motor = {-360, 400, false};
            }
        }
    }
    void run() {
        for (int i = 0; i < kSteps; ++i) world.tick(kDt);
    }
};

// Gravity, damping and friction are spelled out on this side, whereas Ours sets none of them and
// runs on the engine's defaults. The comparison holds only while the two agree.
struct Raw {
    b2World world{b2Vec2(0, -9.81f)};
    Raw(const Scene& s) {
        b2BodyDef ground_def;
        ground_def.position.Set(0, -0.5f);
        b2PolygonShape slab;
        slab.SetAsBox(100, 0.5f);
        world.CreateBody(&ground_def)->CreateFixture(&slab, 0);
        std::vector<b2Body*> bodies;
        for (const Part& p : s.parts) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position.Set(p.at.x, p.at.y);
            def.angularDamping = 0.05f;
            b2Body* body = world.CreateBody(&def);
            b2CircleShape disc;
            b2PolygonShape box;
            b2FixtureDef fixture;
            float area;
            if (p.round) {
                disc.m_radius = p.size.x / 2;
                fixture.shape = &disc;
                area = b2_pi * disc.m_radius * disc.m_radius;
            } else {
                box.SetAsBox(p.size.x / 2, p.size.y / 2);
                fixture.shape = &box;
                area = p.size.x * p.size.y;
            }
            // Box2D derives mass from density times area, so the wanted mass is divided by the
            // area. The pelvis needs 8 / (0.3 * 0.2), about 133.3, to weigh 8.
            fixture.density = p.mass / area;
            fixture.friction = 0.6f;
            body->CreateFixture(&fixture);
            bodies.push_back(body);
        }
        for (const Link& l : s.links) {
            const b2Vec2 anchor(l.anchor.x, l.anchor.y);
            if (l.kind == Link::Weld) {
                b2WeldJointDef def;
                // The connected body goes first and the link's own body second, so angles and
                // motor speed describe the link's body relative to the one it hangs on. Initialize
                // takes the world anchor as it is and makes the starting pose angle zero.
                def.Initialize(bodies[l.connected], bodies[l.body], anchor);
                world.CreateJoint(&def);
                continue;
            }
            b2RevoluteJointDef def;
            def.Initialize(bodies[l.connected], bodies[l.body], anchor);
            // Springs need the motor too: drive_springs produces their torque through it. Until
            // its first call their torque limit is zero.
            def.enableMotor = true;
            if (l.kind == Link::Spring) {
                def.enableLimit = true;
                def.lowerAngle = l.low * b2_pi / 180;
                def.upperAngle = l.high * b2_pi / 180;
            } else {
                def.motorSpeed = -2 * b2_pi;
                def.maxMotorTorque = 400;
            }
            b2Joint* joint = world.CreateJoint(&def);
            // The world owns the joints; this list only borrows pointers to those that need
            // driving.
            if (l.kind == Link::Spring) springs.push_back(static_cast<b2RevoluteJoint*>(joint));
        }
    }
    // The same spring law as HingeJoint, written straight on the Box2D joints.
    void drive_springs() {
        // The damping is stiffened by k * h, which counts the angle the joint will cover during
        // the step and keeps a stiff spring steady. Here d = 10 + 5000 / 60, about 93.3. At 0.1
        // rad and at rest the target is -500 / 93.3, about -5.36 rad/s, and the torque limit is
        // 93.3 * 5.36 = 500, exactly k times the angle.
        const float k = 5000, c = 10, h = static_cast<float>(kDt), d = c + k * h;
        for (b2RevoluteJoint* joint : springs) {
            const float target = -k * joint->GetJointAngle() / d;
            joint->SetMotorSpeed(target);
            joint->SetMaxMotorTorque(d * std::fabs(target - joint->GetJointSpeed()));
        }
    }
    void run() {
        for (int i = 0; i < kSteps; ++i) {
            // Has to come before each Step, because speed and torque limit depend on the angle and
            // speed the last step left.
            drive_springs();
            world.Step(static_cast<float>(kDt), 12, 8);
        }
    }
    std::vector<b2RevoluteJoint*> springs;
};

// Side needs a constructor from a Scene and a run(). Building happens before the clock starts and
// tearing down after it is read, so only the stepping is timed.
template <class Side>
double timed_run(const Scene& scene) {
    Side side(scene);
    const auto start = std::chrono::steady_clock::now();
    side.run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Needs at least one run. Three runs in 0.09 s are 1800 steps: 20,000 steps a second, 0.05 ms
// each.
void report(benchmark::State& state, double seconds, int runs) {
    state.counters["steps_per_s"] = kSteps * runs / seconds;
    state.counters["ms_per_step"] = 1000.0 * seconds / (kSteps * runs);
}

void BM_PhysicsLayer(benchmark::State& state) {
    const Scene scene = make_scene();
    double total = 0;
    int runs = 0;
    for (auto _ : state) {
        const double seconds = timed_run<Ours>(scene);
        // With UseManualTime the library goes by this figure, which leaves out building the world.
        state.SetIterationTime(seconds);
        total += seconds;
        ++runs;
    }
    report(state, total, runs);
    state.counters["touch_reports"] = static_cast<double>(ContactCounter::touches) / runs;
    // The library may call this function several times with different iteration counts. Without
    // the reset, a later call would divide earlier touches by its own runs alone.
    ContactCounter::touches = 0;
}
BENCHMARK(BM_PhysicsLayer)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_RawBox2D(benchmark::State& state) {
    const Scene scene = make_scene();
    double total = 0;
    int runs = 0;
    for (auto _ : state) {
        const double seconds = timed_run<Raw>(scene);
        state.SetIterationTime(seconds);
        total += seconds;
        ++runs;
    }
    report(state, total, runs);
}
BENCHMARK(BM_RawBox2D)->UseManualTime()->Unit(benchmark::kMillisecond);

// Both sides in the same run, alternating, so machine noise hits them alike.
void BM_LayerOverRaw(benchmark::State& state) {
    const Scene scene = make_scene();
    double ours = 0, raw = 0;
    for (auto _ : state) {
        const double our_run = timed_run<Ours>(scene), raw_run = timed_run<Raw>(scene);
        ours += our_run;
        raw += raw_run;
        state.SetIterationTime(our_run + raw_run);
    }
    // Both sums cover the same number of steps, so dividing them compares the cost per step: 0.12
    // s over 0.10 s reads 1.2.
    state.counters["ratio"] = ours / raw;
    state.counters["ours_steps_per_s"] = kSteps * static_cast<double>(state.iterations()) / ours;
    state.counters["raw_steps_per_s"] = kSteps * static_cast<double>(state.iterations()) / raw;
}
BENCHMARK(BM_LayerOverRaw)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
