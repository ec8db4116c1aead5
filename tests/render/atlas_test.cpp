// The baked atlas holds every SVG of assets/art at its native size, on its page, without
// overlaps; a damaged index is refused; loaded pages draw the right pixels.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "engine/render/atlas.hpp"
#include "engine/render/canvas.hpp"
#include "headless_scene.hpp"
#include "tools/atlas/skyline_packer.hpp"
#include "tools/atlas/sprite_meta.hpp"

namespace fs = std::filesystem;
using engine::Atlas;
using engine::AtlasSprite;

namespace {

// Reads the whole file at once. A file that cannot be opened gives an empty string, not an error.
std::string read_text(const fs::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Goes from the art to the atlas: each SVG is parsed again and compared with the sprite of the
// same name, so an atlas baked before the art changed fails here.
TEST(BakedAtlas, HoldsEverySvgAtItsNativeSizeInsideItsPage) {
    const Atlas atlas = Atlas::read_index(engine::default_atlas_dir() / "atlas.json");
    std::size_t svgs = 0;
    for (const auto& entry : fs::directory_iterator(TW_ART_DIR)) {
        if (entry.path().extension() != ".svg") continue;
        ++svgs;
        // The file name without its extension is the sprite's name in the index.
        const std::string name = entry.path().stem().string();
        SCOPED_TRACE(name);
        const auto meta = atlas_tool::parse_sprite_meta(read_text(entry.path()), name);
        const AtlasSprite* sprite = atlas.find(name);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->name, name);
        EXPECT_EQ(sprite->native_size.x, meta.native_width);
        EXPECT_EQ(sprite->native_size.y, meta.native_height);
        // Native sizes are in the art's own units, while rect is in page pixels: at scale 2, a 48
        // wide drawing would take 96 pixels.
        EXPECT_FLOAT_EQ(sprite->rect.width, meta.native_width * atlas.scale());
        EXPECT_FLOAT_EQ(sprite->rect.height, meta.native_height * atlas.scale());
        EXPECT_FLOAT_EQ(sprite->pivot.x, meta.pivot[0]);
        EXPECT_FLOAT_EQ(sprite->pivot.y, meta.pivot[1]);
        for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(sprite->slice[i], meta.slice[i]);
        // at() throws on a page number outside the list, where [] would read past its end.
        const auto& page = atlas.pages().at(static_cast<std::size_t>(sprite->page));
        EXPECT_GE(sprite->rect.x, 1);  // room for the extruded edge
        EXPECT_GE(sprite->rect.y, 1);
        // The extra 1 leaves room on the far sides too, as the two checks above do on the near
        // ones.
        EXPECT_LE(sprite->rect.right() + 1, page.width);
        EXPECT_LE(sprite->rect.bottom() + 1, page.height);
    }
    // Each SVG was found by its own name, so equal counts leave no room for a sprite whose art is
    // gone.
    EXPECT_EQ(atlas.size(), svgs) << "the atlas holds sprites that no SVG makes";
    // Guards the loop itself: with a wrong or empty art folder it would compare nothing.
    EXPECT_GE(svgs, 25u);
}

TEST(BakedAtlas, SpritesDoNotOverlapOnAPage) {
    const Atlas atlas = Atlas::read_index(engine::default_atlas_dir() / "atlas.json");
    const auto names = atlas.names();
    // Starting j after i visits each pair once and never compares a sprite with itself.
    for (std::size_t i = 0; i < names.size(); ++i)
        for (std::size_t j = i + 1; j < names.size(); ++j) {
            const AtlasSprite* a = atlas.find(names[i]);
            const AtlasSprite* b = atlas.find(names[j]);
            // Rectangles are relative to their page, so equal positions on different pages do not
            // clash.
            if (a->page != b->page) continue;
            // One pixel round each is its extruded edge and must stay clear too.
            const engine::DrawRect grown{a->rect.x - 1, a->rect.y - 1, a->rect.width + 2, a->rect.height + 2};
            EXPECT_FALSE(grown.overlaps(b->rect)) << names[i] << " and " << names[j];
        }
}

TEST(BakedAtlas, SlicedArtHasBordersThatFit) {
    const Atlas atlas = Atlas::read_index(engine::default_atlas_dir() / "atlas.json");
    for (const char* name : {"panel", "button_wide", "bar_frame", "bar_fill", "switch_track", "card_frame",
                             "price_tag", "ribbon"}) {
        const AtlasSprite* sprite = atlas.find(name);
        ASSERT_NE(sprite, nullptr) << name;
        EXPECT_TRUE(sprite->sliceable()) << name;
        // Borders 0 and 2 share the width, 1 and 3 the height. Strictly less keeps a middle part
        // to stretch; at equality nothing would remain between the borders.
        EXPECT_LT(sprite->slice[0] + sprite->slice[2], sprite->native_size.x) << name;
        EXPECT_LT(sprite->slice[1] + sprite->slice[3], sprite->native_size.y) << name;
    }
}

// A minimal valid index with no pivot or slice, so it also shows the defaults. Each call parses a
// new copy, which a test may damage freely.
nlohmann::json small_index() {
    return nlohmann::json::parse(R"({
      "version": 1, "scale": 1,
      "pages": [{"file": "atlas_0.png", "width": 64, "height": 64}],
      "sprites": {"dot": {"page": 0, "rect": [2, 2, 16, 16], "native": [16, 16]}}
    })");
}

