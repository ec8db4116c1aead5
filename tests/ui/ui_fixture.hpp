#pragma once
// A world with a 1280 × 720 canvas, pointer input and a driver, plus fakes for the renderer's
// fonts and atlases.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/world.hpp"
#include "engine/ui/sprite_size_provider.hpp"
#include "engine/ui/text_measurer.hpp"
#include "engine/ui/ui_button.hpp"
#include "engine/ui/ui_canvas.hpp"
#include "engine/ui/ui_driver.hpp"
#include "engine/ui/ui_input.hpp"
#include "engine/ui/ui_sprite.hpp"
#include "engine/ui/widget.hpp"

namespace engine::testing {

constexpr double kFrame = 1.0 / 60.0;

// Every glyph, Latin or Cyrillic, is 0.6 × size wide; a line is 1.25 × size tall.
class FakeTextMeasurer : public TextMeasurer {
public:
    Vec2 measure(std::string_view font, int size, std::string_view line) const override {
        return {0.6f * static_cast<float>(size) * static_cast<float>(code_points(line)), line_height(font, size)};
    }
    float line_height(std::string_view /*font*/, int size) const override { return 1.25f * static_cast<float>(size); }

    static int code_points(std::string_view text) {
        int count = 0;
        for (char c : text)
            if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
        return count;
    }
};

class FakeSpriteSizes : public SpriteSizeProvider {
public:
    std::map<std::string, Vec2, std::less<>> sizes;
    std::optional<Vec2> native_size(std::string_view name) const override {
        auto it = sizes.find(name);
        if (it == sizes.end()) return std::nullopt;
        return it->second;
    }
};

struct UiWorld : ::testing::Test {
    FakeTextMeasurer measurer;
    FakeSpriteSizes sprites;
    World world;
    UiInput& input;
    GameObject& root;
    UiCanvas& canvas;
    UiDriver driver;

    UiWorld()
        : input(world.add_system<UiInput>(world)),
          root(world.create("Canvas")),
          canvas(root.add_component<UiCanvas>()),
          driver(world, input) {
        world.time().set_fixed_delta(kFrame);
        canvas.set_text_measurer(&measurer);
        canvas.set_sprite_sizes(&sprites);
    }

    // A widget of type W on a new object under `parent`, `position` from its anchor point.
    template <class W = Widget>
    W& add(GameObject& parent, std::string name, Vec2 size, Vec2 position = {}, HAnchor h = HAnchor::Center,
           VAnchor v = VAnchor::Center) {
        GameObject& object = world.create(std::move(name), &parent);
        object.transform().set_local_position({position.x, position.y, 0});
        W& widget = object.template add_component<W>();
        widget.set_size(size);
        widget.set_anchor(h, v);
        return widget;
    }

    // A sprite with a button on it; feedback off so colours stay put unless a test asks.
    template <class B = UiButton>
    B& add_button(GameObject& parent, std::string name, Vec2 size, Vec2 position = {}) {
        UiSprite& sprite = add<UiSprite>(parent, std::move(name), size, position);
        B& button = sprite.game_object().template add_component<B>();
        button.set_feedback(ButtonFeedback::None);
        return button;
    }

    void layout() { canvas.update_layout(); }
};

}  // namespace engine::testing
