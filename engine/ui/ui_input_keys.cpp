// The keyboard half of UiInput: actions to the buttons a player could reach, and the focus.

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/game_object.hpp"
#include "engine/ui/ui_button.hpp"
#include "engine/ui/ui_canvas.hpp"
#include "engine/ui/ui_input.hpp"
#include "engine/ui/ui_key_shortcut.hpp"
#include "engine/ui/ui_scroll_view.hpp"
#include "engine/ui/widget.hpp"

namespace engine {
namespace {

bool confirms(std::string_view action) {
    return action == UiInput::kConfirmAction || action == UiInput::kConfirmAlias;
}

bool answers(std::string_view bound, std::string_view action) {
    return bound == action || (confirms(action) && confirms(bound));
}

UiPointerEvent key_event() {
    UiPointerEvent event;
    event.pointer_id = UiKeyShortcut::kKeyPointer;
    return event;
}

// Higher is drawn later: canvases back to front, then the draw list of each.
std::pair<int, int> draw_rank(const Widget& widget, const std::vector<UiCanvas*>& canvases) {
    const WidgetLayout& at = widget.layout();
    auto canvas = std::find(canvases.begin(), canvases.end(), at.canvas);
    return {static_cast<int>(canvas - canvases.begin()), at.draw_order};
}

// The scroll view whose content holds the object, if any: its buttons may be scrolled out of
// sight, and the keyboard still reaches them by scrolling them back.
UiScrollView* scroll_view_holding(const GameObject& object) {
    for (const GameObject* up = object.parent(); up; up = up->parent())
        if (auto* view = up->get_component<UiScrollView>()) {
            const GameObject* content = view->content();
            for (const GameObject* inside = &object; content && inside; inside = inside->parent())
                if (inside == content) return view->is_active_and_enabled() ? view : nullptr;
            return nullptr;
        }
    return nullptr;
}

struct Placed {
    UiButton* button;
    Vec2 centre;
    float half_height;
};

// Rows top to bottom, each left to right. A button starts a new row when its centre lies below
// the middle half of the row's first button; so slightly uneven rows still read as one.
std::vector<UiButton*> in_reading_order(std::vector<Placed> placed) {
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) { return a.centre.y < b.centre.y; });
    std::vector<UiButton*> order;
    for (std::size_t row = 0; row < placed.size();) {
        std::size_t end = row + 1;
        const float reach = std::max(placed[row].half_height * 0.5f, 1.0f);
        while (end < placed.size() && placed[end].centre.y - placed[row].centre.y < reach) ++end;
        std::stable_sort(placed.begin() + static_cast<std::ptrdiff_t>(row), placed.begin() + static_cast<std::ptrdiff_t>(end),
                         [](const Placed& a, const Placed& b) { return a.centre.x < b.centre.x; });
        for (std::size_t i = row; i < end; ++i) order.push_back(placed[i].button);
        row = end;
    }
    return order;
}

}  // namespace

void UiInput::add_shortcut(UiKeyShortcut& shortcut) {
    for (const Ref<UiKeyShortcut>& known : shortcuts_)
        if (known.get() == &shortcut) return;
    shortcuts_.emplace_back(&shortcut);
}

void UiInput::remove_shortcut(UiKeyShortcut& shortcut) {
    std::erase_if(shortcuts_, [&](const Ref<UiKeyShortcut>& known) { return !known || known.get() == &shortcut; });
}

UiKeyShortcut* UiInput::topmost_shortcut_for(std::string_view action) {
    lay_out();
    const std::vector<UiCanvas*> canvases = UiCanvas::canvases_in_draw_order(world_);
    UiKeyShortcut* best = nullptr;
    std::pair<int, int> best_rank{-1, -1};
    for (const Ref<UiKeyShortcut>& ref : shortcuts_) {
        UiKeyShortcut* shortcut = ref.get();
        if (!shortcut || !answers(shortcut->action, action)) continue;
        UiButton* button = shortcut->button();
        if (!button || !reaches_as_laid_out(*button)) continue;
        const std::pair<int, int> rank = draw_rank(*button->game_object().get_component<Widget>(), canvases);
        if (!best || rank > best_rank) {
            best = shortcut;
            best_rank = rank;
        }
    }
    return best;
}

