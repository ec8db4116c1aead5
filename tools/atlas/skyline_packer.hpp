#pragma once
// Places rectangles on atlas pages with a skyline bottom-left packer: the free space of a page is
// kept as a skyline of segments, and each rectangle goes where its bottom edge ends lowest.

#include <optional>
#include <vector>

namespace atlas_tool {

struct PixelSize {
    int width = 0, height = 0;
};

struct Placement {
    int page = 0;
    int x = 0, y = 0;  // top-left pixel of the rectangle (padding excluded)
};

// One page being filled.
class SkylinePacker {
public:
    SkylinePacker(int width, int height);

    // Reserves a width x height area; the top-left corner, or nothing when the page is full.
    std::optional<Placement> insert(int width, int height);
    // Smallest height that holds everything placed so far.
    int used_height() const { return used_height_; }
    int used_width() const { return used_width_; }

private:
    struct Segment {
        int x, y, width;  // free from y down, over [x, x + width)
    };
    // The lowest y at which a `width` wide rectangle can start over segment `index`, or -1.
    int fit_at(std::size_t index, int width, int height) const;
    void place(std::size_t index, int x, int y, int width, int height);

    int width_, height_;
    int used_width_ = 0, used_height_ = 0;
    std::vector<Segment> skyline_;
};

// Packs every size onto pages of at most page_size x page_size, tallest first, with `padding`
// pixels kept free around each rectangle: one page of the smallest square (power of two) that
// holds everything, or as many page_size pages as it takes. A rectangle larger than a page throws
// std::invalid_argument. Results are in the order of `sizes`.
struct PackResult {
    std::vector<Placement> placements;
    std::vector<PixelSize> page_sizes;  // each page trimmed to what it holds
};
PackResult pack_pages(const std::vector<PixelSize>& sizes, int page_size, int padding);

}  // namespace atlas_tool
