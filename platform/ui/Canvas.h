#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Engine {
class Camera;
}

namespace Engine::UI {

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

// The root of a drawn interface tree, as state: where it sorts, which camera draws it and its scale.
// Draw order: canvases in overlay mode lie above those drawn through a camera; among those, a higher
// `sortingOrder` lies above. A nested canvas sorts with its parent canvas unless `overrideSorting`.
// A root canvas that is not in world space takes the screen's size divided by `scaleFactor` as its
// rectangle (set when it wakes and on every update), as the engine drives it.
class Canvas final : public Component {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    bool overrideSorting = false;
    Ref<Camera> worldCamera;
    float planeDistance = 100;
    float scaleFactor = 1;

    // The canvas highest up the hierarchy that contains this one (this one when none does).
    Canvas& rootCanvas() const;
    bool isRootCanvas() const { return &rootCanvas() == this; }
    // The canvas whose sorting order places this one: itself when root or overriding, else its
    // parent canvas's sorting canvas.
    const Canvas& sortingCanvas() const;
    // The nearest canvas on `object` or above it, disabled ones included; null when there is none.
    static Canvas* Of(const GameObject& object);

protected:
    void Awake() override { FitScreen(); }
    void Update() override { FitScreen(); }

private:
    void FitScreen();
};

}  // namespace Engine::UI
