#pragma once
// Named references to assets other rooms own: sprites (render) and sound clips (audio). In a
// template the field is the asset's name as a string; "" or null is none. The assets room only
// checks the name is well formed; the owning room can install a check of its own through
// ComponentRegistry::set_name_check<SpriteRef>(...) (is there a sprite of that name?) and looks
// the name up itself when it draws or plays. Another kind is one tag struct away:
//   struct FontKind { static constexpr std::string_view kLabel = "font"; };
//   using FontRef = engine::AssetName<FontKind>;

#include <string>
#include <string_view>
#include <utility>

namespace engine {

template <class Kind>
class AssetName {
public:
    using KindTag = Kind;

    AssetName() = default;
    explicit AssetName(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    bool empty() const { return name_.empty(); }
    explicit operator bool() const { return !name_.empty(); }
    bool operator==(const AssetName&) const = default;

private:
    std::string name_;
};

struct SpriteKind {
    static constexpr std::string_view kLabel = "sprite";
};
struct ClipKind {
    static constexpr std::string_view kLabel = "clip";
};

using SpriteRef = AssetName<SpriteKind>;
using ClipRef = AssetName<ClipKind>;

}  // namespace engine