TEST(AtlasIndex, ReadsASmallIndexWithDefaults) {
    const Atlas atlas = Atlas::from_json(small_index());
    const AtlasSprite* dot = atlas.find("dot");
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(dot->pivot, (engine::Vec2{0.5f, 0.5f}));
    EXPECT_FALSE(dot->sliceable());
    EXPECT_EQ(atlas.find("missing"), nullptr);
    // Texture coordinates run across the page.
    EXPECT_FLOAT_EQ(dot->uv_at({16, 16}).x, 18.0f / 64.0f);
}

TEST(AtlasIndex, RefusesDamagedIndexes) {
    // pointer is a JSON pointer to the one entry that value replaces; the rest of the index stays
    // valid, so the refusal can only come from that entry.
    struct Case {
        const char* what;
        const char* pointer;
        nlohmann::json value;
    };
    // The index has a single page, so page 3 does not exist, and a rectangle from 60 with width 16
    // ends at 76, past the page's 64. The last two are of the wrong JSON type.
    const Case cases[] = {
        {"a sprite on a page that is not there", "/sprites/dot/page", 3},
        {"a rectangle past the page's edge", "/sprites/dot/rect", {60, 2, 16, 16}},
        {"a rectangle with three numbers", "/sprites/dot/rect", {2, 2, 16}},
        {"pages that are not a list", "/pages", "atlas_0.png"},
        {"a native size that is text", "/sprites/dot/native", "16x16"},
    };
    for (const Case& c : cases) {
        nlohmann::json index = small_index();
        index[nlohmann::json::json_pointer(c.pointer)] = c.value;
        // Wrong types must surface as AtlasError too, not as the JSON library's own exception, so
        // that callers need to catch one type only.
        EXPECT_THROW(Atlas::from_json(index), engine::AtlasError) << c.what;
    }
    EXPECT_THROW(Atlas::read_index("/nonexistent/atlas.json"), engine::AtlasError);
}

TEST(AtlasPacker, PlacesEverythingApartAndInsideOneSmallPage) {
    std::vector<atlas_tool::PixelSize> sizes;
    // Mixed sizes without randomness: widths run from 8 to 57 and heights from 6 to 45, the same
    // on each run.
    for (int i = 0; i < 40; ++i) sizes.push_back({8 + (i * 7) % 50, 6 + (i * 11) % 40});
    // 1024 is the largest page side allowed and 2 the gap to keep round each item. Placements come
    // back in the order of sizes, which the index i below relies on.
    const auto packed = atlas_tool::pack_pages(sizes, 1024, 2);
    ASSERT_EQ(packed.page_sizes.size(), 1u);
    EXPECT_LE(packed.page_sizes[0].width, 256);  // a compact square, not a 1024 strip
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const auto& p = packed.placements[i];
        EXPECT_GE(p.x, 2);
        EXPECT_GE(p.y, 2);
        EXPECT_LE(p.x + sizes[i].width + 2, packed.page_sizes[0].width);
        EXPECT_LE(p.y + sizes[i].height + 2, packed.page_sizes[0].height);
        for (std::size_t j = i + 1; j < sizes.size(); ++j) {
            const auto& q = packed.placements[j];
            // Grown by the gap of 2 on all four sides, hence 4 more in width and height; the other
            // rectangle stays as it is, so the check asks for one full gap between them.
            const engine::DrawRect a{float(p.x - 2), float(p.y - 2), float(sizes[i].width + 4), float(sizes[i].height + 4)};
            const engine::DrawRect b{float(q.x), float(q.y), float(sizes[j].width), float(sizes[j].height)};
            EXPECT_FALSE(a.overlaps(b)) << i << " and " << j;
        }
    }
}

