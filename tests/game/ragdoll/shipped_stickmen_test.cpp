// The stickmen the game ships: one template per stickman of the shop, each the shared body with
// its own looks and ID; their poses; and what happens when a stickman template is damaged.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/json_view.hpp"
#include "engine/assets/resources.hpp"
#include "engine/assets/template_library.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/hinge_joint.hpp"
#include "engine/render/animator.hpp"
#include "engine/render/shape_renderer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/ragdoll/stick_man_part.hpp"
#include "game/ragdoll/stickman_body.hpp"
#include "shipped_world.hpp"
#include "tests/support/log_capture.hpp"
#include "tests/support/temp_folder.hpp"

namespace game::testing {
namespace {

using ::testing::HasSubstr;

struct ShopEntry {
    int id;
    std::string path;  // "StickMan/CrashDummy"
};

// The shop's stickmen, each named by its template: "StickMan/" and its name without spaces.
std::vector<ShopEntry> shop(const engine::Resources& resources) {
    std::vector<ShopEntry> entries;
    std::optional<engine::JsonDocument> table = engine::load_json(resources, "Data/StickShop");
    if (!table) return entries;
    const engine::JsonView rows = table->view();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        std::string name = rows[i]["NameDoll"].text();
        name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
        entries.push_back({rows[i]["ID"].integer(), "StickMan/" + name});
    }
    return entries;
}

// The poses on foot, in cycling order.
std::vector<std::string> poses_on_foot(const engine::Resources& resources) {
    std::optional<engine::JsonDocument> table = engine::load_json(resources, "Data/Pose");
    if (!table) return {};
    const engine::JsonView rows = table->view();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i]["Name"].text() != "None") continue;
        std::vector<std::string> names;
        std::stringstream all(rows[i]["NameAnim"].text());
        for (std::string name; std::getline(all, name, '-');) names.push_back(name);
        return names;
    }
    return {};
}

// What a stickman looks like: every drawn shape's fill and every sprite, by object path.
std::map<std::string, std::string> looks_of(const engine::GameObject& object, const std::string& path = "") {
    std::map<std::string, std::string> looks;
    if (const auto* shape = object.get_component<engine::ShapeRenderer>()) {
        const engine::Rgba8 fill = engine::to_rgba8(shape->style().fill);
        looks[path] = "fill " + std::to_string(fill.r) + "," + std::to_string(fill.g) + "," + std::to_string(fill.b) +
                      " shape " + std::to_string(static_cast<int>(shape->geometry().kind));
    }
    if (const auto* sprite = object.get_component<engine::SpriteRenderer>()) looks[path] += " sprite " + sprite->sprite();
    for (std::size_t i = 0; i < object.child_count(); ++i) {
        const engine::GameObject& child = object.child(i);
        looks.merge(looks_of(child, path + "/" + child.name()));
    }
    return looks;
}

