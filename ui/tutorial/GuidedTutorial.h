#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/scenes/TutorialManager.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/Task.h"
#include "platform/math/Vector3.h"
#include "platform/media/Sprite.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Event.h"
#include "platform/ui/Rect.h"

namespace Engine {
class RectTransform;
class World;
namespace UI {
class Button;
class Canvas;
class CanvasGroup;
class Graphic;
class GraphicRaycaster;
class Image;
class Selectable;
class Text;
}  // namespace UI
}  // namespace Engine

namespace Brennic::Ui::Tutorial {

class InvertedMask;

// The guided tutorial behind the framework's `TutorialManager`: the persistent overlay that dims the
// screen, shows a message box with a speaker portrait, lifts exactly one control of the screen
// underneath above the dim layer and lets only that control be pressed. It runs the intro, six
// parts of message steps read from the configuration when the object is created, driven by the
// screens' hooks (register a step's control, resume a paused step, start or force-complete a part),
// and saves the intro's progress on the player document and the server.
//
// One object per run of the loading screen: the newest replaces the one before, so every run starts
// again from the save. Step changes are frame routines hosted here: a change shows its step a frame
// after it starts (two after a pause), and a press of the lifted control while a change runs is kept
// and handled when it ends. The message box fades on unscaled time. Main thread only.
class GuidedTutorial final : public TutorialManager {
public:
    // One message step.
    struct TutorialMessageConfig {
        int PartId = 0;  // the step id
        std::string CharacterId;
        int AvatarPosition = 0;  // 0: portrait on the left
        std::string Message;     // localisation key
        bool WaitUserInput = false;
        bool PauseNextMessage = false;
    };

    // The guided tutorial holding `TutorialManager::Instance`, or null.
    static GuidedTutorial* Instance();

    // --- Parts of the overlay, set by its builder ---------------------------------------------------
    Engine::Ref<Engine::UI::CanvasGroup> rootCanvasGroup;
    Engine::Ref<Engine::UI::Canvas> mainCanvas;
    Engine::Ref<Engine::UI::Canvas> worldCamCanvas;
    Engine::Ref<Engine::UI::CanvasGroup> messageBox;
    Engine::Ref<Engine::UI::Image> leftAvatarImage;
    Engine::Ref<Engine::UI::Image> rightAvatarImage;
    Engine::Ref<Engine::UI::Text> messageText;
    Engine::Ref<Engine::UI::Button> nextMessageButton;  // the tap-to-continue control
    float messageBoxFadeTime = 0.3f;
    Engine::Ref<Engine::RectTransform> highlightIndicator;
    Engine::SpriteAtlasPtr characterAtlas;
    Engine::Ref<Engine::UI::Graphic> blackImageOverlay;  // the dim layer over screen-space canvases
    Engine::Ref<Engine::UI::Image> blackImageWorldCam;   // the dim layer on `worldCamCanvas`
    Engine::Ref<InvertedMask> invertedMask;
    Engine::Ref<Engine::RectTransform> placeHolderWorldHighlightPos;

    // --- State ------------------------------------------------------------------------------------
    std::vector<TutorialMessageConfig> messageConfigs;  // every intro step, in table order
    std::vector<TutorialMessageConfig> currentMessageConfigs;
    int currentStepIndex = -1;
    bool isPausing = false;
    bool isTransitionRunning = false;
    bool isQuickChecking = false;
    std::map<int, Engine::Ref<Engine::UI::Selectable>> highlightObjectDic;
    Engine::Ref<Engine::UI::Selectable> highlightObject;
    std::function<void(int stepId, bool waitUserInput)> onStartStep;
    std::function<void(int part)> onCompletePartCallback;
    // Called when the player presses a feature step's lifted control.
    std::function<void()> OnFeatureHighlightClicked;
    Engine::Tween showMessageTween;
    Engine::Vector3 originalMessageBoxPos;
    Engine::Ref<Engine::RectTransform> messageBoxRect;
    float scaleFactor = 1;

