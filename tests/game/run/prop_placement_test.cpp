// Prop placement before a launch, in the shipped game scene, played through the run screen and
// taps on the map's slots as the player makes them.

#include <gtest/gtest.h>

#include <string>

#include "engine/assets/template_library.hpp"
#include "engine/assets/template_ref.hpp"
#include "engine/core/game_object.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/click_area.hpp"
#include "engine/ui/ui_canvas.hpp"
#include "engine/ui/ui_driver.hpp"
#include "engine/ui/ui_sprite.hpp"
#include "game/level/map.hpp"
#include "game/level/prop.hpp"
#include "game/run/camera_fl.hpp"
#include "game/run/game_play_ctl.hpp"
#include "tests/game/run/run_fixture.hpp"

namespace game {
namespace {

using testing::RunFixture;

constexpr const char* kPropButton = "Canvas/Hud/Left/BtnProp/Button";
constexpr const char* kDoneButton = "Canvas/Hud/PropPlacement/BtnDone";

// Opens the first map and offers what the placement tests read and tap. The fixture has to stay
// declared before the driver, which is built from the fixture's world.
struct Placing {
    RunFixture f;
    engine::UiDriver ui{f.world, *f.world.system<engine::UiInput>()};

    Placing() {
        f.open(1);
        f.frames(30);  // the camera settles on the standing stickman
    }
    float ortho() { return f.run()._CameraFl->OrthoSize(); }
    float far_fov() { return f.run()._1->field_of_view(); }
    float near_fov() { return f.run()._2->field_of_view(); }
    PropHolder& slot(std::size_t index) { return *f.run()._PropHolder.at(index); }
    // Walks from the object up to its root and puts each parent's name in front, giving a path
    // such as "Root/Map/Slot". The driver taps by path, and slots belong to whichever map is
    // loaded, so their paths are built here instead of being written out.
    static std::string path_of(const engine::GameObject& object) {
        std::string path = object.name();
        for (const engine::GameObject* up = object.parent(); up; up = up->parent()) path = up->name() + "/" + path;
        return path;
    }
    // A panel on the run screen that the prop panel's operations can show and hide.
    engine::GameObject& test_panel(const std::string& name) {
        engine::GameObject& panel = f.world.create(name, f.object("Canvas"));
        panel.add_component<engine::UiSprite>().set_size({300, 200});
        // Starts hidden, so that finding it active later proves the run opened it.
        panel.set_active(false);
        return panel;
    }
    engine::TemplateRef template_at(const std::string& path) {
        return engine::TemplateRef(path, engine::Assets::of(f.world).templates());
    }
};

TEST(RunPropPlacement, ThePropViewShowsTheSlotsAndDoneZoomsBackOverOneSecond) {
    Placing p;
    // Read before the tap, because opening the prop view changes both values.
    const float old_ortho = p.ortho(), old_fov = p.far_fov();
    const Map& map = *p.f.run().MapCurrent;
    p.ui.tap(kPropButton);
    EXPECT_TRUE(p.f.run().placing_props());
    EXPECT_FALSE(p.f.shown("Canvas/Hud/Launch"));
    EXPECT_FALSE(p.f.shown("Canvas/Hud/Left"));
    EXPECT_TRUE(p.f.shown("Canvas/Hud/PropPlacement"));
    for (const auto& slot : p.f.run()._PropHolder) EXPECT_TRUE(slot->game_object().active_in_hierarchy());

    // Long enough for the zoom in to finish: the size is then compared with the map's own value
    // and no longer in passing.
    p.f.seconds(0.8);
    EXPECT_FLOAT_EQ(p.ortho(), map._CameraPropOrthoSize);
    const engine::Vec3 eye = p.f.run()._CameraFl->transform().position();
    EXPECT_NEAR(eye.x, map._CameraPropPosi.x, 0.01f);
    EXPECT_NEAR(eye.y, map._CameraPropPosi.y, 0.01f);
    const float prop_fov = p.far_fov();
    EXPECT_GE(prop_fov, 15);
    EXPECT_LE(prop_fov, 40);
    EXPECT_FLOAT_EQ(p.near_fov(), prop_fov);
    // The run keeps the values from before the zoom, as these are what Done has to return to.
    EXPECT_FLOAT_EQ(p.f.run()._CameraPropOrthoSizeOld, old_ortho);
    EXPECT_FLOAT_EQ(p.f.run()._CamFiedOfViewOld, old_fov);

    p.ui.tap(kDoneButton);
    EXPECT_FALSE(p.f.run().placing_props());
    EXPECT_TRUE(p.f.shown("Canvas/Hud/Launch"));
    EXPECT_TRUE(p.f.shown("Canvas/Hud/Left"));
    EXPECT_FALSE(p.f.shown("Canvas/Hud/PropPlacement"));
    for (const auto& slot : p.f.run()._PropHolder) EXPECT_FALSE(slot->game_object().active_in_hierarchy());
    // For placing, the size grows while the field of view narrows, so on the way back the two run
    // in opposite directions. Halfway, both must be more than 1 away from either end, which rules
    // out a jump as well as a zoom that never started.
    p.f.seconds(0.5);
    EXPECT_GT(p.far_fov(), prop_fov + 1) << "halfway back";
    EXPECT_LT(p.far_fov(), old_fov - 1);
    EXPECT_LT(p.ortho(), map._CameraPropOrthoSize - 1);
    EXPECT_GT(p.ortho(), old_ortho + 1);
    // 1.05 s after Done, just past the one second the way back takes. The field of view must be
    // restored exactly, the size to within 0.05.
    p.f.seconds(0.55);
    EXPECT_FLOAT_EQ(p.far_fov(), old_fov);
    EXPECT_FLOAT_EQ(p.near_fov(), old_fov);
    EXPECT_NEAR(p.ortho(), old_ortho, 0.05f);
}

TEST(RunPropPlacement, ATappedSlotOpensThePanelAndItsPropComesBackAtEveryReset) {
    Placing p;
    engine::GameObject& panel = p.test_panel("PropPanel");
    // Has to be set before a slot is tapped, since this reference is the panel the run opens.
    p.f.run()._PnlProp = &panel;
    p.ui.tap(kPropButton);
    p.f.seconds(0.8);
    // The second slot, not the first, so that a run which always filled the first one would be
    // caught.
    PropHolder& second = p.slot(1);
    p.ui.tap(Placing::path_of(second.game_object()));
    EXPECT_TRUE(panel.active_self());
    EXPECT_EQ(p.f.run()._PropCurrent.get(), &second);

    // Stands in for a choice made in the panel. The prop goes into the slot tapped last, and the
    // panel closes.
    p.f.run()._CrePop(p.template_at("Props/Bomb"));
    EXPECT_FALSE(panel.active_self());
    ASSERT_TRUE(second._PropCurrent);
    EXPECT_FALSE(p.slot(0)._PropCurrent) << "only the tapped slot";
    const engine::Vec3 at = second.transform().position();
    // The reference turns false once its prop is gone, which is how the last check tells a fresh
    // copy from the old prop moved back.
    engine::Ref<Prop> first_copy = second._PropCurrent;
    EXPECT_NEAR(first_copy->transform().position().x, at.x, 0.01f);

    p.ui.tap(kDoneButton);
    // Two resets in a row: the slot has to remember its choice beyond the first one.
    for (int attempt = 0; attempt < 2; ++attempt) {
        p.f.run().ResetGame(false);  // the next try, as the replay does
        p.f.frames(1);
        ASSERT_TRUE(second._PropCurrent);
        EXPECT_NEAR(second._PropCurrent->transform().position().x, at.x, 0.01f);
        EXPECT_NEAR(second._PropCurrent->transform().position().y, at.y, 0.1f);
    }
    EXPECT_FALSE(first_copy) << "a reset puts a fresh copy in the slot";
}

// Every shipped map frames its slots so that each one's whole tap box is on screen and clear of
// the run screen's panels and buttons: a tap on it opens the panel for that slot.
TEST(RunPropPlacement, EveryMapsSlotsCanBeTappedInItsPropView) {
    Placing p;
    engine::GameObject& panel = p.test_panel("PropPanel");
    panel.transform().set_local_position({0, 2000, 0});  // shown off screen, out of the taps' way
    p.f.run()._PnlProp = &panel;
    for (const engine::Json& record : p.f.saved().MapData) {
        const int id = ContentCatalogue::int_field(record, "ID");
        SCOPED_TRACE(p.f.saved().level_template(id));
        // Loads another map, so _PropHolder now lists that map's slots and must be read again
        // after this call.
        p.f.open(id);
        p.ui.tap(kPropButton);
        p.f.seconds(0.8);
        for (const engine::Ref<PropHolder>& slot : p.f.run()._PropHolder) {
            SCOPED_TRACE(slot->game_object().name());
            const engine::ClickArea& box = *slot->game_object().get_component<engine::ClickArea>();
            // Steps of half the size to either side of the centre give the four corners: a box 2
            // wide centred on x = 5 has them at 4 and 6.
            for (float dx : {-0.5f, 0.5f})
                for (float dy : {-0.5f, 0.5f}) {
                    const engine::Vec3 corner = box.world_centre() + engine::Vec3{dx * box.size.x, dy * box.size.y, 0};
                    // Turns the corner's place in the world into a place on the interface's
                    // virtual frame, where it can be held against the screen's edges and its
                    // widgets.
                    const engine::Vec2 at = p.f.run()._CameraFl->game_object().get_component<engine::Camera>()->world_to_frame(
                        corner, engine::UiCanvas::kVirtualSize);
                    EXPECT_GE(at.x, 20);
                    EXPECT_LE(at.x, engine::UiCanvas::kVirtualSize.x - 20);
                    // A widget at this point would take the tap before the slot could get it.
                    EXPECT_FALSE(p.f.world.system<engine::UiInput>()->hit_test(at).widget) << "under the run screen";
                }
            // Hidden again before each tap, as a panel left open by the slot before would make the
            // next check pass by itself.
            panel.set_active(false);
            p.ui.tap(Placing::path_of(slot->game_object()));
            EXPECT_TRUE(panel.active_self());
            EXPECT_EQ(p.f.run()._PropCurrent.get(), slot.get());
        }
        panel.set_active(false);
        p.ui.tap(kDoneButton);
    }
}

TEST(RunPropPlacement, ATapOnASlotThroughTheInterfaceIsIgnored) {
    Placing p;
    engine::GameObject& panel = p.test_panel("PropPanel");
    p.f.run()._PnlProp = &panel;
    p.ui.tap(kPropButton);
    p.f.seconds(0.8);
    // A popup over the whole screen, as a shop panel or a notice would be.
    engine::GameObject& cover = p.f.world.create("Cover", p.f.object("Canvas"));
    // Stretched on both axes, so it lies over every slot wherever the camera shows it.
    cover.add_component<engine::UiSprite>().set_anchor(engine::HAnchor::Stretch, engine::VAnchor::Stretch);
    PropHolder& first = p.slot(0);
    p.ui.tap(Placing::path_of(first.game_object()));
    EXPECT_FALSE(panel.active_self());
    EXPECT_FALSE(p.f.run()._PropCurrent);

    // The driver's tap has already been stopped by the cover. This call skips that route, so
    // GetPosiSetProp has to look for itself at what lies under the pointer.
    p.f.run().GetPosiSetProp(first);  // the slot's own call, with the pointer over the cover
    EXPECT_FALSE(panel.active_self());
    // The pointer has not moved since the tap. Only the cover is gone, so the same call now goes
    // through.
    cover.set_active(false);
    p.f.run().GetPosiSetProp(first);
    EXPECT_TRUE(panel.active_self());
    EXPECT_EQ(p.f.run()._PropCurrent.get(), &first);
}

TEST(RunPropPlacement, AMapWithoutSlotsHidesThePropButton) {
    Placing p;
    EXPECT_TRUE(p.f.shown("Canvas/Hud/Left/BtnProp"));
    engine::TemplateLibrary& templates = engine::Assets::of(p.f.world).templates();
    // Makes a template in place that holds nothing but a Map component, and so has no slots for
    // the run to find.
    ASSERT_TRUE(templates.parse_template("Level/Bare", R"({"name": "Bare", "components": [{"type": "Map"}]})"));
    p.f.run()._CreMap(p.template_at("Level/Bare"), 1, false);
    p.f.frames(1);
    EXPECT_TRUE(p.f.run()._PropHolder.empty());
    EXPECT_TRUE(p.f.shown("Canvas/Hud/Left"));
    // Only the prop button goes. Its neighbours in the same column must stay usable.
    EXPECT_TRUE(p.f.shown("Canvas/Hud/Left/BtnVehicle"));
    EXPECT_FALSE(p.f.shown("Canvas/Hud/Left/BtnProp"));
    // The driver refuses to tap what the player could not reach, so a hidden button ends in this
    // exception.
    EXPECT_THROW(p.ui.tap(kPropButton), engine::UiDriverError);

    p.f.open(2);
    EXPECT_TRUE(p.f.shown("Canvas/Hud/Left/BtnProp")) << "the next map with slots shows it again";
}

TEST(RunPropPlacement, LeavingTheRunWhilePlacingPutsTheCamerasBackAtOnce) {
    Placing p;
    const float old_fov = p.far_fov(), old_ortho = p.ortho();
    p.ui.tap(kPropButton);
    p.f.seconds(0.4);  // mid-zoom
    // Starts the game over while the zoom is still running, so the run has to end the placement
    // and put the old view back in the same call.
    p.f.run().StartGame();
    EXPECT_FALSE(p.f.run().placing_props());
    EXPECT_FLOAT_EQ(p.far_fov(), old_fov);
    EXPECT_FLOAT_EQ(p.near_fov(), old_fov);
    EXPECT_FALSE(p.f.shown("Canvas/Hud/PropPlacement"));
    for (const auto& slot : p.f.run()._PropHolder) EXPECT_FALSE(slot->game_object().active_in_hierarchy());
    // Looks a second time later on: a zoom still running in the background would by now have
    // pulled the field of view away again.
    p.f.seconds(0.5);
    EXPECT_FLOAT_EQ(p.far_fov(), old_fov) << "the zoom does not go on";
    EXPECT_NEAR(p.ortho(), old_ortho, 0.05f);
}

TEST(RunPropPlacement, TheVehicleAndStickmanButtonsToggleTheirPanels) {
    struct Case {
        const char* button;
        // A pointer to a member, which lets one loop cover both panels: each case names the
        // GamePlayCTL reference its button works on.
        engine::Ref<engine::GameObject> GamePlayCTL::*panel;
    };
    for (const Case& c : {Case{"Canvas/Hud/Left/BtnVehicle", &GamePlayCTL::_PnlVehicle},
                          Case{"Canvas/Hud/Left/BtnStickman", &GamePlayCTL::_PnlStickShop}}) {
        SCOPED_TRACE(c.button);
        Placing p;
        engine::GameObject& panel = p.test_panel("Shop");
        // Puts the test panel into the reference the case names. Each case has its own Placing, so
        // nothing carries over from one button to the next.
        p.f.run().*c.panel = &panel;
        p.ui.tap(c.button);
        EXPECT_TRUE(panel.active_self());
        panel.set_active(false);  // closed by the panel's own button
        // The panel was closed behind the button's back, so this tap must open it. The toggle has
        // to go by whether the panel is showing now; a remembered open or closed state would be
        // out of step here.
        p.ui.tap(c.button);
        EXPECT_TRUE(panel.active_self());
        p.ui.tap(c.button);
        EXPECT_FALSE(panel.active_self());
    }
}

}  // namespace
}  // namespace game