TEST(AtlasPacker, SpillsOntoMorePagesAndRefusesWhatCannotFit) {
    const std::vector<atlas_tool::PixelSize> big(5, {100, 100});
    // Two rows fit as well, so a page takes four squares and the fifth needs a second page. Three
    // across would need 300 pixels, more than 220.
    const auto packed = atlas_tool::pack_pages(big, 220, 1);  // two fit a page side by side
    EXPECT_EQ(packed.page_sizes.size(), 2u);
    // An item wider than the largest page can never be placed, so it is refused, not put on a page
    // of its own.
    EXPECT_THROW(atlas_tool::pack_pages({{300, 10}}, 256, 1), std::invalid_argument);
}

TEST(SpriteMeta, ReadsRootAttributesOnly) {
    // Full of decoys: a width in a comment, data-width, whose name ends in width, and an inner
    // rect of 1000. The unit in "96px" must be accepted and dropped.
    const auto meta = atlas_tool::parse_sprite_meta(
        R"(<?xml version="1.0"?><!-- a comment that mentions <svg width="1"> -->
           <svg xmlns="http://www.w3.org/2000/svg" data-width="5" width="96px" height="48"
                data-pivot="0.5 1" data-slice="10 12 14 16"><rect width="1000" height="1000"/></svg>)",
        "test.svg");
    EXPECT_EQ(meta.native_width, 96);
    EXPECT_EQ(meta.native_height, 48);
    EXPECT_FLOAT_EQ(meta.pivot[1], 1);
    EXPECT_FLOAT_EQ(meta.slice[3], 16);

    // In turn: no width, a slice with two numbers instead of four, borders of 3 + 3 in a drawing 4
    // wide, and a root that is not svg.
    for (const char* bad : {R"(<svg height="4">)", R"(<svg width="4" height="4" data-slice="1 2">)",
                            R"(<svg width="4" height="4" data-slice="3 0 3 0">)", "<rect/>"})
        EXPECT_THROW(atlas_tool::parse_sprite_meta(bad, "bad.svg"), std::runtime_error) << bad;
}

TEST(LoadedAtlas, DrawsTheCoinsColoursWhereTheArtHasThem) {
    render_test::HeadlessScene scene(200, 200);
    // Stops here if no atlas was loaded, since the pixel checks below would only fail in a less
    // clear way.
    ASSERT_NE(scene.render->atlas(), nullptr);
    // The coin covers 100 to 164 both ways, so its centre is at (132, 132). The pass must be added
    // before the frame is drawn.
    scene.render->add_ui_pass([](engine::Canvas& canvas, engine::Vec2) { canvas.sprite("coin", {100, 100, 64, 64}); });
    const engine::FrameImage frame = scene.frame();
    // coin.svg: yellow face (#FFD23F) with an orange bar (#E08A00) down the middle.
    EXPECT_TRUE(render_test::near_colour(frame.pixel(100 + 32 + 12, 100 + 32), 0xFFD23F)) << std::hex
        << frame.pixel(144, 132);
    // The centre lies on the bar, while the pixel 12 to the right, checked above, is past it on
    // the face. A sprite taken from the wrong place on the page would not match both.
    EXPECT_TRUE(render_test::near_colour(frame.pixel(100 + 32, 100 + 32), 0xE08A00)) << std::hex << frame.pixel(132, 132);
    // A point outside the coin keeps the exact background colour, so the sprite did not spill over
    // its rectangle there.
    EXPECT_EQ(frame.pixel(50, 50), render_test::rgb(render_test::kEmpty));
}

}  // namespace
