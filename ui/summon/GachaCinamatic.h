#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/scenes/Controller.h"
#include "model/config/Enums.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/math/Vector2.h"
#include "platform/media/Texture.h"
#include "server/rules/Utilities.h"

namespace Engine {
class Animator;
class BoxCollider;
class Camera;
class GameObject;
class Renderer;
class Transform;
namespace UI {
class Button;
class CanvasGroup;
class Image;
class Text;
struct PointerEventData;
}  // namespace UI
}  // namespace Engine

namespace Brennic::Game::View {
class CharacterAnimation;
class Character3DModel;
}  // namespace Brennic::Game::View

namespace Brennic::Ui::Gacha {

class GachaCinematicCard;

// The summon reveal "s_gacha_cinematic": the summon type's box drops (a legendary drop when a hero
// has more than three stars), the heroes appear as face-down 3D cards that the player flips by
// tapping them (a ray from the card camera) or all at once; a hero new to the library and Legendary
// gets a showcase with its 3D model, name, stars, race and skills. Once every card is open, the
// confirm button or the back key closes the screen and shows what the summon yielded in the reward
// popup. It changes no game state: the summon was applied before it opened. Main thread only; its
// phases are frame routines of the screen on scaled time.
class GachaCinamatic final : public Rpg::SceneManager::Controller {
public:
    // One card of a summon: the hero, its stars, and whether the library lacked it before.
    struct GachaDetail {
        std::string CharacterId;
        int Star = 0;
        bool IsNew = false;
    };

    // The opening argument: the cards in reveal order (at most `MaxCards` are shown), the summon
    // type (which box drops) and the items gained.
    class GachaSummonData : public Rpg::SceneManager::Data {
    public:
        std::vector<GachaDetail> ListCharacter;
        int GachaTypeIndex = 0;
        Rpg::Utils::DictReward ItemGets;
    };

    static constexpr size_t MaxCards = 10;
    static constexpr float DropSeconds = 3.44f;
    static constexpr float OpenAllPauseSeconds = 0.2f;
    static constexpr float LeadInSeconds = 1.2f;
    static constexpr const char* CardTag = "GachaCard";

    // --- Authored ---------------------------------------------------------------------------------
    Engine::Ref<Engine::UI::CanvasGroup> canvasGroupOpenCard;
    std::vector<Engine::Ref<Engine::Animator>> boxGachaAnimator;
    Engine::Ref<Engine::Animator> openBoxAnimator;
    Engine::Ref<Engine::Camera> openBoxCamera;
    Engine::Ref<Engine::GameObject> cardTransformParent;
    std::vector<Engine::Ref<GachaCinematicCard>> listCards;
    Engine::Ref<Engine::GameObject> cardSummon1TransformParent;
    Engine::Ref<GachaCinematicCard> cardSummon1;
    std::vector<Engine::TexturePtr> cardBorders;
    Engine::Ref<Engine::UI::Button> buttonConfirm;
    Engine::Ref<Engine::UI::Button> buttonOpenAll;
    Engine::Ref<Engine::UI::Image> transitionEffect;
    Engine::Ref<Engine::GameObject> viewHeroBase;
    Engine::Ref<Engine::UI::CanvasGroup> canvasGroupViewHero;
    Engine::Ref<Engine::UI::Text> heroNameText;
    Engine::Ref<Engine::UI::Image> raceIconImage;
    std::vector<Engine::Ref<Engine::UI::Image>> listStartImages;
    Engine::Ref<Engine::UI::Image> activeSkillImage;
    Engine::Ref<Engine::UI::Image> passiveSkillImage;
    Engine::Ref<Engine::Transform> characterBaseTransform;
    Engine::Ref<Game::View::CharacterAnimation> characterAnimation;
    // The showcase's drag-rotated root: a showcase starts it facing front.
    Engine::Ref<Engine::Transform> dragRotation;

    // --- State ------------------------------------------------------------------------------------
    std::shared_ptr<GachaSummonData> summonData;
    std::vector<Engine::Ref<GachaCinematicCard>> refCardUsing;
    bool hasLegendaryCard = false;
    int gachaBoxIndex = 0;
    Engine::Ref<Game::View::Character3DModel> character3DModel;
    std::string currentCharacter3dId;
    std::string activeSkillId;
    std::string passiveSkillId;

    std::string SceneName() const override;
    void OnAwake() override;
    void OnActive(std::shared_ptr<Rpg::SceneManager::Data> data) override;
    void OnKeyBack() override;

    // A tap on the card phase's full-screen area, at the pointer's screen position.
    void OnClickOutUi(const Engine::UI::PointerEventData& eventData);
    void OnTapOpenAll();
    void OnTapConfirm();
    void OnTapViewHeroComplete();
    void OnActiveSkillClicked();
    void OnPassiveSkillClicked();

    // The screen point (pixels) as viewport coordinates.
    static Engine::Vector2 ConvertToUv(const Engine::Vector2& point);

private:
    void SetData();
    void BeginGachaCinematic();
    Engine::Routine GachaCinematic();
    Engine::Routine OpenAllAnim();
    Engine::Routine ShowNewCardAnimation(Engine::Ref<GachaCinematicCard> gachaCard);
    Engine::Routine ShowNewCard(GachaDetail characterDetail);
    void ReleaseModel();
    void ShowConfirmWhenAllOpen();
    void SetBackKeyBlocked(bool blocked);
    bool AnyCardClosed() const;

    // The drop or a showcase lead-in blocks the back key now.
    bool blockingBackKey_ = false;

protected:
    void OnDisable() override;
    void OnDestroy() override;
};

// One 3D card of the reveal: its flip and idle animators, the three rarity glows, the renderer whose
// own material shows the hero's big card inside its border, and the collider a tap hits.
class GachaCinematicCard final : public Engine::Component {
public:
    Engine::Ref<Engine::Animator> flipAnimator;
    Engine::Ref<Engine::Animator> idleAnimator;
    Engine::Ref<Engine::GameObject> commonCardEffect;
    Engine::Ref<Engine::GameObject> eliteCardEffect;
    Engine::Ref<Engine::GameObject> legendCardEffect;
    Engine::Ref<Engine::Renderer> cardRenderer;
    Engine::Ref<Engine::BoxCollider> boxCollider;

    bool IsOpened = false;
    // The card's hero is new to the library and Legendary: opening it plays the showcase.
    bool IsNewCard = false;
    GachaCinamatic::GachaDetail GachaDetail;

    // Shows the hero on the card. A hero the table lacks shows an empty card (logged).
    void SetData(const GachaCinamatic::GachaDetail& detail, const Engine::TexturePtr& border);
    // Face down, idling out of step with the others, tappable.
    void Init();
    void OpenCard();
};

}  // namespace Brennic::Ui::Gacha
