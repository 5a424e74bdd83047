/*
 * Builds the guided tutorial's object tree in code and registers it as a template under a resource
 * path. BuildTutorial creates two canvases, one drawn as an overlay and one through a camera, and
 * stores the parts in the GuidedTutorial component, whose highlight code later switches between
 * them. The anchors, pivots and starting states set here are relied on by that code and by
 * InvertedMask, so they have to change together.
 */
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/tutorial/GuidedTutorial.h"
#include "ui/tutorial/InvertedMask.h"

namespace Brennic::Ui::Tutorial {

namespace {

using Engine::GameObject;
using Engine::RectTransform;
using Engine::Vector2;

// Above every screen, below the always-on-top message box and the screen transition.
constexpr int kTutorialSortingOrder = 900;

// Unchecked cast: use it only on objects made with CreateUI, as Child does, since a plain
// transform would be undefined behaviour.
RectTransform& Rect(GameObject& object) {
    return static_cast<RectTransform&>(object.transform());
}

// Fills the parent: the anchors go to its opposite corners and both offsets are zero, so the
// rectangle follows any change of the parent's size.
void Stretch(GameObject& object) {
    RectTransform& rect = Rect(object);
    rect.anchorMin = Vector2(0, 0);
    rect.anchorMax = Vector2(1, 1);
    rect.SetOffsetMin(Vector2(0, 0));
    rect.SetOffsetMax(Vector2(0, 0));
}

GameObject& Child(const char* name, GameObject& parent) {
    return GameObject::CreateUI(name, &parent.transform());
}

void BuildTutorial(GameObject& root) {
    auto& tutorial = root.AddComponent<GuidedTutorial>();
    tutorial.rootCanvasGroup = &root.AddComponent<Engine::UI::CanvasGroup>();

    // The overlay canvas: the dim layer with its hole, the pointer, the message box.
    GameObject& main = Child("MainCanvas", root);
    auto& canvas = main.AddComponent<Engine::UI::Canvas>();
    // The highlight code reads this order and lifts a control to one above it, here 901.
    canvas.sortingOrder = kTutorialSortingOrder;
    tutorial.mainCanvas = &canvas;
    // Siblings are drawn in the order they are created, so the dim layer comes first, then the
    // pointer, then the message box on top.
    GameObject& dim = Child("BlackImageOverlay", main);
    Stretch(dim);
    auto& mask = dim.AddComponent<InvertedMask>();
    mask.color = Engine::Color(0, 0, 0, 0.7f);
    GameObject& hole = Child("MaskSize", dim);
    // Both anchors and the pivot sit at the lower-left corner. InvertedMask depends on this: it
    // uses the anchored position as the hole's corner and sizeDelta as its full size. The zero
    // size starts the hole closed.
    Rect(hole).anchorMin = Vector2(0, 0);
    Rect(hole).anchorMax = Vector2(0, 0);
    Rect(hole).pivot = Vector2(0, 0);
    Rect(hole).sizeDelta = Vector2(0, 0);
    mask.maskSize = &Rect(hole);
    tutorial.invertedMask = &mask;
    tutorial.blackImageOverlay = &mask;

    GameObject& indicator = Child("HighlightIndicator", main);
    // The pointer is placed right on the lit control, so it must not catch the presses meant for
    // it.
    indicator.AddComponent<Engine::UI::Image>().raycastTarget = false;
    Rect(indicator).sizeDelta = Vector2(80, 80);
    tutorial.highlightIndicator = &Rect(indicator);

    GameObject& messageBox = Child("MessageBox", main);
    Stretch(messageBox);
    tutorial.messageBox = &messageBox.AddComponent<Engine::UI::CanvasGroup>();
    GameObject& box = Child("Box", messageBox);
    // Bottom centre, 40 units above the parent's lower edge: the box spans 40 to 340 in height
    // before AlignMessageBox lifts it.
    Rect(box).anchorMin = Vector2(0.5f, 0);
    Rect(box).anchorMax = Vector2(0.5f, 0);
    Rect(box).pivot = Vector2(0.5f, 0);
    Rect(box).sizeDelta = Vector2(1000, 300);
    Rect(box).anchoredPosition = Vector2(0, 40);
    box.AddComponent<Engine::UI::Image>();
    // The button sits on the box itself, so a press on the box's background counts as asking for
    // the next message.
    tutorial.nextMessageButton = &box.AddComponent<Engine::UI::Button>();
    GameObject& left = Child("LeftAvatar", box);
    tutorial.leftAvatarImage = &left.AddComponent<Engine::UI::Image>();
    GameObject& right = Child("RightAvatar", box);
    tutorial.rightAvatarImage = &right.AddComponent<Engine::UI::Image>();
    GameObject& message = Child("Message", box);
    auto& text = message.AddComponent<Engine::UI::Text>();
    text.supportRichText = true;
    tutorial.messageText = &text;

    // The canvas drawn through the camera of a control that lies on a camera canvas, with its own
    // dim layer, and the rectangle that stands for such a control when the message box is placed.
    GameObject& world = Child("WorldCamCanvas", root);
    auto& worldCanvas = world.AddComponent<Engine::UI::Canvas>();
    // No camera is set here; ShowHighlightObject assigns the one the lit control is drawn through.
    worldCanvas.renderMode = Engine::UI::RenderMode::ScreenSpaceCamera;
    worldCanvas.sortingOrder = kTutorialSortingOrder;
    tutorial.worldCamCanvas = &worldCanvas;
    GameObject& worldDim = Child("BlackImageWorldCam", world);
    Stretch(worldDim);
    auto& worldImage = worldDim.AddComponent<Engine::UI::Image>();
    worldImage.color = Engine::Color(0, 0, 0, 0.7f);
    // Starts off, and is switched through the image component, while the overlay's dim layer is
    // switched through its whole object.
    worldImage.SetEnabled(false);
    tutorial.blackImageWorldCam = &worldImage;
    // Belongs to the main canvas, not the camera one, so that its rectangle can be compared
    // directly with the message box.
    GameObject& placeholder = Child("PlaceHolderWorldHighlightPos", main);
    Rect(placeholder).sizeDelta = Vector2(300, 300);
    tutorial.placeHolderWorldHighlightPos = &Rect(placeholder);

    // The listener holds a Ref and tests it, so a press arriving after the tutorial is destroyed
    // does nothing.
    Engine::Ref<GuidedTutorial> self(&tutorial);
    tutorial.nextMessageButton->onClick.AddListener([self] {
        if (self)
            self->OnNextMessageClicked();
    });
}

}  // namespace

// The template goes into the resources of this one world, so each world that shows the tutorial
// needs its own call.
void RegisterTutorialResources(Engine::World& world) {
    world.resources().AddTemplate("Setting/TutorialManager",
                                  Engine::MakeUITemplate("TutorialManager", BuildTutorial));
}

}  // namespace Brennic::Ui::Tutorial