TEST(ShippedStickmen, EveryStickmanOfTheShopIsTheBodyWithItsOwnIdAndLooks) {
    ShippedWorld shipped(1);
    const std::vector<ShopEntry> entries = shop(engine::Assets::of(shipped.world).resources());
    ASSERT_EQ(entries.size(), 10u);
    const std::vector<std::string> poses = poses_on_foot(engine::Assets::of(shipped.world).resources());
    ASSERT_EQ(poses.size(), 4u);
    StickMan* body = shipped.spawn("StickMan/Body", {-10, 20, 0});
    ASSERT_NE(body, nullptr) << ::testing::PrintToString(shipped.templates().last_errors());
    std::set<std::map<std::string, std::string>> seen_looks;
    float x = 0;
    for (const ShopEntry& entry : entries) {
        SCOPED_TRACE(entry.path);
        StickMan* stick = shipped.spawn(entry.path, {x += 5, 20, 0});
        ASSERT_NE(stick, nullptr) << ::testing::PrintToString(shipped.templates().last_errors());
        EXPECT_EQ(stick->ID, entry.id);
        EXPECT_THAT(body_layout_mismatches(*stick), ::testing::IsEmpty());
        for (const std::string& pose : poses) EXPECT_NE(stick->_Animator->state(pose), nullptr) << pose;
        // The body's values are the body's: a variant changes looks, not feel.
        EXPECT_EQ(stick->MinDmg, body->MinDmg);
        EXPECT_EQ(stick->BreakDmg, body->BreakDmg);
        EXPECT_EQ(stick->_BreakForce, body->_BreakForce);
        EXPECT_EQ(stick->_AirScore, body->_AirScore);
        EXPECT_EQ(stick->_FlipScore, body->_FlipScore);
        EXPECT_EQ(stick->_MaxForce, body->_MaxForce);
        EXPECT_TRUE(static_cast<bool>(stick->_TearBloodPrefabs));
        for (const auto& [name, part] : stick->_AllStickPart) {
            EXPECT_NE(part->_bone.get(), nullptr) << name;
            EXPECT_NE(part->_tweenColor.get(), nullptr) << name;
            EXPECT_EQ(part->_hingleJoint.get() != nullptr, part->_tearBlood.get() != nullptr) << name;
        }
        EXPECT_TRUE(seen_looks.insert(looks_of(stick->game_object())).second) << "looks like another stickman";
    }
}

// A pose is a set of hinge angles: every one inside its hinge's limits, so a posed body
// launched does not snap against its joints, and every hinged part named, so a pose undoes
// whatever the one before it bent. The hinge angles after launch are the pose's.
TEST(ShippedStickmen, PosesBendTheHingesWithinTheirLimits) {
    ShippedWorld shipped(2);
    const std::vector<std::string> poses = poses_on_foot(engine::Assets::of(shipped.world).resources());
    ASSERT_EQ(poses.size(), 4u);
    float x = 0;
    for (const std::string& pose : poses) {
        SCOPED_TRACE(pose);
        StickMan& stick = *shipped.spawn("StickMan/Ninja", {x += 5, 20, 0});
        shipped.run_for(0.1);  // the joints are made in the laid-out pose
        const engine::AnimatorState& state = *stick._Animator->state(pose);
        std::map<std::string, float> angles;
        for (const engine::PartRotation& rotation : state.rotations) {
            const engine::GameObject* object = stick.game_object().find(rotation.part);
            ASSERT_NE(object, nullptr) << rotation.part;
            const auto* hinge = object->get_component<engine::HingeJoint>();
            ASSERT_NE(hinge, nullptr) << rotation.part;
            EXPECT_GE(rotation.degrees, hinge->limits.min) << rotation.part;
            EXPECT_LE(rotation.degrees, hinge->limits.max) << rotation.part;
            angles[object->name()] = rotation.degrees;
        }
        EXPECT_EQ(angles.size(), stickman_body_layout().size() - 1);  // every part but the hips
        stick.SetPose(pose);
        shipped.run_for(0.5);
        // The launch push is still shared by the hips and the belly.
        std::set<std::string> at_tip;
        for (const engine::Collider* found :
             engine::PhysicsWorld::of(shipped.world).overlap_sphere(stick._ArrowEnd->transform().position(), 0.1f))
            at_tip.insert(found->game_object().name());
        EXPECT_EQ(at_tip, (std::set<std::string>{"spine1", "spine2"}));
        stick._ArrowEnd->set_active(false);
        stick._AddArowForce(0);
        shipped.run_for(ShippedWorld::kStep);
        for (const auto& [name, degrees] : angles)
            EXPECT_NEAR(stick.part(name)->_hingleJoint->angle(), degrees, 3.0f) << name;
    }
}

