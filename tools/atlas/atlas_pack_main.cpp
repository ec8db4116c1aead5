// tw_atlas_pack: packs the sprites rendered from assets/art/*.svg into atlas pages and writes the
// index the game loads (atlas.json). The build runs it after rsvg-convert; see CMakeLists.txt.
//
//   tw_atlas_pack --out DIR --png-dir DIR [--scale 1] [--page-size 2048] [--padding 2] a.svg b.svg ...
//
// Each a.svg must have been rendered to PNG-DIR/a.png at the given scale. The sprite is named
// after the file ("a").

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/atlas/skyline_packer.hpp"
#include "tools/atlas/sprite_meta.hpp"

namespace fs = std::filesystem;

namespace {

// Empty paths and an empty source list mean "not given"; parse() rejects them, so run() can rely
// on all three.
struct Arguments {
    fs::path out, png_dir;
    // Copied into the index and used for nothing else: no pixels are resized here.
    float scale = 1;
    int page_size = 2048;
    int padding = 2;
    std::vector<fs::path> sources;
};

// Options and sources may be mixed in any order, and a repeated option keeps its last value.
// Problems are thrown as exceptions, including those std::stof and std::stoi raise for text that
// is not a number, and main() turns them into an exit status.
Arguments parse(int argc, char** argv) {
    Arguments args;
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        // Advances the loop's own index, so the value is not read again as an option or a source.
        // Call it once per option, and only for those that take a value.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) throw std::runtime_error(word + " needs a value");
            return argv[++i];
        };
        if (word == "--out") args.out = value();
        else if (word == "--png-dir") args.png_dir = value();
        else if (word == "--scale") args.scale = std::stof(value());
        else if (word == "--page-size") args.page_size = std::stoi(value());
        else if (word == "--padding") args.padding = std::stoi(value());
        else if (word.starts_with("--")) throw std::runtime_error("unknown option " + word);
        else args.sources.emplace_back(word);
    }
    if (args.out.empty() || args.png_dir.empty() || args.sources.empty())
        throw std::runtime_error("usage: tw_atlas_pack --out DIR --png-dir DIR [--scale S] a.svg ...");
    if (args.padding < 1) throw std::runtime_error("--padding must be at least 1 (the edge is extruded into it)");
    // The packer breaks ties by input order, so sorting makes the pages independent of the order
    // on the command line.
    std::sort(args.sources.begin(), args.sources.end());
    return args;
}

// Surfaces come from SDL and must go back through SDL_FreeSurface, not delete.
struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Owns its pixels alone, so it can be moved but not copied.
struct Sprite {
    std::string name;
    atlas_tool::SpriteMeta meta;
    Surface pixels;  // RGBA32
};

std::string read_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The file stem ties everything together: art/coin.svg gives the sprite "coin" and the image
// coin.png in png_dir. A missing or unreadable file on either side throws.
Sprite load_sprite(const fs::path& svg, const fs::path& png_dir) {
    Sprite sprite;
    sprite.name = svg.stem().string();
    sprite.meta = atlas_tool::parse_sprite_meta(read_text(svg), svg.filename().string());
    const fs::path png = png_dir / (sprite.name + ".png");
    Surface loaded(IMG_Load(png.string().c_str()));
    if (!loaded) throw std::runtime_error("cannot load " + png.string() + ": " + IMG_GetError());
    // A PNG may load as palette or 24-bit pixels. The copy to the page moves whole 32-bit values,
    // so image and page must share one format.
    sprite.pixels.reset(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!sprite.pixels) throw std::runtime_error("cannot convert " + png.string() + ": " + SDL_GetError());
    return sprite;
}

// The pitch is in bytes and may be larger than 4 × width, so the step to the row is made on a byte
// pointer before the cast. Only valid for surfaces with 32-bit pixels.
Uint32* pixel_row(SDL_Surface* surface, int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + static_cast<long>(y) * surface->pitch);
}

// Copies the sprite to (x, y) and repeats its edge pixels one pixel outwards, so filtering at the
// border of the rectangle never samples a neighbour.
void copy_extruded(SDL_Surface* page, const SDL_Surface* image, int x, int y) {
    const int w = image->w, h = image->h;
    // Clamping is what repeats the edge: in an image 4 pixels wide, column -1 reads column 0 and
    // column 4 reads column 3. Corners repeat the corner pixel.
    auto source = [&](int sx, int sy) {
        sx = std::clamp(sx, 0, w - 1);
        sy = std::clamp(sy, 0, h - 1);
        return pixel_row(const_cast<SDL_Surface*>(image), sy)[sx];
    };
    // Runs one row past each side of the image, as the inner loop does for columns; whatever falls
    // outside the page is skipped. Pixels are assigned whole, alpha included, instead of being
    // blended.
    for (int row = -1; row <= h; ++row) {
        const int py = y + row;
        if (py < 0 || py >= page->h) continue;
        Uint32* out = pixel_row(page, py);
        for (int col = -1; col <= w; ++col) {
            const int px = x + col;
            if (px >= 0 && px < page->w) out[px] = source(col, row);
        }
    }
}

