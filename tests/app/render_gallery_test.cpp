// The gallery frame, drawn headless: everything shows, in many colours, and screenshots work.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/gallery/render_gallery.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/particle_system.hpp"
#include "tests/render/headless_scene.hpp"

namespace {

// Each test builds the gallery into the world of a headless scene, and scene.frame() then draws
// it. The checks read what the draw left behind: the returned image, the render system's counters
// for the last frame, the main camera or a PNG on disk. The gallery must be built before the
// frame, because the pixels and counters come from that draw. Sizes are chosen per test, so pixel
// thresholds hold only for the size beside them.
TEST(Gallery, DrawsEverySpriteShapeAndEmitterInOneFullFrame) {
    render_test::HeadlessScene scene(1280, 720);
    const app::RenderGallery gallery = app::build_render_gallery(*scene.world);
    // Fatal, because the next line reads the atlas through this pointer.
    ASSERT_NE(scene.render->atlas(), nullptr);
    EXPECT_EQ(gallery.sprites, scene.render->atlas()->size());
    EXPECT_GE(gallery.shapes, 5u);
    EXPECT_EQ(gallery.emitters, 3u);
    EXPECT_EQ(scene.render->main_camera(), gallery.main_camera);

    const engine::FrameImage frame = scene.frame();
    ASSERT_EQ(frame.width, 1280);
    EXPECT_GT(frame.distinct_colours(), 1000u);
    // The sky clears the frame; most of the frame is something drawn over it.
    EXPECT_GT(frame.count_different_from(0x4FA8E0), frame.rgba.size() / 4 / 2);
    // The buffer holds four bytes a pixel, so its size over 4 is the pixel count, 921600 at 1280
    // by 720. Equality means that not one pixel was left at kEmpty.
    EXPECT_EQ(frame.count_different_from(render_test::rgb(render_test::kEmpty)), frame.rgba.size() / 4);
    const auto& stats = scene.render->last_frame();
    EXPECT_EQ(stats.cameras, 3u);
    EXPECT_GT(stats.renderers_drawn, gallery.sprites);
    for (auto* particles : scene.world->find_objects_of_type<engine::ParticleSystem>())
        EXPECT_GT(particles->particle_count(), 20u);
}

TEST(Gallery, CapturesTheFrameToPngHeadless) {
    render_test::HeadlessScene scene(640, 360);
    app::build_render_gallery(*scene.world);
    scene.frame();
    const auto path = std::filesystem::temp_directory_path() / "tw_gallery_test" / "gallery.png";
    // A picture left by an earlier run would otherwise satisfy the size and signature checks
    // below.
    std::filesystem::remove(path);
    ASSERT_TRUE(engine::capture_png(path));
    std::ifstream in(path, std::ios::binary);
    char signature[8] = {};
    in.read(signature, 8);
    // A PNG file starts with the byte 0x89 and then the letters PNG, so the comparison skips one
    // byte. The array starts zeroed, so a short read fails here.
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
    EXPECT_GT(std::filesystem::file_size(path), 20000u);

    // Asked for at the next present (the windowed way), it is written then.
    const auto later = path.parent_path() / "next.png";
    std::filesystem::remove(later);
    scene.display->request_capture(later);
    // The request alone writes nothing; the file appears during the next frame.
    EXPECT_FALSE(std::filesystem::exists(later));
    scene.frame();
    EXPECT_TRUE(std::filesystem::exists(later));
    std::filesystem::remove_all(path.parent_path());
}

TEST(Gallery, AResizedFrameKeepsWhatTheMainCameraSeesVertically) {
    render_test::HeadlessScene scene(640, 360);
    const app::RenderGallery gallery = app::build_render_gallery(*scene.world);
    scene.frame();
    const float before = gallery.main_camera->visible_extent(0, scene.render->frame_size()).y;
    // The shape goes from 16:9 to square, so the width seen has to change for the height seen to
    // stay.
    scene.display->resize(400, 400);
    const engine::FrameImage frame = scene.frame();
    EXPECT_EQ(frame.width, 400);
    EXPECT_EQ(frame.height, 400);
    EXPECT_FLOAT_EQ(gallery.main_camera->visible_extent(0, scene.render->frame_size()).y, before);
    EXPECT_GT(frame.distinct_colours(), 200u);
}

}  // namespace
