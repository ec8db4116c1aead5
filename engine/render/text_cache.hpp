#pragma once
// Rendered strings kept as textures, least recently used first out, so a label that does not
// change costs one textured quad a frame and no font work.

#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/draw_list.hpp"
#include "engine/render/fonts.hpp"

namespace engine {

class Graphics;

enum class TextAlign { Left, Centre, Right };

// Everything that changes the pixels of a rendered string.
struct TextKey {
    std::string text;
    int pixel_size = 24;
    bool bold = false;
    Rgba8 colour;                        // opaque: drawing applies the alpha
    Rgba8 outline_colour{0, 0, 0, 255};
    int outline = 0;    // pixels; 0 for none
    int max_width = 0;  // pixels; 0: no wrapping
    TextAlign align = TextAlign::Left;  // of the lines within the block

    bool operator==(const TextKey&) const = default;
};

struct TextImage {
    TextureId texture = kNoTexture;
    int width = 0, height = 0;  // pixels, outline included
};

class TextCache {
public:
    // Keeps at most `capacity` strings and `pixel_budget` texture pixels.
    TextCache(Graphics& graphics, FontLibrary& fonts, std::size_t capacity = 512,
              std::size_t pixel_budget = 8u << 20);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The string's texture, rendered now if it is not cached. Null for empty text or when no font
    // can be opened.
    const TextImage* get(const TextKey& key);

    std::size_t size() const { return entries_.size(); }
    std::size_t pixels() const { return pixels_; }
    std::uint64_t hits() const { return hits_; }
    std::uint64_t misses() const { return misses_; }
    void clear();

private:
    struct KeyHash {
        std::size_t operator()(const TextKey& key) const;
    };
    struct Entry {
        TextKey key;
        TextImage image;
    };
    TextImage render(const TextKey& key);
    void evict_to_fit(std::size_t extra_pixels);

    Graphics& graphics_;
    FontLibrary& fonts_;
    TextMetrics metrics_;
    std::size_t capacity_, pixel_budget_;
    std::list<Entry> entries_;  // most recent first
    std::unordered_map<TextKey, std::list<Entry>::iterator, KeyHash> index_;
    std::size_t pixels_ = 0;
    std::uint64_t hits_ = 0, misses_ = 0;
};

}  // namespace engine
