// Pictures loaded from files while the game runs (downloads): checked before use, drawn and sized
// by name like atlas art, replaced in place, and never over the game's own art.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/platform/picture_bytes.hpp"
#include "engine/ui/ui_picture.hpp"
#include "tests/support/picture_files.hpp"
#include "tests/support/temp_folder.hpp"
#include "ui_scene.hpp"

namespace {

using engine::Vec2;
using tw_test_support::png_of;

// Tests pictures in two stages: read_picture_info judges bytes in memory, then load_picture takes
// files from a temporary folder and registers them under a name with the render system. A
// UiPicture given that name shows the picture, and the tests count its pixels in the drawn frame.
// A refused file leaves the atlas as it was.
void write_file(const std::filesystem::path& path, const std::string& bytes) {
    // Binary mode matters: in text mode Windows would write each newline byte of a picture as two
    // bytes and spoil it.
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

TEST(PictureBytes, PngAndJpegAreReadWithTheirSize) {
    const auto png = engine::read_picture_info(png_of(30, 20, 0xff0000));
    ASSERT_TRUE(png);
    EXPECT_EQ(png->width, 30);
    EXPECT_EQ(png->height, 20);
    const auto jpeg = engine::read_picture_info(tw_test_support::small_jpeg());
    ASSERT_TRUE(jpeg);
    EXPECT_EQ(jpeg->width, 8);
    EXPECT_EQ(jpeg->height, 6);
}

TEST(PictureBytes, AnythingElseIsRefused) {
    const std::string png = png_of(16, 16, 0x00ff00);
    const std::string refused[] = {
        "",
        "<html><body>404 Not Found</body></html>",
        png.substr(0, png.size() / 2),  // cut off in the middle
        png.substr(0, 8),               // the signature alone
        "GIF89a\x01\x00\x01\x00\x00\x00\x00;",
        "BM" + std::string(60, '\0'),
        png_of(engine::kMostPicturePixels + 1, 1, 0),  // too wide, though whole
    };
    for (const std::string& bytes : refused) EXPECT_FALSE(engine::read_picture_info(bytes)) << bytes.size() << " bytes";
}

// A short file that claims an enormous picture is refused from its header, for either format.
TEST(PictureBytes, AHeaderClaimingAHugePictureIsRefusedBeforeDecoding) {
    std::string png = png_of(4, 4, 0xffffff);
    // In a PNG the width starts at byte 16, after the 8-byte signature and the length and name of
    // the IHDR chunk, with the height right behind it. Both are 4 bytes, high byte first. The
    // explicit length 8 keeps the string from ending at its first zero byte.
    png.replace(16, 8, std::string("\x00\x01\x00\x00\x00\x01\x00\x00", 8));  // 65536 × 65536
    EXPECT_FALSE(engine::read_picture_info(png));
    std::string jpeg = tw_test_support::small_jpeg();
    // FF C0 opens a JPEG's baseline frame header. Two marker bytes, two of length and one of
    // precision put the height at offset 5 and the width at 7, two bytes each.
    const std::size_t frame = jpeg.find("\xff\xc0");
    ASSERT_NE(frame, std::string::npos);
    jpeg.replace(frame + 5, 4, std::string("\xff\xf0\xff\xf0", 4));  // 65520 × 65520
    EXPECT_FALSE(engine::read_picture_info(jpeg));
    EXPECT_TRUE(engine::read_picture_info(png_of(engine::kMostPicturePixels, 1, 0)));
}

TEST(LoadedPictures, ADownloadIsDrawnAtItsSizeAndReplacedUnderItsName) {
    tw_test_support::TempFolder folder("pictures");
    write_file(folder / "red.png", png_of(30, 20, 0xff0000));
    write_file(folder / "green.jpg", tw_test_support::small_jpeg());
    render_test::UiScene scene;
    ASSERT_TRUE(scene.render->load_picture("download", folder / "red.png"));
    auto& picture = scene.add<engine::UiPicture>("Promo", {160, 90}, {4, 4});
    picture.set_texture("download");
    auto frame = scene.frame();
    EXPECT_EQ(picture.size(), Vec2(30, 20));
    const engine::Rect r = picture.layout().screen_rect;
    // The picture covers 30 × 20 = 600 pixels; asking for more than 500 leaves room at the edges.
    EXPECT_GT(render_test::count_colour(frame, r, 0xff0000), 500u);

    const std::size_t textures = scene.render->graphics().texture_count();
    ASSERT_TRUE(scene.render->load_picture("download", folder / "green.jpg"));
    EXPECT_EQ(scene.render->graphics().texture_count(), textures) << "the old picture's texture is let go";
    picture.set_texture("download");
    frame = scene.frame();
    EXPECT_EQ(picture.size(), Vec2(8, 6));
    // The whole frame is searched because the new picture covers only 8 × 6 = 48 pixels, and red
    // left over from the old one would lie outside it.
    EXPECT_EQ(render_test::count_colour(frame, render_test::whole_frame(frame), 0xff0000), 0u);
}

TEST(LoadedPictures, TheGamesArtAndUnreadableFilesAreRefused) {
    tw_test_support::TempFolder folder("pictures");
    write_file(folder / "red.png", png_of(8, 8, 0xff0000));
    write_file(folder / "page.png", "<html>not a picture</html>");
    render_test::UiScene scene;
    const Vec2 crate = scene.render->atlas()->find("crate")->native_size;
    // The file itself is a good picture, so only the name can be the reason to refuse it.
    EXPECT_FALSE(scene.render->load_picture("crate", folder / "red.png"));
    EXPECT_EQ(scene.render->atlas()->find("crate")->native_size, crate);
    // The content decides, not the .png in the file's name.
    EXPECT_FALSE(scene.render->load_picture("download", folder / "page.png"));
    EXPECT_FALSE(scene.render->load_picture("download", folder / "missing.png"));
    EXPECT_EQ(scene.render->atlas()->find("download"), nullptr);
}

}  // namespace