bool UiInput::action_down(std::string_view action) {
    ++press_edges_;
    // A press whose button went away meanwhile (hidden, destroyed) holds nothing any more: the
    // key is free, even when its up was lost.
    std::erase_if(key_presses_, [](const KeyPress& held) {
        if (held.shortcut) return !held.shortcut->held();
        return !held.button || !held.button->is_pressed();
    });
    for (const KeyPress& held : key_presses_)
        if (held.action == action) return false;
    if (confirms(action)) {
        if (UiButton* button = focused()) {
            key_presses_.push_back({std::string(action), {}, Ref<UiButton>(button)});
            button->on_pointer_down(key_event());
            return true;
        }
    }
    UiKeyShortcut* shortcut = topmost_shortcut_for(action);
    if (!shortcut) return false;
    if (!shortcut->press()) return false;
    key_presses_.push_back({std::string(action), Ref<UiKeyShortcut>(shortcut), {}});
    return true;
}

bool UiInput::action_up(std::string_view action) {
    ++press_edges_;
    std::vector<KeyPress> letting_go;
    for (auto it = key_presses_.begin(); it != key_presses_.end();) {
        if (it->action == action) {
            letting_go.push_back(std::move(*it));
            it = key_presses_.erase(it);
        } else {
            ++it;
        }
    }
    bool taken = false;
    for (KeyPress& held : letting_go) {
        if (UiKeyShortcut* shortcut = held.shortcut.get()) {
            taken = shortcut->release() || taken;
        } else if (UiButton* button = held.button.get()) {
            // Hidden or disabled while held, the button has let go already and does not click.
            button->on_pointer_up(key_event(), true);
            if (held.button) button->on_pointer_click(key_event());
            taken = true;
        }
    }
    return taken;
}

bool UiInput::can_focus_as_laid_out(const UiButton& button) const {
    return button.focusable && button.is_active_and_enabled() && button.is_enabled() && reaches_as_laid_out(button);
}

// A button its scroll view has scrolled out of sight, in a view the player can reach: the
// keyboard may go to it (step_focus scrolls it into view).
bool UiInput::can_scroll_to_as_laid_out(const UiButton& button) const {
    if (!button.focusable || !button.is_active_and_enabled() || !button.is_enabled()) return false;
    const UiScrollView* view = scroll_view_holding(button.game_object());
    if (!view) return false;
    const Widget* frame = view->game_object().get_component<Widget>();
    const std::optional<Vec2> middle = frame ? tap_point(*frame) : std::nullopt;
    if (!middle) return false;
    // Whatever a tap in the view's middle lands on must belong to the view (nothing covers it).
    const Widget* hit = find_hit(*middle).widget;
    for (const GameObject* up = hit ? &hit->game_object() : nullptr; up; up = up->parent())
        if (up == &view->game_object()) return true;
    return false;
}

std::vector<UiButton*> UiInput::focus_order() {
    lay_out();
    std::vector<Placed> placed;
    for (UiButton* button : world_.find_objects_of_type<UiButton>()) {
        const Widget& widget = *button->game_object().get_component<Widget>();
        if (can_focus_as_laid_out(*button))
            placed.push_back({button, *tap_point(widget), widget.layout().screen_rect.height() / 2});
        else if (can_scroll_to_as_laid_out(*button))
            placed.push_back({button, widget.layout().screen_rect.center(), widget.layout().screen_rect.height() / 2});
    }
    return in_reading_order(std::move(placed));
}

UiButton* UiInput::focused() {
    UiButton* button = focus_.get();
    if (!button) return nullptr;
    lay_out();
    if (!can_focus_as_laid_out(*button)) {
        focus_.reset();
        return nullptr;
    }
    return button;
}

bool UiInput::set_focus(UiButton& button) {
    lay_out();
    if (!can_focus_as_laid_out(button)) return false;
    focus_ = Ref<UiButton>(&button);
    return true;
}

bool UiInput::step_focus(int step) {
    const std::vector<UiButton*> order = focus_order();
    if (order.empty()) {
        focus_.reset();
        return false;
    }
    const auto at = std::find(order.begin(), order.end(), focus_.get());
    const int count = static_cast<int>(order.size());
    int next = 0;
    if (at == order.end()) next = step > 0 ? 0 : count - 1;
    else next = ((static_cast<int>(at - order.begin()) + step) % count + count) % count;
    UiButton* chosen = order[static_cast<std::size_t>(next)];
    if (UiScrollView* view = scroll_view_holding(chosen->game_object()); view && !can_focus_as_laid_out(*chosen)) {
        view->center_on(chosen->game_object(), true);  // into sight, then back within the list's ends
        view->restrict_within_bounds(true);
        lay_out();
    }
    focus_ = Ref<UiButton>(chosen);
    return true;
}

bool UiInput::focus_next() {
    ++press_edges_;
    return step_focus(1);
}
bool UiInput::focus_previous() {
    ++press_edges_;
    return step_focus(-1);
}

}  // namespace engine
