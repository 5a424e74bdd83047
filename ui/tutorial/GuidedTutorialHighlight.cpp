// The guided tutorial's highlight: the one control lifted above the dim overlay, the pointer on it,
// the hole of the mask for an invisible hit area, the message box kept out of its way, and the press
// that releases it.
#include <cmath>
#include <string>

#include "framework/widgets/ButtonLongPress.h"
#include "platform/core/GameObject.h"
#include "platform/core/Guard.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/media/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/Toggle.h"
#include "ui/tutorial/GuidedTutorial.h"
#include "ui/tutorial/InvertedMask.h"

namespace Brennic::Ui::Tutorial {

namespace {

using Engine::UI::Selectable;

// The camera a control's canvas is drawn through (a nested canvas reports its root's), or null for a
// screen-space overlay.
Engine::Camera* WorldCameraOf(const Engine::GameObject& object) {
    const Engine::UI::Canvas* canvas = Engine::UI::Canvas::Of(object);
    if (!canvas)
        return nullptr;
    const Engine::UI::Canvas& root = canvas->rootCanvas();
    if (root.renderMode == Engine::UI::RenderMode::ScreenSpaceOverlay)
        return nullptr;
    return root.worldCamera.Get();
}

// Null when the object has a plain transform, which callers have to allow for.
Engine::RectTransform* RectOf(Engine::GameObject& object) {
    return dynamic_cast<Engine::RectTransform*>(&object.transform());
}

void SetShown(Engine::Component* part, bool shown) {
    if (part)
        part->gameObject().SetActive(shown);
}

}  // namespace

// Lifts `control` above the dim layer, listens for its press and picks the overlay or the camera
// variant of the dimming. ReleaseControl undoes the lifting and the listeners. The message box is
// placed a frame later by ShowHighlightLater.
void GuidedTutorial::ShowHighlightObject(Selectable& control) {
    // Only the three kinds of control the tutorial can hear are lifted: another one would stay above
    // the overlay for good.
    auto* button = dynamic_cast<Engine::UI::Button*>(&control);
    auto* longPress = dynamic_cast<Helper::ButtonLongPress*>(&control);
    auto* toggle = dynamic_cast<Engine::UI::Toggle*>(&control);
    if (!button && !longPress && !toggle) {
        Engine::Log::Error("Not correct type");
        if (Engine::UI::CanvasGroup* root = rootCanvasGroup.Get())
            root->alpha = 1;
        return;
    }
    // Must come before the new control is lifted: the saved sorting values, the canvas and the
    // listeners are kept for one control only, and lifting first would overwrite what is needed to
    // restore the old one.
    if (Selectable* previous = highlightObject.Get(); previous && previous != &control)
        ReleaseControl(*previous);

    Engine::GameObject& object = control.gameObject();
    // Skipped when this control is already lifted, since saving again would record the raised
    // sorting order as the original one.
    if (!liftedCanvas_ || &liftedCanvas_->gameObject() != &object) {
        // A control that has a canvas of its own keeps it, lifted for the while and put back after.
        Engine::UI::Canvas* canvas = object.GetComponent<Engine::UI::Canvas>();
        canvasAdded_ = !canvas;
        if (!canvas)
            canvas = &object.AddComponent<Engine::UI::Canvas>();
        savedOverrideSorting_ = canvas->overrideSorting;
        savedSortingOrder_ = canvas->sortingOrder;
        canvas->overrideSorting = true;
        // One above the tutorial's main canvas, so an order of 900 there gives 901 here and the
        // control is drawn over the dim layer.
        canvas->sortingOrder = (mainCanvas ? mainCanvas->sortingOrder : 0) + 1;
        liftedCanvas_ = canvas;
        // A nested canvas needs its own raycaster to receive presses. Only one added here is
        // remembered, so a raycaster the control already had is not destroyed on release.
        if (!object.GetComponent<Engine::UI::GraphicRaycaster>())
            addedRaycaster_ = &object.AddComponent<Engine::UI::GraphicRaycaster>();
    }
    highlightObject = &control;

    removeListeners_.clear();
    Engine::Ref<GuidedTutorial> self(this);
    if (button) {
        const Engine::ListenerId id = button->onClick.AddListener([self] {
            if (self)
                self->OnHighlightObjectClicked();
        });
        removeListeners_.push_back([ref = Engine::Ref<Engine::UI::Button>(button), id] {
            if (ref)
                ref->onClick.RemoveListener(id);
        });
    } else if (longPress) {
        // A click and a hold both count as the press, and one remover takes both listeners away,
        // so whichever comes first ends the step.
        auto heard = [self] {
            if (self)
                self->OnHighlightObjectClicked();
        };
        const Engine::ListenerId click = longPress->onClick.AddListener(heard);
        const Engine::ListenerId hold = longPress->onHold.AddListener(heard);
        removeListeners_.push_back([ref = Engine::Ref<Helper::ButtonLongPress>(longPress), click, hold] {
            if (ref) {
                ref->onClick.RemoveListener(click);
                ref->onHold.RemoveListener(hold);
            }
        });
    } else {
        const Engine::ListenerId id = toggle->onValueChanged.AddListener([self](bool isOn) {
            if (self)
                self->OnHighlightToggleChanged(isOn);
        });
        removeListeners_.push_back([ref = Engine::Ref<Engine::UI::Toggle>(toggle), id] {
            if (ref)
                ref->onValueChanged.RemoveListener(id);
        });
    }

    if (!Engine::UI::Canvas::Of(object))
        Engine::Log::Error("Null parent canvas? " + object.name());
    // A control drawn through a camera gets the dim layer of the canvas that uses the same camera.
    // The overlay layer has to go off, because an overlay canvas is drawn over everything a camera
    // renders and would cover the lifted control. The pointer lies on that overlay canvas and is
    // hidden as well.
    if (Engine::Camera* camera = WorldCameraOf(object)) {
        if (Engine::UI::Canvas* canvas = worldCamCanvas.Get())
            canvas->worldCamera = camera;
        if (Engine::UI::Image* dim = blackImageWorldCam.Get())
            dim->SetEnabled(true);
        SetShown(blackImageOverlay.Get(), false);
        SetShown(highlightIndicator.Get(), false);
    } else {
        if (Engine::UI::Image* dim = blackImageWorldCam.Get())
            dim->SetEnabled(false);
        SetShown(blackImageOverlay.Get(), true);
        SetShown(highlightIndicator.Get(), true);
        if (Engine::RectTransform* indicator = highlightIndicator.Get())
            indicator->SetPosition(object.transform().position());
        if (InvertedMask* mask = invertedMask.Get()) {
            const auto* image = object.GetComponent<Engine::UI::Image>();
            // An image with an alpha below 0.001 is only a hit area: lifting it shows nothing, so
            // the mask is opened over it to let what lies beneath show through. A visible control
            // is seen above the dim layer by itself, and the hole is closed.
            const bool invisible = image && std::fabs(image->color.a) < 1e-3f;
            mask->SetMaskSize(invisible ? RectOf(object) : nullptr);
        }
    }
    StartCoroutine(ShowHighlightLater(Engine::Ref<Selectable>(&control)));
}

Engine::Routine GuidedTutorial::ShowHighlightLater(Engine::Ref<Selectable> control) {
    // Waits a frame so that the positions read below include any layout change made in between.
    // The control may be gone by then, hence the Ref.
    co_yield nullptr;
    Selectable* shown = control.Get();
    if (!shown)
        co_return;
    if (Engine::RectTransform* rect = RectOf(shown->gameObject()))
        AlignMessageBox(*rect);
    if (Engine::RectTransform* indicator = highlightIndicator.Get())
        indicator->SetPosition(shown->transform().position());
    // Raised last, after the box and the pointer have been put in place.
    if (Engine::UI::CanvasGroup* root = rootCanvasGroup.Get())
        root->alpha = 1;
}

// Takes the listeners off and puts the control's canvas back as it was. It leaves highlightObject
// alone, because OnHighlightObjectClicked still needs it afterwards to remember or handle the
// press.
void GuidedTutorial::ReleaseControl(Selectable& control) {
    for (const auto& remove : removeListeners_)
        remove();
    removeListeners_.clear();
    Engine::World& world = GetWorld();
    if (Engine::UI::GraphicRaycaster* raycaster = addedRaycaster_.Get();
        raycaster && &raycaster->gameObject() == &control.gameObject())
        world.Destroy(*raycaster);
    if (Engine::UI::Canvas* canvas = liftedCanvas_.Get();
        canvas && &canvas->gameObject() == &control.gameObject()) {
        // A canvas added for the tutorial is removed; one the control owned gets its values back.
        // A canvas with order 5 and no override, raised to 901, returns to exactly that.
        if (canvasAdded_) {
            world.Destroy(*canvas);
        } else {
            canvas->overrideSorting = savedOverrideSorting_;
            canvas->sortingOrder = savedSortingOrder_;
        }
    }
    addedRaycaster_ = nullptr;
    liftedCanvas_ = nullptr;
    SetShown(highlightIndicator.Get(), false);
}

// The control is released at once, even while a step change is running, so a second press is not
// heard. Only the consequence of the press is postponed.
void GuidedTutorial::OnHighlightObjectClicked() {
    if (Selectable* control = highlightObject.Get())
        ReleaseControl(*control);
    else
        SetShown(highlightIndicator.Get(), false);
    if (isTransitionRunning) {
        // Handled when the change ends, unless that change lifts another control meanwhile.
        pressedDuringChange_ = highlightObject;
        return;
    }
    HandlePress();
}

void GuidedTutorial::OnHighlightToggleChanged(bool isOn) {
    const Selectable* control = highlightObject.Get();
    Engine::Log::Info("Toggle changed, " + (control ? control->gameObject().name() : std::string()) +
                      ", val: " + (isOn ? "True" : "False"));
    OnHighlightObjectClicked();
}

void GuidedTutorial::HandlePress() {
    if (activeFeature == FeatureIntro) {
        StartStepChange();
    } else {
        SetVisible(false);
        // Called through a copy, so replacing OnFeatureHighlightClicked during the call does not
        // destroy the function being run.
        if (std::function<void()> callback = OnFeatureHighlightClicked)
            Engine::Guarded("the feature step's press", callback);
    }
    // This is what ShowFeatureStep waits for: the next feature step can go ahead only once the
    // press has been handled.
    highlightObject = nullptr;
}

void GuidedTutorial::ApplyPressDuringChange() {
    // Emptied while it is read, so one press is handled at most once. If the change has lit a
    // different control, the comparison fails and the old press is dropped.
    const Engine::Ref<Selectable> pressed = std::exchange(pressedDuringChange_, nullptr);
    if (pressed && pressed == highlightObject)
        HandlePress();
}

// Moves the message box up just far enough to uncover the target, always measuring from its
// original place so that lifts do not add up.
void GuidedTutorial::AlignMessageBox(const Engine::RectTransform& target) {
    Engine::RectTransform* box = messageBoxRect.Get();
    if (!box)
        return;
    box->SetPosition(originalMessageBoxPos);
    const Engine::UI::Rect boxRect = GetRect(*box);
    Engine::UI::Rect area = GetRect(target);
    // The position of a control drawn through a camera cannot be compared with that of the box on
    // the overlay canvas, so a placeholder rectangle stands in for it.
    if (WorldCameraOf(target.gameObject())) {
        if (const Engine::RectTransform* placeholder = placeHolderWorldHighlightPos.Get())
            area = GetRect(*placeholder);
    }
    // Strict comparisons: rectangles that merely share an edge do not overlap, and the box stays
    // where it is.
    const bool overlap = boxRect.xMin() < area.xMax() && area.xMin() < boxRect.xMax() &&
                         boxRect.yMin() < area.yMax() && area.yMin() < boxRect.yMax();
    if (!overlap)
        return;
    // Puts the lower edge of the box 20 units above the target's upper edge. With the box starting
    // at y 40 and the target ending at y 200, the lift is 200 - 40 + 20 = 180, and the box then
    // starts at 220.
    const float lift = area.yMax() - boxRect.yMin() + 20;
    box->SetPosition(box->position() + box->up() * lift);
}

// The size is in canvas units and the position in world units, so the size is scaled before the
// pivot offset is taken. At scale 1, position (960, 40), pivot (0.5, 0) and size 1000 x 300 give x
// from 460 to 1460 and y from 40 to 340.
Engine::UI::Rect GuidedTutorial::GetRect(const Engine::RectTransform& rectTransform) const {
    const float s = scaleFactor;
    const Engine::Vector3 position = rectTransform.position();
    const Engine::Vector2 size = rectTransform.rectSize();
    return {position.x - s * rectTransform.pivot.x * size.x, position.y - s * rectTransform.pivot.y * size.y,
            s * size.x, s * size.y};
}

}  // namespace Brennic::Ui::Tutorial
