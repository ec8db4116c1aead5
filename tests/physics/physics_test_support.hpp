/*
 * Gives each test a fresh world to fill, advance and watch. The builders put objects into the
 * fixture's World and return references, so a test can change fields or add an Ear before it calls
 * step(). The constructor makes the world's fixed step the same length as the tick that step()
 * passes. During those ticks an Ear copies what it is told into its list, in order of arrival, and
 * the test searches that list afterwards.
 */
#pragma once
// A world stepping at 60 Hz, builders for the usual bodies, and a component that writes down
// every contact, trigger and joint-break report it hears.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/world.hpp"
#include "engine/physics/physics.hpp"

namespace engine::testing {

constexpr double kStep = 1.0 / 60.0;
constexpr float kStepF = 1.0f / 60.0f;
constexpr float kG = 9.81f;

struct Heard {
    std::string what{};   // "enter", "stay", "exit", "trigger-enter", ..., "break"
    std::string other{};  // the other collider's object
    // Filled for collision reports only, like impulse and contacts; trigger and break entries keep
    // the defaults.
    Vec3 relative_velocity{};
    Vec3 impulse{};
    std::vector<ContactPoint> contacts{};
    float force = 0;
};

class Ear : public Component {
public:
    std::vector<Heard> heard;

    int count(const std::string& what) const {
        int n = 0;
        for (const Heard& h : heard) n += h.what == what;
        return n;
    }
    // The earliest entry of that kind, or null if there is none. It points into heard, so a later
    // report can make the vector grow and leave it dangling: read it before stepping again.
    const Heard* first(const std::string& what) const {
        for (const Heard& h : heard)
            if (h.what == what) return &h;
        return nullptr;
    }

    void OnCollisionEnter(const Collision& c) override { note("enter", c); }
    void OnCollisionStay(const Collision& c) override { note("stay", c); }
    void OnCollisionExit(const Collision& c) override { note("exit", c); }
    void OnTriggerEnter(Collider& other) override { heard.push_back({"trigger-enter", other.game_object().name()}); }
    void OnTriggerStay(Collider& other) override { heard.push_back({"trigger-stay", other.game_object().name()}); }
    void OnTriggerExit(Collider& other) override { heard.push_back({"trigger-exit", other.game_object().name()}); }
    void OnJointBreak(float force) override {
        Heard h{"break", {}};
        h.force = force;
        heard.push_back(h);
    }

private:
    void note(const char* what, const Collision& c) {
        // Copies the name and the contacts, so the entry can still be read once the report or the
        // collider is gone.
        heard.push_back({what, c.collider->game_object().name(), c.relative_velocity, c.impulse, c.contacts});
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() : physics(PhysicsWorld::of(world)) { world.time().set_fixed_delta(kStep); }

    void step(int steps = 1) {
        for (int i = 0; i < steps; ++i) world.tick(kStep);
    }

    // A static slab whose top face is at y = top.
    GameObject& ground(float top = 0.0f, float width = 200.0f) {
        GameObject& g = world.create("ground");
        // The slab is 1 thick, so its centre lies half a unit under its top: top = 0 puts it at y
        // = -0.5.
        g.transform().set_position({0, top - 0.5f, 0});
        g.add_component<BoxCollider>().size = {width, 1, 1};
        return g;
    }

    // Boxes and balls are made inactive, given their fields, then activated: as a template would.
    Rigidbody& box(const std::string& name, Vec3 at, Vec2 size, float mass = 1.0f, bool gravity = true) {
        GameObject& object = world.create(name);
        object.set_active(false);
        object.transform().set_position(at);
        object.add_component<BoxCollider>().size = {size.x, size.y, 1};
        Rigidbody& body = object.add_component<Rigidbody>();
        body.mass = mass;
        body.use_gravity = gravity;
        object.set_active(true);
        return body;
    }

    Rigidbody& ball(const std::string& name, Vec3 at, float radius, float mass = 1.0f, bool gravity = true) {
        GameObject& object = world.create(name);
        object.set_active(false);
        object.transform().set_position(at);
        object.add_component<CircleCollider>().radius = radius;
        Rigidbody& body = object.add_component<Rigidbody>();
        body.mass = mass;
        body.use_gravity = gravity;
        object.set_active(true);
        return body;
    }

    // Must stay declared before physics, which is bound to it: members are built in declaration
    // order.
    World world;
    PhysicsWorld& physics;
};

inline bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace engine::testing
