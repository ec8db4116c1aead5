/*
 * Turns a JSON index into a table of sprites found by name, and looks after the textures they are
 * drawn from. The page list is read first, since each sprite entry is checked against its page and
 * copies the page size from it. load() then uploads the pages and gives every sprite its texture,
 * while from_json() and read_index() stop at the table. The graphics_ pointer marks ownership:
 * with it set the atlas destroys its page and loose textures, and a move hands it over with them.
 */
#include "engine/render/atlas.hpp"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/assets/game_files.hpp"
#include "engine/base/log.hpp"
#include "engine/render/graphics.hpp"

namespace engine {

std::filesystem::path default_atlas_dir() { return game_files().atlas; }

// Baked art may have more pixels than its native size, so the point is scaled to page pixels
// before it is divided by the page size. With rect.x 10, rect.width 64, native width 32 and a page
// 256 wide, native x 16 becomes 10 + 16 * 2 = 42, then 42 / 256 = 0.164. A native size of zero
// falls back to a scale of 1.
Vec2 AtlasSprite::uv_at(Vec2 native) const {
    const float sx = native_size.x > 0 ? rect.width / native_size.x : 1;
    const float sy = native_size.y > 0 ? rect.height / native_size.y : 1;
    return {(rect.x + native.x * sx) / page_size.x, (rect.y + native.y * sy) / page_size.y};
}

namespace {

AtlasSprite parse_sprite(const std::string& name, const nlohmann::json& entry, const std::vector<AtlasPage>& pages) {
    AtlasSprite sprite;
    sprite.name = name;
    sprite.page = entry.at("page").get<int>();
    if (sprite.page < 0 || sprite.page >= static_cast<int>(pages.size()))
        throw AtlasError("sprite '" + name + "' is on page " + std::to_string(sprite.page) + ", which is not there");
    const auto& r = entry.at("rect");
    sprite.rect = {r.at(0).get<float>(), r.at(1).get<float>(), r.at(2).get<float>(), r.at(3).get<float>()};
    const AtlasPage& page = pages[sprite.page];
    // Touching the page edge is allowed: on a page 256 wide, x 200 with width 56 ends at 256 and
    // passes, width 57 throws.
    if (sprite.rect.x < 0 || sprite.rect.y < 0 || sprite.rect.right() > page.width || sprite.rect.bottom() > page.height)
        throw AtlasError("sprite '" + name + "' lies outside its page");
    sprite.native_size = {entry.at("native").at(0).get<float>(), entry.at("native").at(1).get<float>()};
    // The contains() check has to come first, because operator[] on a const json must not be given
    // a missing key. Without the entry the pivot keeps its default, the centre.
    if (entry.contains("pivot")) sprite.pivot = {entry["pivot"].at(0).get<float>(), entry["pivot"].at(1).get<float>()};
    if (entry.contains("slice"))
        for (int i = 0; i < 4; ++i) sprite.slice[i] = entry["slice"].at(i).get<float>();
    sprite.page_size = {static_cast<float>(page.width), static_cast<float>(page.height)};
    return sprite;
}

}  // namespace

Atlas Atlas::from_json(const nlohmann::json& index) {
    Atlas atlas;
    try {
        atlas.scale_ = index.value("scale", 1.0f);
        for (const auto& page : index.at("pages"))
            atlas.pages_.push_back({page.at("file").get<std::string>(), page.at("width").get<int>(),
                                    page.at("height").get<int>()});
        for (const auto& [name, entry] : index.at("sprites").items())
            atlas.sprites_.emplace(name, parse_sprite(name, entry, atlas.pages_));
    } catch (const nlohmann::json::exception& e) {
        // Missing keys and wrong types reach the caller as AtlasError. An AtlasError thrown by
        // parse_sprite is not a json exception and passes through with its own message.
        throw AtlasError(std::string("damaged atlas index: ") + e.what());
    }
    return atlas;
}

Atlas Atlas::read_index(const std::filesystem::path& json_file) {
    std::ifstream in(json_file);
    if (!in) throw AtlasError("no atlas index at " + json_file.string());
    // With exceptions turned off the parser returns a discarded value for bad input, which the
    // next line turns into an error that names the file.
    nlohmann::json index = nlohmann::json::parse(in, nullptr, false);
    if (index.is_discarded()) throw AtlasError("the atlas index " + json_file.string() + " is not JSON");
    return from_json(index);
}

std::unique_ptr<Atlas> Atlas::load(Graphics& graphics, const std::filesystem::path& dir) {
    auto atlas = std::make_unique<Atlas>(read_index(dir / "atlas.json"));
    // Set before the first upload, so that when a later page throws, the destructor can destroy
    // the textures already in page_textures_.
    atlas->graphics_ = &graphics;
    for (const AtlasPage& page : atlas->pages_) {
        const TextureId texture = graphics.load_png(dir / page.file);
        if (texture == kNoTexture) throw AtlasError("cannot load the atlas page " + (dir / page.file).string());
        const Vec2 size = graphics.texture_size(texture);
        if (static_cast<int>(size.x) != page.width || static_cast<int>(size.y) != page.height)
            throw AtlasError("the atlas page " + page.file + " is not the size its index says");
        atlas->page_textures_.push_back(texture);
    }
    // Textures were pushed in page order, so a sprite's page number is also its index here.
    // parse_sprite has already checked its range.
    for (auto& [name, sprite] : atlas->sprites_) sprite.texture = atlas->page_textures_[sprite.page];
    log::debug("atlas: ", atlas->sprites_.size(), " sprites on ", atlas->pages_.size(), " page(s) from ", dir.string());
    return atlas;
}

// Taking graphics_ away from the source leaves its destructor nothing to destroy, so each texture
// keeps one owner.
Atlas::Atlas(Atlas&& other) noexcept
    : graphics_(std::exchange(other.graphics_, nullptr)),
      page_textures_(std::move(other.page_textures_)),
      pages_(std::move(other.pages_)),
      sprites_(std::move(other.sprites_)),
      scale_(other.scale_) {}

// The containers are left as they are, so the caller must overwrite them or be ending the atlas; a
// second call would destroy the same textures again.
void Atlas::destroy_textures() {
    if (!graphics_) return;
    for (TextureId t : page_textures_) graphics_->destroy_texture(t);
    for (const auto& [name, sprite] : sprites_)
        if (sprite.loose) graphics_->destroy_texture(sprite.texture);
}

Atlas& Atlas::operator=(Atlas&& other) noexcept {
    if (this != &other) {
        // The old textures go first, while graphics_ and the lists that name them are still this
        // atlas's own.
        destroy_textures();
        graphics_ = std::exchange(other.graphics_, nullptr);
        page_textures_ = std::move(other.page_textures_);
        pages_ = std::move(other.pages_);
        sprites_ = std::move(other.sprites_);
        scale_ = other.scale_;
    }
    return *this;
}

Atlas::~Atlas() { destroy_textures(); }

bool Atlas::add_loose(const std::string& name, TextureId texture, Vec2 size) {
    if (name.empty() || texture == kNoTexture || size.x <= 0 || size.y <= 0) return false;
    auto found = sprites_.find(name);
    if (found != sprites_.end()) {
        if (!found->second.loose) return false;  // the game's own art is never replaced
        // Adding the same texture again under its name must not destroy it, as the new entry goes
        // on using it.
        if (graphics_ && found->second.texture != texture) graphics_->destroy_texture(found->second.texture);
        // Pointers that find() gave out for this name end here; std::map keeps those to other
        // sprites valid.
        sprites_.erase(found);
    }
    AtlasSprite sprite;
    sprite.name = name;
    sprite.page = -1;
    sprite.rect = {0, 0, size.x, size.y};
    sprite.native_size = size;
    sprite.texture = texture;
    sprite.page_size = size;
    sprite.loose = true;
    sprites_.emplace(name, std::move(sprite));
    return true;
}

// The map's std::less<> compares a string_view directly, so a lookup builds no string. The result
// points into the map.
const AtlasSprite* Atlas::find(std::string_view name) const {
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : &it->second;
}

std::vector<std::string> Atlas::names() const {
    std::vector<std::string> names;
    for (const auto& [name, sprite] : sprites_) names.push_back(name);
    return names;
}

}  // namespace engine
