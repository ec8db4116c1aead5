// Every field type read from a file into a built copy, and the registry's own rules.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/assets/template.hpp"
#include "engine/core/world.hpp"
#include "log_capture.hpp"
#include "test_components.hpp"

namespace engine {
namespace {

using assets_test::Assets;
using assets_test::DamageRow;
using assets_test::Kitchen;
using assets_test::LogCapture;
using assets_test::SawMode;
using assets_test::SharpBlade;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Builds Props/Kitchen afresh for each test. The two Kitchen components sit on the root object:
// the first has its fields filled in, the second uses other spellings and leaves fields out. The
// pointers belong to the world's copy, so they are good only while that copy lives.
struct Fields : ::testing::Test {
    Assets assets;
    World world;
    GameObject* copy = nullptr;
    Kitchen* first = nullptr;
    Kitchen* second = nullptr;

    void SetUp() override {
        copy = assets.library.instantiate("Props/Kitchen", world);
        // A fatal failure in SetUp keeps the test body from running, so the tests may use the
        // pointers without checking them again.
        ASSERT_NE(copy, nullptr) << ::testing::PrintToString(assets.library.last_errors());
        std::vector<Kitchen*> kitchens = copy->get_components<Kitchen>();
        ASSERT_EQ(kitchens.size(), 2u);
        // The tests rely on get_components returning the two in a fixed order, the fully filled
        // one first.
        first = kitchens[0];
        second = kitchens[1];
    }
};

TEST_F(Fields, PlainValuesArriveAsWritten) {
    EXPECT_TRUE(first->flag);
    EXPECT_EQ(first->count, -42);
    EXPECT_FLOAT_EQ(first->speed, 2.5f);
    EXPECT_DOUBLE_EQ(first->precise, 0.1);  // a double keeps its precision
    EXPECT_EQ(first->label, "hello \"chef\"");
    EXPECT_EQ(first->offset, Vec2(1.5f, -2));
    EXPECT_EQ(first->anchor, Vec3(1, 2, 3));
    EXPECT_FLOAT_EQ(first->tint.r, 1);
    // An 8-bit channel scaled to the 0 to 1 range: 128 / 255 is about 0.502, not 0.5.
    EXPECT_FLOAT_EQ(first->tint.g, 128 / 255.0f);
    EXPECT_FLOAT_EQ(first->tint.b, 0);
    EXPECT_FLOAT_EQ(first->tint.a, 128 / 255.0f);
    EXPECT_EQ(first->mode, SawMode::Swing);
}

TEST_F(Fields, OtherSpellingsOfTheSameTypes) {
    EXPECT_EQ(second->tint, (Color{0.5f, 0.25f, 1, 1}));  // [r, g, b] is opaque
    EXPECT_EQ(second->mode, SawMode::Still);              // an enum by number
    EXPECT_EQ(second->anchor, Vec3(4, 5, 0));             // [x, y] for a Vec3
    EXPECT_EQ(second->count, 3);                          // 3.0 is whole
    EXPECT_FALSE(second->enabled());
    // Fields the file leaves out keep their defaults.
    EXPECT_EQ(second->label, "unset");
    EXPECT_TRUE(second->counts.empty());
    EXPECT_TRUE(second->spawn.empty());
    EXPECT_TRUE(second->sprite.empty());
}

// Elements go through the same reading as single values, so lists of vectors, enums and structs
// work, and a struct may hold a list and a reference of its own.
TEST_F(Fields, ListsAndNestedStructs) {
    EXPECT_THAT(first->counts, ElementsAre(1, 2, 3));
    EXPECT_THAT(first->path, ElementsAre(Vec2(0, 0), Vec2(1, 1)));
    EXPECT_THAT(first->modes, ElementsAre(SawMode::Still, SawMode::Spin));
    EXPECT_THAT(first->names, ElementsAre("a", "b"));
    EXPECT_FLOAT_EQ(first->row.speed, 3);
    EXPECT_EQ(first->row.damage, 4);
    EXPECT_THAT(first->row.tags, ElementsAre("hot"));
    // A path inside a nested struct still starts at the root of the copy, not at the struct or the
    // object holding it.
    EXPECT_EQ(first->row.marker.get(), copy->find("Body"));
    ASSERT_EQ(first->rows.size(), 2u);
    EXPECT_FLOAT_EQ(first->rows[0].speed, 1);
    EXPECT_EQ(first->rows[0].damage, 0);  // a row's missing fields are the struct's defaults
    EXPECT_EQ(first->rows[0].marker, nullptr);
    EXPECT_EQ(first->rows[1].damage, 9);
    // References in list rows are resolved as well, here two levels down the tree.
    EXPECT_EQ(first->rows[1].marker.get(), copy->find("Body/Head"));
}

TEST_F(Fields, ReferencesInsideTheFile) {
    GameObject* body = copy->find("Body");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(first->head.get(), copy->find("Body/Head"));
    // Ref<Blade> takes the SharpBlade there: a derived type is a Blade.
    ASSERT_NE(first->blade.get(), nullptr);
    EXPECT_EQ(first->blade.get(), copy->find("Body/Blade")->get_component<SharpBlade>());
    EXPECT_FLOAT_EQ(first->blade->_Damage, 25);
    EXPECT_EQ(first->any.get(), first);  // "." is the root; its first component
    // The third entry is an empty reference that keeps its place, so a list with a "none" in it
    // has the same length and indexes as in the file.
    EXPECT_THAT(first->targets, ElementsAre(Ref<GameObject>(copy), Ref<GameObject>(body), Ref<GameObject>(),
                                            Ref<GameObject>(copy->find("Body/Head"))));
    // References reach into inactive parts of the tree too.
    EXPECT_FALSE(body->active_self());
}

// Sprites and clips are held by name, a template reference by its path, from which get() and
// instantiate() reach the template.
TEST_F(Fields, NamedAssetsAndTemplateReferences) {
    EXPECT_EQ(first->sprite.name(), "saw_blade");
    EXPECT_EQ(first->clip.name(), "clank");
    EXPECT_EQ(first->spawn.path(), "Props/Bomb");
    std::shared_ptr<const Template> bomb = first->spawn.get();
    ASSERT_NE(bomb, nullptr);
    // Compares pointers, not contents: the reference and a direct load must share one Template.
    EXPECT_EQ(bomb, assets.library.load("Props/Bomb"));  // through the library's cache
    // The new object goes into the same world as the kitchen, as a separate copy that remembers
    // the path it was built from.
    GameObject* made = first->spawn.instantiate(world);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->template_path(), "Props/Bomb");
}

// Checks what belongs to the object itself rather than to its components: name, layer, transform
// and the path of the template.
TEST_F(Fields, ObjectPlacementLayerAndActiveFlags) {
    EXPECT_EQ(copy->name(), "Kitchen");
    EXPECT_EQ(copy->layer(), 3);
    EXPECT_EQ(copy->transform().local_position(), Vec3(1, 2, 0));
    EXPECT_FLOAT_EQ(copy->transform().local_rotation(), 15);
    EXPECT_EQ(copy->transform().local_scale(), Vec3(2, 3, 1));  // [x, y] scale keeps z at 1
    EXPECT_EQ(copy->find("Body")->transform().local_position(), Vec3(0, 1, -2));
    EXPECT_EQ(copy->template_path(), "Props/Kitchen");
}

TEST_F(Fields, ReferencesReadAsNoneOnceTheirObjectIsGone) {
    world.destroy(*copy->find("Body/Head"));
    // One frame of 1/60 s runs before the check, so the test makes no promise about what a
    // reference reads between destroy() and the next tick.
    world.tick(1.0 / 60);
    EXPECT_EQ(first->head, nullptr);
    // Holds for a reference inside a list row just as for a direct field.
    EXPECT_EQ(first->rows[1].marker, nullptr);
}

// Adding a field whose type is still unknown is accepted; problems() finds the gap later. That
// leaves the order of registration free, as long as problems() is asked once everything is in.
TEST(Registry, ProblemsNameFieldsWhoseTypesAreNotRegistered) {
    struct Inner {
        int x = 0;
    };
    enum class Mood { Calm };
    struct Holder : Component {
        std::vector<Inner> inners;
        Mood mood = Mood::Calm;
    };
    ComponentRegistry registry;
    registry.add<Holder>("Holder").field("inners", &Holder::inners).field("mood", &Holder::mood);
    std::vector<std::string> problems = registry.problems();
    ASSERT_EQ(problems.size(), 2u);
    // Problems come in the order the fields were added, and each names the component and the
    // field.
    EXPECT_THAT(problems[0], HasSubstr("Holder.inners needs the struct"));
    EXPECT_THAT(problems[1], HasSubstr("Holder.mood needs the enum"));
    registry.add<Inner>("Inner").field("x", &Inner::x);
    registry.add_enum<Mood>("Mood", {{"Calm", Mood::Calm}});
    // The same registry is asked again after the two types were added, so the answer follows its
    // present state and old problems do not stick.
    EXPECT_TRUE(registry.problems().empty());
}

// The first registration wins in three clashes: a field added twice, a second type under a taken
// name, and a second name for a known type.
TEST(Registry, SecondRegistrationOfANameOrTypeOrFieldIsRefused) {
    ComponentRegistry registry;
    LogCapture log;
    // The repeated field() call still returns something to chain on, so a refusal does not break
    // the rest of a registration.
    registry.add<assets_test::Blade>("Blade").field("_Damage", &assets_test::Blade::_Damage)
        .field("_Damage", &assets_test::Blade::_Damage);
    registry.add<assets_test::Counter>("Blade");
    registry.add<assets_test::Blade>("Knife");
    // Still one field: the repeat was dropped, and Counter did not replace the entry.
    EXPECT_EQ(registry.find("Blade")->fields.size(), 1u);
    EXPECT_EQ(registry.find("Knife"), nullptr);
    EXPECT_EQ(registry.find("Blade")->type, std::type_index(typeid(assets_test::Blade)));
    const std::string text = log.text();
    EXPECT_THAT(text, HasSubstr("Blade already has a field \"_Damage\""));
    EXPECT_THAT(text, HasSubstr("the name \"Blade\" is already registered"));
    EXPECT_THAT(text, HasSubstr("is already registered as \"Blade\"; not also as \"Knife\""));
}

// _Damage is declared by Blade, but the file sets it on a SharpBlade; the value has to land in the
// base part of the derived object.
TEST(Registry, ComponentFieldsMayBelongToABaseClass) {
    Assets assets;
    World world;
    std::shared_ptr<const Template> sharp =
        assets.library.parse_template("Props/Sharp", R"({"name": "S", "components": [{"type": "SharpBlade", "fields": {"_Damage": 3}}]})");
    ASSERT_NE(sharp, nullptr);
    GameObject* made = sharp->instantiate(world);
    EXPECT_FLOAT_EQ(made->get_component<SharpBlade>()->_Damage, 3);
}

}  // namespace
}  // namespace engine
