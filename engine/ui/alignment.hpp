#pragma once
// Where a block sits inside a rectangle: text in a label, the cells of a grid.

namespace engine {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

// Share of the free width left of the block: 0 (left), 0.5, 1 (right).
constexpr float free_share(HAlign align) {
    return align == HAlign::Left ? 0.0f : align == HAlign::Center ? 0.5f : 1.0f;
}
// Share of the free height above the block: 0 (top), 0.5, 1 (bottom).
constexpr float free_share(VAlign align) {
    return align == VAlign::Top ? 0.0f : align == VAlign::Middle ? 0.5f : 1.0f;
}

}  // namespace engine
