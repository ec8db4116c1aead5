#pragma once
// A running hash (FNV-1a, 64 bits) over what decides a renderer's picture, so the render system
// can tell a renderer that stands still from one that moves or changes.

#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

#include "engine/base/math.hpp"

namespace engine {

class LookHash {
public:
    LookHash& bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) value_ = (value_ ^ p[i]) * 0x100000001b3ull;
        return *this;
    }
    LookHash& add(float v) { return bytes(&v, sizeof v); }
    LookHash& add(int v) { return bytes(&v, sizeof v); }
    LookHash& add(bool v) { return add(v ? 1 : 0); }
    LookHash& add(std::uint64_t v) { return bytes(&v, sizeof v); }
    LookHash& add(Vec2 v) { return add(v.x).add(v.y); }
    LookHash& add(Color c) { return add(c.r).add(c.g).add(c.b).add(c.a); }
    LookHash& add(std::string_view text) { return add(static_cast<int>(text.size())).bytes(text.data(), text.size()); }
    LookHash& add(std::span<const Vec2> points) {
        add(static_cast<int>(points.size()));
        for (Vec2 p : points) add(p);
        return *this;
    }
    std::uint64_t value() const { return value_; }

private:
    std::uint64_t value_ = 0xcbf29ce484222325ull;
};

}  // namespace engine
