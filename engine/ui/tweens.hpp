#pragma once
// The tweens of a widget's object: Transform local position, scale and rotation about z; the
// widget's alpha and colour. Each moves `from` → `to`; see Tween for the timing.
//
//   auto& fade = panel.add_component<engine::TweenAlpha>();
//   fade.set_values(0, 1);  fade.set_duration(0.25);  fade.set_ignore_time_scale(true);
//   fade.on_finished.add([](engine::Tween&) { ... });
//
// begin_tween<T>(object, duration, to) finds or adds the tween, starts it at the current value
// and plays it forward from the beginning.

#include "engine/base/math.hpp"
#include "engine/core/game_object.hpp"
#include "engine/ui/tween.hpp"

namespace engine {

class Widget;

template <class V>
class ValueTween : public Tween {
public:
    using Value = V;
    V from() const { return from_; }
    V to() const { return to_; }
    void set_from(V value) { from_ = value; }
    void set_to(V value) { to_ = value; }
    void set_values(V from, V to) {
        from_ = from;
        to_ = to;
    }
    // The property as it is now.
    virtual V value() const = 0;

protected:
    V from_{};
    V to_{};
};

// Local position, canvas pixels from the anchor point.
class TweenPosition : public ValueTween<Vec3> {
public:
    Vec3 value() const override;

protected:
    void apply(float share) override;
};

class TweenScale : public ValueTween<Vec3> {
public:
    TweenScale() { from_ = to_ = {1, 1, 1}; }
    Vec3 value() const override;

protected:
    void apply(float share) override;
};

// Local rotation about z, degrees (the short or long way as from/to say: 0 → 360 turns once).
class TweenRotation : public ValueTween<float> {
public:
    float value() const override;

protected:
    void apply(float share) override;
};

// Alpha of the object's widget.
class TweenAlpha : public ValueTween<float> {
public:
    TweenAlpha() { from_ = to_ = 1; }
    float value() const override;

protected:
    void apply(float share) override;

private:
    Widget* target() const;
    mutable bool warned_ = false;  // a missing widget is reported once
};

// Colour of the object's widget (a sprite's or label's tint).
class TweenColor : public ValueTween<Color> {
public:
    Color value() const override;

protected:
    void apply(float share) override;

private:
    Widget* target() const;
    mutable bool warned_ = false;  // a missing widget is reported once
};

template <class T>
T& begin_tween(GameObject& object, double duration, typename T::Value to) {
    T* tween = object.get_component<T>();
    if (!tween) tween = &object.add_component<T>();
    tween->set_values(tween->value(), to);
    tween->set_duration(duration);
    tween->play(true);
    tween->reset_to_beginning();
    if (duration <= 0) tween->Update();  // arrive now, not next frame
    return *tween;
}

}  // namespace engine