// `rect` counts page pixels and leaves out the repeated edge, while `native` and `slice` stay in
// the units of the SVG: a sprite 96 wide rendered at scale 2 has a rect 192 wide. The lists of
// plain numbers become JSON arrays, the lists of name and value pairs an object.
nlohmann::json sprite_entry(const Sprite& sprite, const atlas_tool::Placement& at) {
    const auto& m = sprite.meta;
    return {{"page", at.page},
            {"rect", {at.x, at.y, sprite.pixels->w, sprite.pixels->h}},
            {"native", {m.native_width, m.native_height}},
            {"pivot", {m.pivot[0], m.pivot[1]}},
            {"slice", {m.slice[0], m.slice[1], m.slice[2], m.slice[3]}}};
}

// `sprites`, `sizes` and the placements are matched by index, so none of them may be reordered
// alone. All sources are loaded and packed before the output directory is created, so a bad one
// fails with nothing written.
void run(const Arguments& args) {
    std::vector<Sprite> sprites;
    std::vector<atlas_tool::PixelSize> sizes;
    for (const fs::path& svg : args.sources) {
        sprites.push_back(load_sprite(svg, args.png_dir));
        sizes.push_back({sprites.back().pixels->w, sprites.back().pixels->h});
    }
    const atlas_tool::PackResult packed = atlas_tool::pack_pages(sizes, args.page_size, args.padding);
    fs::create_directories(args.out);

    nlohmann::json index = {{"version", 1}, {"scale", args.scale}, {"pages", nlohmann::json::array()},
                            {"sprites", nlohmann::json::object()}};
    for (std::size_t page = 0; page < packed.page_sizes.size(); ++page) {
        const auto& size = packed.page_sizes[page];
        Surface surface(SDL_CreateRGBSurfaceWithFormat(0, size.width + args.padding, size.height + args.padding, 32,
                                                       SDL_PIXELFORMAT_RGBA32));
        if (!surface) throw std::runtime_error(std::string("cannot make a page: ") + SDL_GetError());
        // Zero in every channel, alpha included, leaves the gaps between sprites transparent.
        SDL_FillRect(surface.get(), nullptr, 0);
        for (std::size_t i = 0; i < sprites.size(); ++i)
            if (packed.placements[i].page == static_cast<int>(page))
                copy_extruded(surface.get(), sprites[i].pixels.get(), packed.placements[i].x, packed.placements[i].y);
        const std::string file = "atlas_" + std::to_string(page) + ".png";
        if (IMG_SavePNG(surface.get(), (args.out / file).string().c_str()) != 0)
            throw std::runtime_error("cannot write " + file + ": " + IMG_GetError());
        index["pages"].push_back({{"file", file}, {"width", surface->w}, {"height", surface->h}});
    }
    for (std::size_t i = 0; i < sprites.size(); ++i)
        index["sprites"][sprites[i].name] = sprite_entry(sprites[i], packed.placements[i]);

    // Written last and whole, so a failed run leaves no index pointing at missing pages.
    const fs::path json_path = args.out / "atlas.json";
    const fs::path temporary = args.out / "atlas.json.part";
    {
        std::ofstream out(temporary);
        out << index.dump(1) << "\n";
        if (!out) throw std::runtime_error("cannot write " + temporary.string());
    }
    // The stream was closed at the end of the block above, so its buffered text is in the file
    // before the file takes its final name. An index from an earlier run is replaced.
    fs::rename(temporary, json_path);
    std::cout << "atlas: " << sprites.size() << " sprites on " << packed.page_sizes.size() << " page(s) in "
              << args.out.string() << "\n";
}

}  // namespace

// Any exception becomes a message and exit status 1, which lets a build stop. Surfaces belong to
// run() and are freed when it returns or throws, so they are gone before the libraries shut down.
int main(int argc, char** argv) {
    int status = 0;
    IMG_Init(IMG_INIT_PNG);
    try {
        run(parse(argc, argv));
    } catch (const std::exception& e) {
        std::cerr << "tw_atlas_pack: " << e.what() << "\n";
        status = 1;
    }
    IMG_Quit();
    SDL_Quit();
    return status;
}