    // --- Intro hooks --------------------------------------------------------------------------------
    // The saved part (at least 1; 100 without a player document), and "intro" active while a part
    // remains. Throws std::runtime_error when the configuration has no intro step or the save no
    // "intro" entry.
    void CheckCurrentPart() override;
    bool QuickCheckTutorial(int part, Engine::GameObject* control) override;
    void SetHighlightObject(int partId, Engine::UI::Selectable* control) override;
    // Refused (false) while a step change is between its frames, so two callers cannot both move on.
    bool ResumeTutorial(int partId) override;
    void ForceCompletePart(int part) override;
    void SaveCompletedPart(int nextPart) override;
    // Shows the steps of the current part from the first.
    void ShowMessage(std::function<void(int stepId, bool waitUserInput)> onStartStep,
                     std::function<void(int part)> onCompletePart);
    // The tap-to-continue control: the next step, while the intro shows a step that does not wait
    // for its control and no change runs.
    void OnNextMessageClicked();
    // The developer console's "skipTut": the intro marked done and saved, the overlay hidden.
    static void ForceSkipTutorial();

    // --- Highlight ----------------------------------------------------------------------------------
    // Lifts `control` above the overlay in place (its own canvas and ray caster), points at it and
    // listens for its press; only a Button, a ButtonLongPress or a Toggle is lifted.
    void ShowHighlightObject(Engine::UI::Selectable& control);
    void OnHighlightObjectClicked();
    void OnHighlightToggleChanged(bool isOn);
    // Moves the message box up, out of the way of `target`, when they overlap.
    void AlignMessageBox(const Engine::RectTransform& target);
    // A rectangle in screen units: the transform's world position less its pivot's share of its
    // size, both scaled by the overlay's scale factor.
    Engine::UI::Rect GetRect(const Engine::RectTransform& rectTransform) const;

    // The message and portrait of a step.
    void SetMessage(const TutorialMessageConfig& step);
    // True: the message box fades in from transparent. False: it fades out and the tutorial object
    // goes inactive at once.
    void SetVisible(bool visible);

protected:
    void OnSingletonAwake() override;
    void OnSingletonDestroy() override;
    void OnEnable() override;

private:
    // The steps of the current part, in table order (contiguous rows only).
    std::vector<TutorialMessageConfig> StepsOfPart(int part) const;
    void StartStepChange();
    Engine::Routine StepChange();
    Engine::Routine ShowHighlightLater(Engine::Ref<Engine::UI::Selectable> control);
    // Gives the lifted control back its own order and input.
    void ReleaseControl(Engine::UI::Selectable& control);
    // The press of the lifted control: the intro moves on, a feature step hides and calls back.
    void HandlePress();
    void ApplyPressDuringChange();
    Engine::Task<void> SendCompletedPart(int nextPart);
    int IntroDonePart() const;

    Engine::RoutineHandle stepChange_;
    bool scaleFactorStored_ = false;
    // The lifted control's canvas (added, or its own with the order it had) and the ray caster added.
    Engine::Ref<Engine::UI::Canvas> liftedCanvas_;
    bool canvasAdded_ = false;
    bool savedOverrideSorting_ = false;
    int savedSortingOrder_ = 0;
    Engine::Ref<Engine::UI::GraphicRaycaster> addedRaycaster_;
    std::vector<std::function<void()>> removeListeners_;
    // The control pressed while a step change ran.
    Engine::Ref<Engine::UI::Selectable> pressedDuringChange_;
    int saveSerial_ = 0;
    int appliedOffersSerial_ = 0;
};

// Makes the built-in resource "Setting/TutorialManager": the overlay (canvas with its dim layers, the
// mask and its hole, the indicator, the message box with portraits, text and tap-to-continue
// control, the camera-canvas placeholder) with a guided tutorial on its root. The loading screen
// instantiates it on each of its runs.
void RegisterTutorialResources(Engine::World& world);

}  // namespace Brennic::Ui::Tutorial
