#pragma once

#include <string>
#include <vector>

#include "framework/scenes/Controller.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/Scheduler.h"
#include "platform/math/Vector2.h"
#include "platform/tween/Tween.h"

namespace Engine {
class Camera;
class GameObject;
class Transform;
namespace UI {
class Button;
class CanvasGroup;
class Image;
class Text;
}  // namespace UI
}  // namespace Engine

namespace Brennic::Ui::MainMenu {

// The intro cinematic a new player sees before creating the main character ("s_cinematicIntro"): a
// sequence of still scenes, each faded in from black with a caption and faded back to black. When
// the story ends, or the player skips it (its button, or the back key while it plays), the screen
// flags itself complete, which ends the loading screen's wait, and closes itself one frame later.
// While the screen is shown the HUD overlay, if there is one, is hidden. Main thread only.
class CinematicIntroScene final : public Rpg::SceneManager::Controller {
public:
    // One step of the story.
    struct SceneStep {
        // The still of the step; active only during its step.
        Engine::Ref<Engine::GameObject> SceneObject;
        // The caption's text key.
        std::string Message;
        // Seconds the step stays after its fade-in has started.
        float Duration = 0;
    };

    // --- Authored ---------------------------------------------------------------------------------
    Engine::Ref<Engine::UI::CanvasGroup> messageBox;
    Engine::Ref<Engine::UI::Text> messageText;
    float messageBoxFadeTime = 0.5f;
    float messageBoxFadeDelay = 0.5f;
    Engine::Ref<Engine::UI::Image> blackFade;
    float blackFadeTime = 1.0f;
    std::vector<SceneStep> steps;
    Engine::Ref<Engine::Camera> cameraScene;
    // The size (width, height) of the area of the stills that must stay in view.
    Engine::Vector2 mainBounds{16, 9};
    // The background pattern; its scale is its size in world units.
    Engine::Ref<Engine::Transform> spriteBackgroundPattern;
    Engine::Ref<Engine::UI::Button> skipButton;

    // --- State ------------------------------------------------------------------------------------
    Engine::RoutineHandle storyRoutine;
    Engine::Tween blackFadeTween;
    bool isPlayingCinematic = false;

    std::string SceneName() const override;
    void OnAwake() override;
    void OnActive(std::shared_ptr<Rpg::SceneManager::Data> data) override;
    // While the story plays, the same as the skip button; otherwise the screen closes.
    void OnKeyBack() override;

    // Stops the story at once: every still hidden, the cover black; then the end.
    void OnSkipButtonClicked();
    // Starts the end: not playing any more, flagged complete, closed one frame later.
    void EndCinematic();
    // Fits the camera to `mainBounds` (the whole width shows on a narrow screen) and the background to
    // the camera's view.
    void AdjustSceneSize();
    // Logs the safe area and opens the screen full-screen, without waiting.
    static void ShowCinematic();

protected:
    void OnEnable() override;

private:
    Engine::Routine Story();
    Engine::Task<void> End();
};

}  // namespace Brennic::Ui::MainMenu
