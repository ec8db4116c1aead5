#pragma once
// Snaps a scroll view to the child of its content nearest the view's centre when a drag ends
// (a level picker that always rests on one level), and tells who is centred.
//
// Sits on the scroll view's object or below it (the content object, say); it finds the scroll
// view above. The centred child is known, and on_center fired, as soon as the snap begins.

#include "engine/base/handle.hpp"
#include "engine/core/component.hpp"
#include "engine/ui/ui_event.hpp"
#include "engine/ui/ui_scroll_view.hpp"

namespace engine {

class GameObject;

class UiCenterOnChild : public Component {
public:
    UiEvent<GameObject&> on_center;

    UiScrollView* scroll_view() const { return view_.get(); }
    GameObject* centered_object() const { return centered_.get(); }

    // Snaps to the active child of the content nearest the view's centre along the moving axes.
    void recenter();
    // Centres on this child of the content and reports it.
    void center_on(GameObject& child, bool instant = false);
    // The active child of the content nearest the view's centre now, or nullptr.
    GameObject* nearest_child() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<UiScrollView> view_;
    Ref<GameObject> centered_;
    UiEvent<UiScrollView&>::Id listener_ = 0;
};

}  // namespace engine
