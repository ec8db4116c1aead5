/*
 * Turns the live UI into indented text, one line per object. Canvases are laid out afresh and
 * taken back to front, and each one's children are walked recursively. An object's line is decided
 * after those of its children, so a container with nothing to show in or below it drops out, while
 * one above something seen becomes a group. The paths built here also name objects in the script
 * runner's messages.
 */
#include "app/ui_tree.hpp"

#include <cmath>
#include <optional>
#include <sstream>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/ui_button.hpp"
#include "engine/ui/ui_canvas.hpp"
#include "engine/ui/ui_input.hpp"
#include "engine/ui/ui_label.hpp"
#include "engine/ui/ui_picture.hpp"
#include "engine/ui/ui_sprite.hpp"

namespace app {
namespace {

// Escapes line breaks, quotes and backslashes, so a label of two lines still takes one line of
// output.
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '\n') out += "\\n";
        else if (c == '"' || c == '\\') out += std::string("\\") + c;
        else out += c;
    }
    return out + "\"";
}

bool on_screen(const engine::Widget& widget) {
    const engine::WidgetLayout& at = widget.layout();
    if (!at.visible || at.fully_clipped() || at.world_alpha <= 0) return false;
    if (dynamic_cast<const engine::UiLabel*>(&widget)) return true;  // its lines may run past its box
    // The canvas's screen starts at 0,0; a box that shares no area with it is out of sight.
    return !at.screen_visible_rect.intersect({{0, 0}, at.canvas->screen_size()}).empty();
}

// What a player sees of this object itself: its kind, with a label's text; empty when nothing.
std::string seen(const engine::GameObject& object, engine::UiInput* input) {
    const engine::Widget* widget = object.get_component<engine::Widget>();
    if (!widget || !on_screen(*widget)) return {};
    // Asked before the widget's own alpha, so a fully transparent button that still takes taps is
    // listed. An inactive button is described by its widget instead.
    if (auto* button = object.get_component<engine::UiButton>(); button && button->is_active_and_enabled()) {
        std::string line = "button";
        if (!button->is_enabled()) line += "  [disabled]";
        else if (input && input->reaches(*button)) {
            // Where a tap lands, in window pixels: what a test clicking the real window aims at.
            const std::optional<engine::Vec2> at = engine::tap_point(*widget);
            line += "  [reachable]";
            if (at) line += " at " + std::to_string(std::lround(at->x)) + "," + std::to_string(std::lround(at->y));
        }
        return line;
    }
    if (widget->color().a <= 0) return {};
    if (auto* label = dynamic_cast<const engine::UiLabel*>(widget))
        return label->text().empty() ? std::string() : "label  " + quoted(label->text());
    if (dynamic_cast<const engine::UiPicture*>(widget)) return "picture";
    if (dynamic_cast<const engine::UiSprite*>(widget)) return "sprite";
    return {};
}

// The lines of the object's subtree; a group line above children that show something.
std::vector<std::string> lines_below(const engine::GameObject& object, int depth, engine::UiInput* input) {
    std::vector<std::string> below;
    for (std::size_t i = 0; i < object.child_count(); ++i) {
        const engine::GameObject& child = object.child(i);
        if (!child.active_in_hierarchy() || child.get_component<engine::UiCanvas>()) continue;  // a canvas has its own tree
        std::vector<std::string> lines = lines_below(child, depth + 1, input);
        below.insert(below.end(), lines.begin(), lines.end());
    }
    std::string own = seen(object, input);
    // Nothing seen here or below: the whole subtree is left out.
    if (own.empty() && below.empty()) return {};
    if (own.empty()) own = "group";
    // The object's own line goes in above those of its children, two spaces per level: depth 2 is
    // indented by four.
    below.insert(below.begin(), std::string(static_cast<std::size_t>(depth) * 2, ' ') + object_path(object) + "  " + own);
    return below;
}

}  // namespace

std::string object_path(const engine::GameObject& object) {
    std::string path = object.name();
    // Climbs to the root, putting each parent in front: "BtnStart" becomes "Launch/BtnStart", then
    // "Hud/Launch/BtnStart".
    for (const engine::GameObject* at = object.parent(); at; at = at->parent()) path = at->name() + "/" + path;
    return path;
}

std::string describe_ui_tree(engine::World& world) {
    engine::UiInput* input = world.system<engine::UiInput>();
    std::ostringstream out;
    for (engine::UiCanvas* canvas : engine::UiCanvas::canvases_in_draw_order(world)) {
        // Visibility and reach are read from the layout, so it has to be current before the walk.
        canvas->update_layout();
        const engine::GameObject& root = canvas->game_object();
        out << object_path(root) << "  canvas  order " << canvas->sorting_order() << "\n";
        // The canvas line stands for the root, so the walk starts with its children at depth 1.
        for (std::size_t i = 0; i < root.child_count(); ++i) {
            const engine::GameObject& child = root.child(i);
            if (!child.active_in_hierarchy() || child.get_component<engine::UiCanvas>()) continue;
            for (const std::string& line : lines_below(child, 1, input)) out << line << "\n";
        }
    }
    return out.str();
}

}  // namespace app
