// The engine's rooms registered together: nothing missing, no name taken twice, and one
// template mixing their components.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "app/register_components.hpp"
#include "engine/assets/component_registry.hpp"
#include "engine/assets/resources.hpp"
#include "engine/assets/template_library.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/ui/ui_label.hpp"
#include "tests/support/log_capture.hpp"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// Two checks are needed because the mistakes surface in different places: problems() lists fields
// whose struct or enum type has no registration, while a name taken twice is refused on the spot
// and leaves a log line.
TEST(EngineComponents, EveryEnumAndStructIsRegisteredAndNoNameIsTakenTwice) {
    engine::ComponentRegistry registry;
    // Has to exist before the register calls, since refusals are logged while they run.
    tw_test_support::LogCapture log;
    engine::register_engine_components(registry);
    game::register_game_components(registry);
    EXPECT_THAT(registry.problems(), ElementsAre());
    EXPECT_THAT(log.text(), Not(HasSubstr("component registry")));  // refusals are logged as that
}

// Looks names up as a template's "type" spells them, so renaming or dropping a registration fails
// here even when the registry is consistent in itself.
TEST(EngineComponents, EveryComponentTemplatesMayNameIsThere) {
    engine::ComponentRegistry registry;
    engine::register_engine_components(registry);
    game::register_game_components(registry);
    const char* names[] = {
        "Rigidbody", "BoxCollider", "CircleCollider", "SphereCollider", "CapsuleCollider", "PolygonCollider",
        "EdgeCollider", "HingeJoint", "FixedJoint", "AudioSource", "UiCanvas", "Widget", "UiLabel", "UiSprite",
        "UiPicture", "UiGrid", "UiScrollView", "UiCenterOnChild", "UiClipPanel", "UiButton", "UiMessageButton",
        "TweenPosition", "TweenScale", "TweenAlpha", "TweenColor", "TweenRotation", "SpriteRenderer", "ShapeRenderer",
        "TextRenderer", "Camera", "ParticleSystem", "Animator",
        // the game's own rooms
        "Func", "ParticlesManager", "ParticleElement", "RandomAudio", "EffectCoin", "AutoTweenEnable", "Ground",
        "StickMan", "StickManPart", "GroundCheck", "DontGoThroughThings",
    };
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const engine::TypeInfo* type = registry.find(name);
        // Ends the test at the first missing name, because the next line reads through the
        // pointer; the trace says which name it was.
        ASSERT_NE(type, nullptr);
        // Plain structs are found by name too, but a template refuses them as components, so being
        // present is not enough.
        EXPECT_TRUE(type->is_component());
    }
}

// Parses one text whose components come from physics, audio and UI, then builds it, which shows
// that one registry serves them together. The game's components are left out because the text
// names none.
TEST(EngineComponents, OneTemplateMixesTheRooms) {
    engine::ComponentRegistry registry;
    engine::register_engine_components(registry);
    engine::Resources resources{engine::Resources::built_in_root()};
    engine::TemplateLibrary library{resources, registry};
    engine::World world;
    auto crate = library.parse_template("Props/TestCrate", R"({
        "name": "Crate",
        "components": [
            {"type": "Rigidbody", "fields": {"mass": 4}},
            {"type": "BoxCollider", "fields": {"size": [0.5, 0.5]}},
            {"type": "AudioSource", "fields": {"volume": 0.25}}
        ],
        "children": [{"name": "Tag", "components": [{"type": "UiLabel", "fields": {"text": "FRAGILE"}}]}]
    })");
    ASSERT_NE(crate, nullptr) << ::testing::PrintToString(library.last_errors());
    engine::GameObject* made = crate->instantiate(world);
    ASSERT_NE(made, nullptr);
    EXPECT_FLOAT_EQ(made->get_component<engine::Rigidbody>()->mass, 4);
    // The file writes two numbers for this Vec3, and z has to come out as 1, not 0. 0.5 is exact
    // in a float, so plain equality works.
    EXPECT_EQ(made->get_component<engine::BoxCollider>()->size, engine::Vec3(0.5f, 0.5f, 1));
    EXPECT_FLOAT_EQ(made->get_component<engine::AudioSource>()->volume(), 0.25f);
    EXPECT_EQ(made->find("Tag")->get_component<engine::UiLabel>()->text(), "FRAGILE");
}

}  // namespace
