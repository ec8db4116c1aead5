/*
 * Fills pages with rectangles while remembering, for each page, only the outline of what is
 * occupied. pack_pages() tries growing page sizes, pack_at() hands the padded rectangles to page
 * after page, and insert() picks the best start that fit_at() reports and lets place() update the
 * outline. y grows downwards, so a rectangle starts at the largest y found under its width. The
 * segments stay sorted by x and cover the page width without gaps, and both fit_at() and place()
 * depend on that.
 */
#include "tools/atlas/skyline_packer.hpp"

#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <string>

namespace atlas_tool {

SkylinePacker::SkylinePacker(int width, int height) : width_(width), height_(height) {
    skyline_.push_back({0, 0, width});
}

// Takes the largest y of the segments the rectangle spans. With segments 10 wide at y 5 and 20
// wide at y 8, a rectangle 15 wide at the first one starts at y 8; the 3 pixels above it over the
// first segment are lost for good.
int SkylinePacker::fit_at(std::size_t index, int width, int height) const {
    const int x = skyline_[index].x;
    if (x + width > width_) return -1;
    int y = 0;
    int remaining = width;
    for (std::size_t i = index; remaining > 0; ++i) {
        if (i >= skyline_.size()) return -1;
        y = std::max(y, skyline_[i].y);
        if (y + height > height_) return -1;
        remaining -= skyline_[i].width;
    }
    return y;
}

// Expects x and y as fit_at() gave them for this index. Placing 15 wide at x 0 over segments [0,
// 10) and [10, 30) erases the first and cuts the second down to [15, 30).
void SkylinePacker::place(std::size_t index, int x, int y, int width, int height) {
    skyline_.insert(skyline_.begin() + static_cast<long>(index), Segment{x, y + height, width});
    // Trim the segments now under the new one.
    for (std::size_t i = index + 1; i < skyline_.size();) {
        Segment& next = skyline_[i];
        const int covered_to = x + width;
        if (next.x >= covered_to) break;
        const int overlap = covered_to - next.x;
        if (overlap >= next.width) {
            skyline_.erase(skyline_.begin() + static_cast<long>(i));
            continue;
        }
        next.x += overlap;
        next.width -= overlap;
        break;
    }
    // Merge neighbours of equal height.
    for (std::size_t i = 0; i + 1 < skyline_.size();) {
        if (skyline_[i].y == skyline_[i + 1].y) {
            skyline_[i].width += skyline_[i + 1].width;
            skyline_.erase(skyline_.begin() + static_cast<long>(i) + 1);
        } else {
            ++i;
        }
    }
    used_width_ = std::max(used_width_, x + width);
    used_height_ = std::max(used_height_, y + height);
}

std::optional<Placement> SkylinePacker::insert(int width, int height) {
    if (width <= 0 || height <= 0) return std::nullopt;
    // One more than any bottom edge that fits, so the first fit always wins over it. Equal bottoms
    // go to the smaller x.
    int best_bottom = height_ + 1, best_x = 0, best_y = 0;
    std::size_t best_index = skyline_.size();
    for (std::size_t i = 0; i < skyline_.size(); ++i) {
        const int y = fit_at(i, width, height);
        if (y < 0) continue;
        if (y + height < best_bottom || (y + height == best_bottom && skyline_[i].x < best_x)) {
            best_bottom = y + height;
            best_index = i;
            best_x = skyline_[i].x;
            best_y = y;
        }
    }
    if (best_index == skyline_.size()) return std::nullopt;
    place(best_index, best_x, best_y, width, height);
    // The page number is a placeholder; pack_at() knows the real one.
    return Placement{0, best_x, best_y};
}

namespace {

PackResult pack_at(const std::vector<PixelSize>& sizes, int page_size, int padding) {
    std::vector<std::size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), 0);
    // Tallest first, then widest, then input order: the same inputs always give the same pages.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (sizes[a].height != sizes[b].height) return sizes[a].height > sizes[b].height;
        return sizes[a].width > sizes[b].width;
    });

    PackResult result;
    // Sized up front because rectangles are placed in sorted order but stored under their input
    // index.
    result.placements.resize(sizes.size());
    std::vector<SkylinePacker> pages;
    for (std::size_t index : order) {
        // Padding goes on both sides: a 10x10 image with padding 2 reserves 14x14 and its own
        // corner lies 2 pixels in. Checking this against the page first means that a new, empty
        // page has room for it.
        const int w = sizes[index].width + 2 * padding, h = sizes[index].height + 2 * padding;
        if (w > page_size || h > page_size)
            throw std::invalid_argument("a " + std::to_string(sizes[index].width) + "x" +
                                        std::to_string(sizes[index].height) + " image does not fit a " +
                                        std::to_string(page_size) + " page");
        std::optional<Placement> spot;
        int page = 0;
        // The increment still runs after a hit, so `page` ends one past the page used: a hit on
        // page 0 leaves 1. The new-page branch follows the same convention, and the placement
        // subtracts one.
        for (; page < static_cast<int>(pages.size()) && !spot; ++page) spot = pages[page].insert(w, h);
        if (!spot) {
            pages.emplace_back(page_size, page_size);
            page = static_cast<int>(pages.size());
            spot = pages.back().insert(w, h);
        }
        result.placements[index] = Placement{page - 1, spot->x + padding, spot->y + padding};
    }
    for (const SkylinePacker& page : pages) result.page_sizes.push_back({page.used_width(), page.used_height()});
    return result;
}

}  // namespace

PackResult pack_pages(const std::vector<PixelSize>& sizes, int page_size, int padding) {
    // The smallest square page, by powers of two, that holds everything at once; pages of the
    // largest size only when nothing smaller does.
    long area = 0;
    // The total area is a lower bound that skips hopeless sizes: 5000 pixels cannot fit 64x64 =
    // 4096, so the search begins at 128.
    for (const PixelSize& s : sizes) area += static_cast<long>(s.width + 2 * padding) * (s.height + 2 * padding);
    int side = 64;
    while (side < page_size && static_cast<long>(side) * side < area) side *= 2;
    for (; side < page_size; side *= 2) {
        bool fits_each = true;
        // Keeps pack_at() from throwing for an image that merely needs a larger page than this
        // one.
        for (const PixelSize& s : sizes) fits_each &= s.width + 2 * padding <= side && s.height + 2 * padding <= side;
        if (!fits_each) continue;
        PackResult attempt = pack_at(sizes, side, padding);
        // An attempt that spills onto a second page is dropped. No sizes at all give a result
        // without pages.
        if (attempt.page_sizes.size() <= 1) return attempt;
    }
    // page_size need not be a power of two, and an image too large even for it throws from here.
    return pack_at(sizes, page_size, padding);
}

}  // namespace atlas_tool
