// The ragdoll's components as templates name them.

#include <gtest/gtest.h>

#include "engine/assets/assets.hpp"
#include "engine/assets/template.hpp"
#include "engine/ui/register_ui_components.hpp"
#include "game/ragdoll/dont_go_through_things.hpp"
#include "game/ragdoll/register_ragdoll_components.hpp"
#include "game/ragdoll/sprite_tweens.hpp"
#include "ragdoll_fixture.hpp"

namespace game::testing {
namespace {

// Checks that the ragdoll's components can be created by name from template text and that their
// fields arrive with the right values. The constructor adds the UI and ragdoll types to the
// fixture's registry; one test then inspects the registry itself, and the other parses a small
// template, instantiates it and reads the components back.
class RegistrationTest : public RagdollTest {
public:
    // The base constructor has already run, so the registry was handed to Assets::install before
    // these types joined it. They still come ahead of the first template these tests parse.
    RegistrationTest() {
        engine::register_ui_components(registry);
        register_ragdoll_components(registry);
    }
};

TEST_F(RegistrationTest, EveryFieldTypeIsReadable) {
    EXPECT_TRUE(registry.problems().empty());
    for (const char* type : {"StickMan", "StickManPart", "GroundCheck", "DontGoThroughThings", "TweenSpriteColor",
                             "TweenSpriteAlpha"})
        EXPECT_NE(registry.find(type), nullptr) << type;
}

TEST_F(RegistrationTest, TemplateSetsTheBodysValues) {
    // Object references are paths from the template's root, not from the object that holds the
    // component: the head part names its own tween as "head", and the grip is "head/grip".
    const char* text = R"({
      "name": "Stick",
      "components": [{"type": "StickMan", "fields": {
          "ID": 4, "MinDmg": 12, "BreakDmg": 70, "_AnimType": "Defend", "_TearBloodPrefabs": "TearBlood",
          "_ColorTakeDmg": "#ff0000", "BonesToSlowmo": ["Head"], "_SoundOuchHit": ["ouch_2"],
          "_Holder": ["head/grip"], "_TargetFollowCam": "head", "BloodStrenght": 2.5, "_IsUseHolderFoot": true}}],
      "children": [{
          "name": "head", "layer": 9,
          "components": [
              {"type": "TweenSpriteColor", "enabled": false,
               "fields": {"from": [1, 0, 0], "to": [1, 1, 1], "duration": 0.3, "style": "Once"}},
              {"type": "StickManPart", "fields": {"DmgMultiplier": 1.5, "_desc": "Head", "_ListTweenColor": ["head"]}},
              {"type": "DontGoThroughThings", "fields": {"layerMask": 8, "skinWidth": 0.2}}],
          "children": [{"name": "grip"}]
      }]
    })";
    auto made = engine::Assets::of(world).templates().parse_template("Stick", text);
    ASSERT_NE(made, nullptr);
    engine::GameObject* copy = made->instantiate(world);
    ASSERT_NE(copy, nullptr);
    StickMan& stick = *copy->get_component<StickMan>();
    EXPECT_EQ(stick.ID, 4);
    EXPECT_EQ(stick.MinDmg, 12);
    EXPECT_EQ(stick.BreakDmg, 70);
    EXPECT_EQ(stick._AnimType, StickMan::Type::Defend);
    EXPECT_EQ(stick._TearBloodPrefabs.path(), "TearBlood");
    // Both colour forms leave alpha out, the hex string here and the three-number array in the
    // tween below, and both must come back with alpha 1.
    EXPECT_EQ(stick._ColorTakeDmg, (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(stick.BonesToSlowmo, std::vector<std::string>{"Head"});
    EXPECT_EQ(stick._SoundOuchHit.at(0).name(), "ouch_2");
    EXPECT_EQ(stick._Holder.at(0)->name(), "grip");
    EXPECT_EQ(stick._TargetFollowCam->name(), "head");
    EXPECT_EQ(stick.BloodStrenght, 2.5f);
    EXPECT_TRUE(stick._IsUseHolderFoot);
    StickManPart* head = stick.part("head");
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->DmgMultiplier, 1.5f);
    EXPECT_EQ(head->Desc(), "Head");
    EXPECT_EQ(head->_ListTweenColor.at(0)->from, (engine::Color{1, 0, 0, 1}));
    // The duration has to be kept in double precision: 0.3 stored as a float would be off by about
    // 1e-8 and fail this comparison.
    EXPECT_DOUBLE_EQ(head->_ListTweenColor.at(0)->duration(), 0.3);
    // The template has no _stickMan field, so this link must be made while the copy is
    // instantiated; no step has run by now.
    EXPECT_EQ(head->_stickMan.get(), &stick);
    EXPECT_EQ(copy->find("head")->get_component<DontGoThroughThings>()->layerMask, 8);
}

}  // namespace
}  // namespace game::testing
