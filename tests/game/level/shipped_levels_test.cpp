// The levels the game ships: each loads with every component the app registers and keeps the
// conventions the run, the stickman and the vehicles rely on (docs/content.md, "Levels"); its
// loose props come back as authored at every reset; a body thrown into it at an empty, a half or
// a full bar comes to rest inside it within 20 s. And the background tile the run scatters
// behind every level.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <set>
#include <tuple>
#include <string>
#include <vector>

#include "engine/assets/json_view.hpp"
#include "engine/assets/object_pool.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/layers.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/level/background_quad.hpp"
#include "game/level/ground.hpp"
#include "game/level/prop.hpp"
#include "game/ragdoll/stick_man_part.hpp"
#include "game/ragdoll/stickman_body.hpp"
#include "level_world.hpp"
#include "shipped_level_names.hpp"

namespace game {
namespace {

using testing::LevelWorld;

const auto& kLevels = testing::kShippedLevels;

// Where a whole level must lie, world metres.
constexpr float kMinX = -11, kMaxX = 150, kMinY = -41, kMaxY = 41;
constexpr float kStartTop = -1.0f;              // the start platform's top
constexpr float kStartFrom = -3, kStartTo = 4;  // its length, x
constexpr float kNarrowScreen = 16.0f / 9.0f;   // the narrowest screen the prop view must fit

int map_id_of(LevelWorld& level, const std::string& name) {
    auto table = engine::load_json(engine::Assets::of(level.world).resources(), "Data/Map");
    if (!table) return -1;
    const engine::JsonView maps = table->view();
    for (std::size_t i = 0; i < maps.size(); ++i)
        if (maps[i]["LevelName"].text() == name) return maps[i]["ID"].integer(-1);
    return -1;
}

std::vector<engine::Collider*> static_colliders(const engine::GameObject& root) {
    std::vector<engine::Collider*> found;
    // (Switched-off colliders, such as the arrows an arrow zone holds ready, are not surfaces.)
    for (engine::Collider* collider : root.get_components_in_children<engine::Collider>())
        if (collider->enabled() && !collider->attached_rigidbody() && !collider->is_trigger) found.push_back(collider);
    return found;
}

class ShippedLevel : public ::testing::TestWithParam<const char*> {};

TEST_P(ShippedLevel, LoadsAndKeepsTheConventions) {
    const std::string name = GetParam();
    LevelWorld level(1);
    Map* map = level.load(name);
    ASSERT_NE(map, nullptr) << ::testing::PrintToString(level.templates().last_errors());
    engine::GameObject& root = map->game_object();
    EXPECT_EQ(map->ID, map_id_of(level, name));
    EXPECT_EQ(root.transform().position(), engine::Vec3{});
    EXPECT_EQ(root.transform().rotation(), 0);
    level.world.tick(LevelWorld::kStep);

    engine::PhysicsWorld& physics = engine::PhysicsWorld::of(level.world);
    for (float x = kStartFrom; x <= kStartTo; x += 0.5f) {
        SCOPED_TRACE(::testing::Message() << "start platform at x " << x);
        // From the hips down: the first thing is the platform's top, and it is ground.
        auto below = physics.raycast({x, 0, 0}, {0, -1, 0}, 5);
        ASSERT_TRUE(below.has_value());
        EXPECT_NEAR(below->point.y, kStartTop, 0.02f);
        EXPECT_NE(below->collider->game_object().get_component<Ground>(), nullptr);
        // Nothing overhead to catch a launch.
        EXPECT_FALSE(physics.raycast({x, 0, 0}, {0, 1, 0}, 30).has_value());
    }

    const std::vector<engine::Collider*> solids = static_colliders(root);
    ASSERT_FALSE(solids.empty());
    EXPECT_TRUE(std::any_of(solids.begin(), solids.end(),
                            [](const engine::Collider* c) { return c->game_object().name() == "Bounds"; }))
        << "a level has an edge of the world";
    const engine::Vec3 bg = map->_PosiCenterToCreateBG ? map->_PosiCenterToCreateBG->transform().position() : engine::Vec3{};
    ASSERT_TRUE(map->_PosiCenterToCreateBG);
    for (engine::Collider* solid : solids) {
        SCOPED_TRACE(solid->game_object().name());
        EXPECT_NE(solid->game_object().get_component<Ground>(), nullptr) << "every static surface is ground";
        if (solid->game_object().name() == "Bounds") {
            // The edge of the world stands outside the level on both sides and under it.
            const engine::ColliderBounds box = solid->bounds();
            EXPECT_LT(box.min().x, kMinX);
            EXPECT_GT(box.max().x, kMaxX);
            EXPECT_LT(box.min().y, kMinY);
            EXPECT_GT(box.max().y, 500.0f);
            continue;
        }
        const engine::ColliderBounds box = solid->bounds();
        EXPECT_GE(box.min().x, kMinX);
        EXPECT_LE(box.max().x, kMaxX);
        EXPECT_GE(box.min().y, kMinY);
        EXPECT_LE(box.max().y, kMaxY);
        // The background tiles' box (its full width and height) covers the level.
        EXPECT_GE(box.min().x, bg.x - map->_ZoonBornQuadBG.x / 2);
        EXPECT_LE(box.max().x, bg.x + map->_ZoonBornQuadBG.x / 2);
        EXPECT_GE(box.min().y, bg.y - map->_ZoonBornQuadBG.y / 2);
        EXPECT_LE(box.max().y, bg.y + map->_ZoonBornQuadBG.y / 2);
    }

    const std::vector<engine::Ref<PropHolder>>& slots = map->PropPlace();
    ASSERT_FALSE(slots.empty());
    for (const engine::Ref<PropHolder>& slot : slots) {
        ASSERT_TRUE(slot);
        SCOPED_TRACE(slot->game_object().name());
        // The prop view shows every slot, a metre inside its edges.
        const engine::Vec3 at = slot->transform().position();
        const float half_height = map->_CameraPropOrthoSize;
        EXPECT_LE(std::fabs(at.x - map->_CameraPropPosi.x), half_height * kNarrowScreen - 1);
        EXPECT_LE(std::fabs(at.y - map->_CameraPropPosi.y), half_height - 1);
        // A slot prop stands on solid ground, half a metre up (where a crate's centre is).
        auto floor = physics.raycast(at, {0, -1, 0}, 3);
        ASSERT_TRUE(floor.has_value());
        EXPECT_NEAR(floor->distance, 0.5f, 0.1f);
    }

    ASSERT_GE(map->_PropPrefabs.size(), 2u);
    ASSERT_EQ(map->_ListTranForm.size(), map->_PropPrefabs.size());
    // The template ships its props standing in their placements, as a reset would put them.
    ASSERT_EQ(map->_AllProp.size(), map->_PropPrefabs.size());
    for (std::size_t k = 0; k < map->_PropPrefabs.size(); ++k) {
        SCOPED_TRACE(::testing::Message() << "prop " << k);
        ASSERT_TRUE(map->_ListTranForm[k]);
        EXPECT_EQ(map->_ListTranForm[k]->parent(), &root);
        ASSERT_TRUE(map->_AllProp[k]);
        // (A copy nested in the level records no template path of its own.)
        EXPECT_LT(engine::distance(map->_AllProp[k]->transform().local_position(),
                                   map->_ListTranForm[k]->transform().local_position()),
                  0.02f)
            << "one step after loading";
        EXPECT_TRUE(map->_PropPrefabs[k].get()) << map->_PropPrefabs[k].path() << " loads";
        // A loose prop moving as one body (a crate, a bomb) is a dynamic one; a wall of bricks
        // or a turret keeps its bodies below its root.
        if (const engine::Rigidbody* body = map->_AllProp[k]->get_component<engine::Rigidbody>()) {
            EXPECT_FALSE(body->is_kinematic);
        }
    }
}

// Props are placed resting: after a few seconds none has moved, and after a reset the same.
TEST_P(ShippedLevel, PropsRestWhereTheyArePlacedAndComeBackThereAtEveryReset) {
    LevelWorld level(2);
    Map* map = level.load(GetParam());
    ASSERT_NE(map, nullptr);
    for (int round = 0; round < 2; ++round) {
        level.run_for(3);
        ASSERT_EQ(map->_AllProp.size(), map->_PropPrefabs.size());
        for (std::size_t k = 0; k < map->_AllProp.size(); ++k) {
            SCOPED_TRACE(::testing::Message() << "round " << round << ", prop " << k);
            ASSERT_TRUE(map->_AllProp[k]);
            const engine::Vec3 at = map->_AllProp[k]->transform().position();
            const engine::Vec3 placed = map->_ListTranForm[k]->transform().position();
            EXPECT_LT(engine::distance(at, placed), 0.1f);
            if (round > 0) {
                EXPECT_EQ(map->_AllProp[k]->game_object().template_path(), map->_PropPrefabs[k].path());
            }
            EXPECT_LT(std::fabs(engine::wrap_degrees(map->_AllProp[k]->transform().rotation() -
                                                     map->_ListTranForm[k]->transform().rotation())),
                      3.0f);
        }
        // Knock them about, blow one up, then reset.
        for (const engine::Ref<Prop>& prop : map->_AllProp)
            for (engine::Rigidbody* body : prop->game_object().get_components_in_children<engine::Rigidbody>())
                if (!body->is_kinematic) body->set_velocity({6, 8, 0});
        level.run_for(0.5);
        level.world.destroy(map->_AllProp.front()->game_object());
        level.run_for(LevelWorld::kStep);
        map->MapReset();
    }
    level.run_for(LevelWorld::kStep);
    std::size_t props = 0;
    for (std::size_t i = 0; i < map->game_object().child_count(); ++i)
        props += map->game_object().child(i).get_component<Prop>() ? 1 : 0;
    EXPECT_EQ(props, map->_PropPrefabs.size());
}

TEST(ShippedLevels, AreEveryMapOfTheCatalogueInIdOrder) {
    LevelWorld level(1);
    auto table = engine::load_json(engine::Assets::of(level.world).resources(), "Data/Map");
    ASSERT_TRUE(table);
    const engine::JsonView maps = table->view();
    ASSERT_EQ(maps.size(), std::size(kLevels));
    for (std::size_t i = 0; i < maps.size(); ++i) {
        EXPECT_EQ(maps[i]["LevelName"].text(), kLevels[i]);
        EXPECT_EQ(maps[i]["ID"].integer(-1), static_cast<int>(i) + 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevel, ::testing::ValuesIn(kLevels));

// ---- Background tiles ----------------------------------------------------------------------

TEST(ShippedBackgroundTile, TakesANewLookFromItsListsEachTimeThePoolHandsItOut) {
    LevelWorld level(4);
    engine::ObjectPool& pool = engine::Assets::of(level.world).pool();
    std::set<std::string> sprites;
    std::set<float> widths;
    std::set<std::tuple<float, float, float, float>> tints;
    engine::GameObject* first = nullptr;
    for (int draw = 0; draw < 16; ++draw) {
        engine::GameObject* tile = pool.spawn("Background/Quad", {0, 0, 20});
        ASSERT_NE(tile, nullptr) << ::testing::PrintToString(level.templates().last_errors());
        if (!first) first = tile;
        EXPECT_EQ(tile, first) << "the pool hands the one tile out again";
        const engine::SpriteRenderer& art = *tile->get_component<engine::SpriteRenderer>();
        const BackgroundQuad& look = *tile->get_component<BackgroundQuad>();
        EXPECT_EQ(tile->layer(), engine::kBackgroundLayer);
        EXPECT_TRUE(std::any_of(look.sprites.begin(), look.sprites.end(),
                                [&](const engine::SpriteRef& sprite) { return sprite.name() == art.sprite(); }));
        EXPECT_NE(std::find(look.tints.begin(), look.tints.end(), art.colour()), look.tints.end());
        EXPECT_EQ(art.size().x, art.size().y) << "round shapes in a square";
        EXPECT_GE(art.size().x, 4 * look.min_scale - 1e-4f);
        EXPECT_LE(art.size().x, 4 * look.max_scale + 1e-4f);
        sprites.insert(art.sprite());
        widths.insert(art.size().x);
        tints.insert({art.colour().r, art.colour().g, art.colour().b, art.colour().a});
        pool.recycle(*tile);
    }
    EXPECT_GE(sprites.size(), 2u);
    EXPECT_GE(widths.size(), 8u);
    EXPECT_GE(tints.size(), 2u);
}

// ---- Thrown bodies ---------------------------------------------------------------------------

struct Throw {
    const char* level;
    float bar;  // the force bar, 0 empty .. 1 full
    std::uint32_t seed;
};

class Throws : public ::testing::TestWithParam<Throw> {};

float fastest_part(const StickMan& stick) {
    float fastest = 0;
    for (const auto& [name, part] : stick._AllStickPart)
        if (part && part->_rigi) fastest = std::max(fastest, part->_rigi->velocity().length());
    return fastest;
}

TEST_P(Throws, ComeToRestInsideTheLevelWithinTwentySeconds) {
    const Throw& c = GetParam();
    LevelWorld level(c.seed);
    ASSERT_NE(level.load(c.level), nullptr);
    StickMan* stick = level.spawn_stickman();
    ASSERT_NE(stick, nullptr);
    stick->SetPose(std::string(kStandPose));
    level.run_for(0.3);
    stick->_AddArowForce(c.bar);
    float min_x = 0, max_x = 0, min_y = 0, max_y = 0, rest_since = -1, landed_x = 0;
    bool took_off = false, landed = false;
    while (level.world.time().time() < 20.3) {
        level.run_for(LevelWorld::kStep);
        took_off = took_off || !stick->_IsGround;
        if (took_off && !landed && stick->_IsGround) {
            landed = true;
            landed_x = stick->part("spine1")->transform().position().x;
        }
        for (const auto& [name, part] : stick->_AllStickPart) {
            const engine::Vec3 at = part->transform().position();
            min_x = std::min(min_x, at.x), max_x = std::max(max_x, at.x);
            min_y = std::min(min_y, at.y), max_y = std::max(max_y, at.y);
        }
        const bool still = fastest_part(*stick) < 0.5f;
        if (!still) rest_since = -1;
        else if (rest_since < 0) rest_since = static_cast<float>(level.world.time().time());
    }
    const engine::Vec3 hips = stick->part("spine1")->transform().position();
    std::printf("[level] %s, bar %.1f, seed %u: lands at x %.1f, hips rest at (%.1f, %.1f) from %.1f s; reached x %.1f..%.1f, "
                "y %.1f..%.1f\n",
                c.level, c.bar, c.seed, landed_x, hips.x, hips.y, rest_since, min_x, max_x, min_y, max_y);
    EXPECT_GE(rest_since, 0) << "still moving at 20 s: " << fastest_part(*stick) << " m/s";
    EXPECT_GE(min_x, kMinX);
    EXPECT_LE(max_x, kMaxX);
    EXPECT_GE(min_y, kMinY);
    EXPECT_LE(max_y, kMaxY);
}

std::vector<Throw> throws() {
    std::vector<Throw> all;
    for (const char* level : kLevels)
        for (std::uint32_t seed : {1u, 2u})
            for (float bar : {0.0f, 0.5f, 1.0f}) all.push_back({level, bar, seed});
    return all;
}

INSTANTIATE_TEST_SUITE_P(Levels, Throws, ::testing::ValuesIn(throws()), [](const auto& info) {
    const char* bar = info.param.bar > 0.75f ? "_FullBar" : info.param.bar > 0.25f ? "_HalfBar" : "_EmptyBar";
    return std::string(info.param.level) + bar + "_Seed" + std::to_string(info.param.seed);
});

}  // namespace
}  // namespace game
