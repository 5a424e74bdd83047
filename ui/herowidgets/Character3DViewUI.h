#pragma once

#include <memory>
#include <string>

#include "platform/core/Object.h"
#include "platform/core/Singleton.h"
#include "platform/ui/EventInterfaces.h"
#include "ui/herowidgets/DragRotation.h"

namespace Engine {
class Transform;
namespace UI {
struct PointerEventData;
}
}  // namespace Engine

namespace Brennic::Game::Model {
class CharacterModel;
}
namespace Brennic::Game::View {
class Character3DModel;
}

namespace Brennic::Ui::InGame {

// The one shared 3D hero preview of the menus: at most one hero model and the main character's
// model, put under an anchor the calling screen gives, turned about the vertical axis by drags on a
// drag surface with inertia after release. Loading another hero releases and destroys the previous
// one (its template stays counted by the resource manager until the table overflows); the main
// character's model is built once, hidden between uses and re-dressed only when asked. It takes
// `Instance` when it wakes, without a check, and hides itself. Main thread only.
class Character3DViewUI final
    : public Engine::SingletonComponent<Character3DViewUI, Engine::SingletonPolicy::TakeOver,
                                        Engine::SingletonLifetime::Scene> {
public:
    Character3DViewUI();
    ~Character3DViewUI() override;

    // --- Authored ---------------------------------------------------------------------------------
    Engine::Ref<Engine::Transform> root3DChar;

    // --- State ------------------------------------------------------------------------------------
    DragRotation rotation;
    std::string currentId;  // "Main" for the main character
    Engine::Ref<Game::View::Character3DModel> currentModel;
    Engine::Ref<Game::View::Character3DModel> mainCharacter3DModel;
    std::unique_ptr<Game::Model::CharacterModel> mainCharacterModel;

    Game::View::Character3DModel* MainCharacter3DModel() const;
    Game::View::Character3DModel* CurrentModel() const;

    // The model loader: the same hero moves under the anchor (its yaw reset), another one replaces
    // the loaded one, an empty id hides the main character, "main" shows the main character's model.
    // A hero whose model cannot be loaded is logged and nothing is shown.
    void LoadCharacter(const std::string& id, bool isMainChar, Engine::Transform* anchor);
    void LoadCharacter(const std::string& id);
    void LoadCharacter(const std::string& id, Engine::Transform* anchor);
    // The main character; dressed from the player document on the first call and when `needRefresh`.
    void LoadMainCharacter(Engine::Transform* anchor, bool needRefresh);
    void PreLoadMainCharacter();
    void Hide();
    void ForceRotateAngle(float angle);
    void ChangeRoot3DAngle(float angle);

    void OnBeginDrag3DView(const Engine::UI::PointerEventData& eventData);
    void OnDrag3DView(const Engine::UI::PointerEventData& eventData);
    void OnEndDrag3DView(const Engine::UI::PointerEventData& eventData);

protected:
    void OnSingletonAwake() override;
    void Start() override;
    void Update() override;
};

// The drag surface of the preview: forwards its drags to Character3DViewUI::Instance().
class Character3DViewImage final : public Engine::Component,
                                   public Engine::UI::IBeginDragHandler,
                                   public Engine::UI::IDragHandler,
                                   public Engine::UI::IEndDragHandler {
public:
    void OnBeginDrag(Engine::UI::PointerEventData& eventData) override;
    void OnDrag(Engine::UI::PointerEventData& eventData) override;
    void OnEndDrag(Engine::UI::PointerEventData& eventData) override;
};

}  // namespace Brennic::Ui::InGame
