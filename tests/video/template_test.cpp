// The video components read from a template: every value, and the panel's root answering for
// the world's promotion video while its frame is still hidden.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/component_registry.hpp"
#include "engine/assets/resources.hpp"
#include "engine/assets/template_library.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/register_ui_components.hpp"
#include "engine/video/promo_video.hpp"
#include "engine/video/register_video_components.hpp"

namespace engine {
namespace {

TEST(VideoTemplate, ThePanelReadsEveryValueAndAnswersForThePromotionVideo) {
    ComponentRegistry registry;
    register_ui_components(registry);
    register_video_components(registry);
    // Checked before anything is loaded, so a registration problem shows up here and not as a
    // puzzling template error later.
    EXPECT_THAT(registry.problems(), ::testing::ElementsAre());
    Resources resources{std::string(TW_TEST_ASSETS_DIR) + "/video"};
    TemplateLibrary library{resources, registry};
    World world{3};
    GameObject* panel = library.instantiate("Panels/Promo", world);
    // A template that can't be built gives null; the library's own errors are printed to tell why.
    ASSERT_NE(panel, nullptr) << ::testing::PrintToString(library.last_errors());

    GameObject* frame = panel->find("VideoShow");
    ASSERT_NE(frame, nullptr);
    // `find` returns the frame although it is inactive, and its component can be read in that
    // state.
    EXPECT_FALSE(frame->active_self());
    const VideoPlayer* video = frame->get_component<VideoPlayer>();
    ASSERT_NE(video, nullptr);
    // The expected values mirror the test's template asset, so the two must be changed together.
    EXPECT_EQ(video->size(), (Vec2{480, 270}));
    EXPECT_EQ(video->pivot(), (Vec2{0, 1}));
    EXPECT_EQ(video->anchor().horizontal, HAnchor::Left);
    EXPECT_EQ(video->anchor().vertical, VAnchor::Top);
    EXPECT_EQ(video->depth(), 4);
    EXPECT_FLOAT_EQ(video->alpha(), 0.5f);
    EXPECT_EQ(video->color(), (Color{1, 128 / 255.0f, 0, 1}));
    EXPECT_EQ(video->bar_color(), (Color{0, 0, 0, 0}));
    EXPECT_DOUBLE_EQ(video->stall_seconds(), 4);
    EXPECT_EQ(video->state(), VideoState::Idle);

    // Looked up through the world, not through `panel`, as a caller that doesn't know the panel
    // would do.
    PromoVideoPlayer* promo = world.instance<PromoVideoPlayer>();
    ASSERT_NE(promo, nullptr);
    // The address is refused within the call, so the state can be checked at once, with no tick
    // and no real video.
    EXPECT_FALSE(promo->play("ftp://example.com/promo.mp4"));
    EXPECT_EQ(video->state(), VideoState::Failed) << "the hidden frame is the one it drives";
}

}  // namespace
}  // namespace engine
