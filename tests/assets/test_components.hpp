#pragma once
// Components and structs the asset tests build templates from, and their registration.

#include <string>
#include <vector>

#include "engine/assets/asset_name.hpp"
#include "engine/assets/component_registry.hpp"
#include "engine/assets/resources.hpp"
#include "engine/assets/template_library.hpp"
#include "engine/assets/template_ref.hpp"
#include "engine/core/world.hpp"

namespace engine::assets_test {

enum class SawMode { Spin, Swing, Still = 7 };

// A table row inside a component, with a reference of its own.
struct DamageRow {
    float speed = 0;
    int damage = 0;
    std::vector<std::string> tags;
    Ref<GameObject> marker;
};

class Blade : public Component {
public:
    float _Damage = 10;
};

// Registered on its own; Ref<Blade> fields accept it.
class SharpBlade : public Blade {};

// A field of every supported type.
class Kitchen : public Component {
public:
    bool flag = false;
    int count = 0;
    float speed = 0;
    double precise = 0;
    std::string label = "unset";
    Vec2 offset;
    Vec3 anchor;
    Color tint;
    SawMode mode = SawMode::Spin;
    std::vector<int> counts;
    std::vector<Vec2> path;
    std::vector<SawMode> modes;
    std::vector<std::string> names;
    DamageRow row;
    std::vector<DamageRow> rows;
    Ref<GameObject> head;
    Ref<Blade> blade;
    Ref<Component> any;
    std::vector<Ref<GameObject>> targets;
    TemplateRef spawn;
    SpriteRef sprite;
    ClipRef clip;
};

// Notes what it can see when its callbacks run.
class Watcher : public Component {
public:
    static std::vector<std::string>* journal;

    std::string tag = "?";
    Ref<GameObject> target;
    Ref<Blade> blade;

    void Awake() override;
    void OnEnable() override { note("OnEnable"); }
    void OnDisable() override { note("OnDisable"); }

private:
    void note(const std::string& line) {
        if (journal) journal->push_back(tag + ":" + line);
    }
};

// The kept-singleton pattern: the first one keeps its object across loads; a later copy
// destroys its own object in Awake.
class KeptSingleton : public Component {
public:
    static Ref<KeptSingleton> instance;
    void Awake() override {
        if (instance && instance.get() != this) {
            world().destroy(game_object());
            return;
        }
        instance = this;
        game_object().keep_across_loads();
    }
};

// Counts its callbacks, per copy and over all copies.
class Counter : public Component {
public:
    static int total_awakes;
    int awakes = 0, enables = 0, disables = 0;
    Vec3 position_at_enable;
    void Awake() override {
        ++awakes;
        ++total_awakes;
    }
    void OnEnable() override {
        ++enables;
        position_at_enable = transform().position();
    }
    void OnDisable() override { ++disables; }
};

void register_test_components(ComponentRegistry& registry);

// The resources under tests/fixtures/assets and a library over them with the test registry.
struct Assets {
    ComponentRegistry registry;
    Resources resources{std::string(TW_TEST_ASSETS_DIR) + "/assets"};
    TemplateLibrary library{resources, registry};
    Assets() { register_test_components(registry); }
};

}  // namespace engine::assets_test
