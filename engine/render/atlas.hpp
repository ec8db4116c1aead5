#pragma once
// The sprite atlas: PNG pages and the index that names every sprite on them (atlas.json, baked
// from assets/art/*.svg by tools/atlas at build time).

#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/base/math.hpp"
#include "engine/render/affine.hpp"
#include "engine/render/draw_list.hpp"

namespace engine {

class Graphics;

// The game's baked atlas, installed or in the build (engine/assets/game_files.hpp).
std::filesystem::path default_atlas_dir();

struct AtlasSprite {
    std::string name;
    int page = 0;
    DrawRect rect;          // pixels on the page
    Vec2 native_size;       // pixels the art is drawn at, at 1x
    Vec2 pivot{0.5f, 0.5f}; // fraction of the size, from the top-left corner
    // 9-slice borders in native pixels: left, top, right, bottom. All zero: not sliceable.
    float slice[4] = {0, 0, 0, 0};
    // Filled in once the pages are on the GPU.
    TextureId texture = kNoTexture;
    Vec2 page_size;
    // A picture added at run time (add_loose), on a texture of its own that the atlas owns.
    bool loose = false;

    bool sliceable() const { return slice[0] + slice[1] + slice[2] + slice[3] > 0; }
    // Texture coordinates (0..1) of a point given in native pixels of the sprite.
    Vec2 uv_at(Vec2 native) const;
};

struct AtlasPage {
    std::string file;
    int width = 0, height = 0;
};

class AtlasError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Atlas {
public:
    // Reads the index only (no textures): for tools and tests. Throws AtlasError when the
    // index is damaged.
    static Atlas from_json(const nlohmann::json& index);
    static Atlas read_index(const std::filesystem::path& json_file);
    // Reads the index in `dir` and puts its pages on the GPU. Throws AtlasError on a missing or
    // damaged index or page.
    static std::unique_ptr<Atlas> load(Graphics& graphics, const std::filesystem::path& dir = default_atlas_dir());

    Atlas(Atlas&&) noexcept;
    Atlas& operator=(Atlas&&) noexcept;
    ~Atlas();

    const AtlasSprite* find(std::string_view name) const;
    // Adds a picture that came from a file at run time under `name`, drawn and sized like any
    // sprite: the whole of `texture`, `size` pixels. The atlas owns the texture from then on
    // (it goes with the atlas, or when a later picture replaces it). False, and `texture` stays
    // the caller's, when `name` is empty or names baked art.
    bool add_loose(const std::string& name, TextureId texture, Vec2 size);
    // Every sprite name, sorted.
    std::vector<std::string> names() const;
    std::size_t size() const { return sprites_.size(); }
    const std::vector<AtlasPage>& pages() const { return pages_; }
    float scale() const { return scale_; }  // baked pixels per native pixel

private:
    Atlas() = default;
    void destroy_textures();
    Graphics* graphics_ = nullptr;  // owner of the page textures, when loaded
    std::vector<TextureId> page_textures_;
    std::vector<AtlasPage> pages_;
    std::map<std::string, AtlasSprite, std::less<>> sprites_;
    float scale_ = 1;
};

}  // namespace engine
