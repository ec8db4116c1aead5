/*
 * Turns strings into textures through SDL_ttf and keeps them for reuse. A hit moves its entry to
 * the front of a list. A miss lays the text out, composes its lines on one surface, uploads that,
 * and makes room from the back of the list before storing the result. The hash index holds
 * iterators into the list, so list, index and the running pixel total have to change together.
 */
#include "engine/render/text_cache.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/log.hpp"
#include "engine/render/graphics.hpp"

namespace engine {
namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

SDL_Color sdl(Rgba8 c) { return {c.r, c.g, c.b, 255}; }

// An empty line gives null but keeps its place in the block: render() still counts it in the
// height and only skips its blits.
Surface render_line(TTF_Font* font, const std::string& line, Rgba8 colour) {
    if (line.empty()) return nullptr;
    Surface surface(TTF_RenderUTF8_Blended(font, line.c_str(), sdl(colour)));
    return surface;
}

}  // namespace

// Mixes in each field that the key's equality compares, so equal keys hash alike.
std::size_t TextCache::KeyHash::operator()(const TextKey& key) const {
    std::size_t h = std::hash<std::string>{}(key.text);
    auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    mix(static_cast<std::size_t>(key.pixel_size));
    mix(key.bold);
    mix((std::size_t{key.colour.r} << 24) | (key.colour.g << 16) | (key.colour.b << 8) | key.colour.a);
    mix((std::size_t{key.outline_colour.r} << 24) | (key.outline_colour.g << 16) | (key.outline_colour.b << 8) |
        key.outline_colour.a);
    mix(static_cast<std::size_t>(key.outline));
    mix(static_cast<std::size_t>(key.max_width));
    mix(static_cast<std::size_t>(key.align));
    return h;
}

TextCache::TextCache(Graphics& graphics, FontLibrary& fonts, std::size_t capacity, std::size_t pixel_budget)
    : graphics_(graphics), fonts_(fonts), metrics_(fonts), capacity_(std::max<std::size_t>(capacity, 1)),
      pixel_budget_(pixel_budget) {}

// Hands the textures back to the graphics object, which therefore has to outlive the cache.
TextCache::~TextCache() { clear(); }

void TextCache::clear() {
    for (Entry& entry : entries_) graphics_.destroy_texture(entry.image.texture);
    entries_.clear();
    index_.clear();
    pixels_ = 0;
}

// The pointer leads into a list node: it survives hits and insertions, but not the eviction of its
// entry or clear(), and a later miss may evict it.
const TextImage* TextCache::get(const TextKey& key) {
    if (key.text.empty()) return nullptr;
    if (auto it = index_.find(key); it != index_.end()) {
        ++hits_;
        // Relinks the node without copying it, so the iterator in the index stays valid.
        entries_.splice(entries_.begin(), entries_, it->second);
        return &it->second->image;
    }
    ++misses_;
    TextImage image = render(key);
    // A failure is not stored, so the same key is rendered again next time. Since eviction comes
    // later, a failure costs no cached entry either.
    if (image.texture == kNoTexture) return nullptr;
    const std::size_t area = static_cast<std::size_t>(image.width) * image.height;
    evict_to_fit(area);
    entries_.push_front({key, image});
    index_[key] = entries_.begin();
    pixels_ += area;
    return &entries_.front().image;
}

// Counts the coming entry too. One larger than the whole budget empties the cache and is stored
// all the same: with a budget of 1000 pixels, 600 held and 1200 coming, the loop ends only once
// the list is empty.
void TextCache::evict_to_fit(std::size_t extra_pixels) {
    while (!entries_.empty() && (entries_.size() + 1 > capacity_ || pixels_ + extra_pixels > pixel_budget_)) {
        Entry& oldest = entries_.back();
        pixels_ -= static_cast<std::size_t>(oldest.image.width) * oldest.image.height;
        graphics_.destroy_texture(oldest.image.texture);
        // The key is read from the node itself, so this has to come before pop_back() destroys it.
        index_.erase(oldest.key);
        entries_.pop_back();
    }
}

// Lines are laid out by the text metrics, each drawn outline first (copied) and fill on top
// (blended), into one surface: the label is one texture however many lines it has.
TextImage TextCache::render(const TextKey& key) {
    TTF_Font* fill_font = fonts_.font(key.bold, key.pixel_size);
    TTF_Font* outline_font = key.outline > 0 ? fonts_.font(key.bold, key.pixel_size, key.outline) : nullptr;
    if (!fill_font || (key.outline > 0 && !outline_font)) return {};
    const std::vector<std::string> lines =
        metrics_.break_lines(key.text, static_cast<float>(key.pixel_size), key.bold, static_cast<float>(key.max_width));
    const int pad = key.outline;
    const int line_skip = TTF_FontLineSkip(fill_font);
    std::vector<Surface> fills, outlines;
    int width = 1;
    for (const std::string& line : lines) {
        fills.push_back(render_line(fill_font, line, key.colour));
        outlines.push_back(outline_font ? render_line(outline_font, line, key.outline_colour) : nullptr);
        if (fills.back()) width = std::max(width, fills.back()->w + 2 * pad);
    }
    // Two lines with a skip of 30 and an outline of 2 give 2 * 30 + 4 = 64 pixels.
    const int height = std::max(1, line_skip * static_cast<int>(lines.size()) + 2 * pad);
    Surface block(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!block) {
        log::error("cannot make a text surface: ", SDL_GetError());
        return {};
    }
    // Transparent, but in the text's colour, so filtering at the glyph edges does not mix in
    // black.
    SDL_FillRect(block.get(), nullptr, SDL_MapRGBA(block->format, key.colour.r, key.colour.g, key.colour.b, 0));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!fills[i]) continue;
        // In a block 100 wide, a fill of 60 with an outline of 2 takes 64: centred it starts at
        // 18, right-aligned at 36, and the fill itself 2 further in.
        const int line_width = fills[i]->w + 2 * pad;
        int x = 0;
        if (key.align == TextAlign::Centre) x = (width - line_width) / 2;
        if (key.align == TextAlign::Right) x = width - line_width;
        const int y = static_cast<int>(i) * line_skip;
        if (outlines[i]) {
            SDL_Rect at{x, y, outlines[i]->w, outlines[i]->h};
            // Copying keeps the glyphs' own colour and alpha; blending onto the transparent block
            // would mix in its colour at soft edges.
            SDL_SetSurfaceBlendMode(outlines[i].get(), SDL_BLENDMODE_NONE);
            SDL_BlitSurface(outlines[i].get(), nullptr, block.get(), &at);
            SDL_Rect fill_at{x + pad, y + pad, fills[i]->w, fills[i]->h};
            SDL_SetSurfaceBlendMode(fills[i].get(), SDL_BLENDMODE_BLEND);
            SDL_BlitSurface(fills[i].get(), nullptr, block.get(), &fill_at);
        } else {
            SDL_Rect at{x, y, fills[i]->w, fills[i]->h};
            SDL_SetSurfaceBlendMode(fills[i].get(), SDL_BLENDMODE_NONE);
            SDL_BlitSurface(fills[i].get(), nullptr, block.get(), &at);
        }
    }
    TextImage image;
    image.texture = graphics_.create_texture(block.get());
    image.width = width;
    image.height = height;
    return image;
}

}  // namespace engine
