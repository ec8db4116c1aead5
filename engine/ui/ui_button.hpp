#pragma once
// A button: press, release and click events, with a colour tint and/or a scale as feedback.
//
// A click needs the pointer to go down and come up over this button without turning into a
// drag; the release fires either way. With is_enabled() false the button takes no input (it
// still covers what is behind it) and shows the disabled tint.
//
// Feedback: the tint multiplies the target widget's normal colour (its colour when the button
// was last at rest), the scale multiplies the normal scale of the target object. Both blend over
// `transition_seconds` of real time, so menus answer while the game is paused.

#include <vector>

#include "engine/base/handle.hpp"
#include "engine/base/math.hpp"
#include "engine/ui/ui_event.hpp"
#include "engine/ui/ui_pointer.hpp"

namespace engine {

class GameObject;
class Widget;

enum class ButtonFeedback { None, Tint, Scale, TintAndScale };

class UiButton : public UiPointerTarget {
public:
    enum class State { Normal, Hover, Pressed, Disabled };

    UiEvent<UiButton&> on_press;
    UiEvent<UiButton&> on_release;
    UiEvent<UiButton&> on_click;

    bool is_enabled() const { return is_enabled_; }
    void set_is_enabled(bool enabled);
    bool is_pressed() const { return !pressing_.empty(); }
    bool is_hovered() const { return !hovering_.empty(); }
    State state() const { return state_; }
    // Whether the keyboard's focus steps to it. A banner ad is clicked, never tabbed through.
    bool focusable = true;

    // Clicks from code (a keyboard shortcut, the back key): the click event and message, if
    // enabled.
    void click();

    ButtonFeedback feedback() const { return feedback_; }
    void set_feedback(ButtonFeedback feedback) { feedback_ = feedback; }
    // The widget tinted: the one set, else this object's widget, else the first below it.
    Widget* tint_target() const;
    void set_tint_target(Widget* widget);
    // The object scaled: the one set, else this object.
    GameObject& scale_target() const;
    void set_scale_target(GameObject* object);

    Color hover_tint() const { return hover_tint_; }
    Color pressed_tint() const { return pressed_tint_; }
    Color disabled_tint() const { return disabled_tint_; }
    void set_tints(Color hover, Color pressed, Color disabled);
    float hover_scale() const { return hover_scale_; }
    float pressed_scale() const { return pressed_scale_; }
    void set_scales(float hover, float pressed);
    // Real seconds a state change takes to show; 0 shows it at once.
    float transition_seconds() const { return transition_seconds_; }
    void set_transition_seconds(float seconds) { transition_seconds_ = seconds > 0 ? seconds : 0; }

    void on_pointer_down(const UiPointerEvent& event) override;
    void on_pointer_up(const UiPointerEvent& event, bool over_self) override;
    void on_pointer_click(const UiPointerEvent& event) override;
    void on_pointer_enter(const UiPointerEvent& event) override;
    void on_pointer_exit(const UiPointerEvent& event) override;

    void Update() override;
    void OnDisable() override;

protected:
    // After the click listeners; subclasses act on clicks here.
    virtual void clicked() {}

private:
    void refresh_state();
    void apply_feedback(float blend);
    Color state_tint() const;
    float state_scale() const;

    bool is_enabled_ = true;
    State state_ = State::Normal;
    std::vector<int> pressing_;  // pointer ids holding the button down
    std::vector<int> hovering_;
    int releasable_click_ = -1;  // the pointer whose release over the button may click

    ButtonFeedback feedback_ = ButtonFeedback::Tint;
    Ref<Widget> tint_target_;
    Ref<GameObject> scale_target_;
    Color hover_tint_{0.9f, 0.9f, 0.9f, 1};
    Color pressed_tint_{0.72f, 0.72f, 0.72f, 1};
    Color disabled_tint_{0.5f, 0.5f, 0.5f, 1};
    float hover_scale_ = 1.0f;
    float pressed_scale_ = 0.95f;
    float transition_seconds_ = 0.1f;

    // What the blend runs between.
    Color normal_color_, start_color_;
    Vec3 normal_scale_{1, 1, 1}, start_scale_{1, 1, 1};
    bool at_rest_ = true;  // Normal and fully blended: the target's looks are its own
    float blend_ = 1;
};

}  // namespace engine