// A broken stickman file is logged with its file and JSON pointer and loads as nothing; the
// rest go on loading. A broken body breaks every stickman, each saying why.
TEST(ShippedStickmen, ADamagedTemplateIsLoggedAndSkipped) {
    namespace fs = std::filesystem;
    tw_test_support::TempFolder folder("stickmen");
    const fs::path shipped_root = engine::Resources::built_in_root();
    fs::create_directories(folder / "StickMan");
    fs::create_directories(folder / "Effects");
    fs::copy(shipped_root / "StickMan", folder / "StickMan", fs::copy_options::recursive);
    fs::copy(shipped_root / "Effects", folder / "Effects", fs::copy_options::recursive);
    auto write = [&](const std::string& name, const std::string& text) { std::ofstream(folder / name) << text; };
    write("StickMan/Typo.json",
          R"({"template": "StickMan/Body", "name": "Typo", "overrides": {"spine1": {"ShapeRenderer": {"fillColour": "#FF0000"}}}})");
    write("StickMan/Lost.json", R"({"template": "StickMan/Body", "overrides": {"spine1/spine2/hed": {"active": false}}})");
    write("StickMan/Comma.json", "{\"template\": \"StickMan/Body\",\n \"overrides\": {\"\": {\"StickMan\": {\"ID\": 3,}}}}");

    ShippedWorld shipped(3);
    engine::Resources resources(folder.path());
    engine::TemplateLibrary library(resources, shipped.registry);
    struct Case {
        const char* path;
        std::string error;
    };
    const Case cases[] = {
        {"StickMan/Typo", R"(StickMan/Typo.json: /overrides/spine1/ShapeRenderer/fillColour: ShapeRenderer has no field "fillColour")"},
        {"StickMan/Lost",
         R"(StickMan/Lost.json: /overrides/spine1~1spine2~1hed: in the copy of "StickMan/Body": no object at "spine1/spine2/hed": "spine1/spine2" has no child "hed")"},
        {"StickMan/Comma", "StickMan/Comma.json: /overrides//StickMan: malformed JSON at line 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        tw_test_support::LogCapture log;
        EXPECT_EQ(library.instantiate(c.path, shipped.world), nullptr);
        ASSERT_EQ(library.last_errors().size(), 1u) << ::testing::PrintToString(library.last_errors());
        EXPECT_THAT(library.last_errors()[0], ::testing::StartsWith(c.error));
        EXPECT_THAT(log.text(), HasSubstr("[error] " + c.error));
    }
    engine::GameObject* ninja = library.instantiate("StickMan/Ninja", shipped.world);
    ASSERT_NE(ninja, nullptr);
    EXPECT_EQ(ninja->get_component<StickMan>()->ID, 3);
    shipped.run_for(0.2);

    // The body itself with a misspelt value: no stickman loads, and each says why.
    std::ifstream body_file(folder / "StickMan/Body.json");
    std::string body((std::istreambuf_iterator<char>(body_file)), std::istreambuf_iterator<char>());
    const std::string good = "\"MinDmg\":";
    ASSERT_NE(body.find(good), std::string::npos);
    body.replace(body.find(good), good.size(), "\"MinDamage\":");
    write("StickMan/Body.json", body);
    engine::TemplateLibrary fresh(resources, shipped.registry);
    tw_test_support::LogCapture log;
    EXPECT_EQ(fresh.instantiate("StickMan/Pirate", shipped.world), nullptr);
    EXPECT_THAT(fresh.last_errors(),
                ::testing::ElementsAre(R"(StickMan/Pirate.json: /template: the template "StickMan/Body" does not load)",
                                       R"(StickMan/Body.json: /components/0/fields/MinDamage: StickMan has no field "MinDamage")"));
    EXPECT_EQ(log.count("StickMan has no field \"MinDamage\""), 1);
    EXPECT_EQ(fresh.instantiate("StickMan/Chef", shipped.world), nullptr);
    shipped.run_for(0.2);  // the game goes on
}

}  // namespace
}  // namespace game::testing
