#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "model/config/Enums.h"
#include "model/response/StoreResponses.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/Task.h"
#include "platform/core/Template.h"
#include "platform/math/Color.h"
#include "ui/summon/GachaScene.h"

namespace Engine {
class Animator;
class GameObject;
class RectTransform;
class Transform;
namespace UI {
class Button;
class Image;
class ScrollRect;
class Text;
}  // namespace UI
}  // namespace Engine

namespace Brennic::Ui {
class ProgressBarUI;
}

namespace Brennic::Ui::Gacha {

class GachaWishListItem;
class WishListCard;

// One summon type selector: its button, icon, the background whose height marks the selection and
// the box shown only for the selected type.
struct GachaTypeView {
    Engine::Ref<Engine::UI::Button> Button;
    Engine::Ref<Engine::UI::Image> GachaIcon;
    Engine::Ref<Engine::RectTransform> BackGround;
    Engine::Ref<Engine::GameObject> gachaBox;
};

// The summon tab of the summoning screen: the three summon types, what one and ten summons cost,
// the star rates, the summon itself (checked against the premium currency and the hero slots, sent
// to the server, applied to the player document, then revealed in "s_gacha_cinematic"), the reward
// chest that fills with every summon, and the wish list popup. A plain object of the screen; its
// flows check that the screen still exists after every wait.
//
// The class is spread over GachaData.cpp (set-up, types, costs, rates, the summon),
// GachaDataChest.cpp (the chest) and GachaDataWishList.cpp (the wish list).
class GachaScene::GachaData {
public:
    using GachaType = GachaScene::GachaType;
    using RaceCharacterType = Server::Enum::RaceCharacterType;

    // Type change: seconds of the transition and the selector heights.
    static constexpr float TransitionSeconds = 0.25f;
    static constexpr float UnselectedHeight = 120;
    static constexpr float SelectedHeight = 150;
    static constexpr float UnselectedIconScale = 0.85f;
    // The feature tutorial of this screen, and the step the summon completes.
    static constexpr const char* TutorialFeature = "gacha";
    static constexpr int TutorialSummonStep = 3;
    static constexpr int TutorialSavedPart = 4;

    GachaData();
    ~GachaData();

    // --- Authored: the frame's part -----------------------------------------------------------------
    GachaScene* GachaMainScene = nullptr;
    Engine::Ref<Engine::UI::Toggle> GroupButton;
    Engine::Ref<Engine::GameObject> MainPanel;

    // --- Authored: summons --------------------------------------------------------------------------
    Engine::Ref<Engine::UI::Button> summon1Button;
    Engine::Ref<Engine::UI::Button> summon10Button;
    Engine::Ref<Engine::UI::Image> summon1IconImage;
    Engine::Ref<Engine::UI::Image> summon10IconImage;
    Engine::Ref<Engine::UI::Text> itemUse1Text;
    Engine::Ref<Engine::UI::Text> itemUse2Text;
    std::vector<Engine::Ref<Engine::UI::Text>> rateTexts;
    Engine::Ref<Engine::GameObject> ratePanel;
    Engine::Ref<Engine::UI::Button> gachaRateButton;
    std::vector<GachaTypeView> gachaTypeViews;

    // --- Authored: the chest ------------------------------------------------------------------------
    Engine::Ref<ProgressBarUI> rewardProgressBar;
    Engine::Ref<Engine::UI::Button> rewardButton;
    Engine::Ref<Engine::Animator> rewardAnim;

    // --- Authored: the wish list --------------------------------------------------------------------
    Engine::Ref<Engine::GameObject> popupWishList;
    Engine::Ref<Engine::UI::Button> buttonWishList;
    Engine::TemplatePtr wishListItemTemplate;
    Engine::Ref<Engine::Transform> wishListItemParent;
    std::vector<Engine::Color> raceColors;
    Engine::Ref<Engine::GameObject> panelHeroList;
    Engine::TemplatePtr heroCardTemplate;
    Engine::Ref<Engine::Transform> selectHeroTransformParent;
    Engine::Ref<Engine::UI::ScrollRect> wishListScrollRect;

    // --- State --------------------------------------------------------------------------------------
    std::string summon1ItemId;
    std::string summon10ItemId;
    bool summon1Enough = false;
    bool summon10Enough = false;
    // The type at each selector position, and the selected position.
    std::vector<GachaType> gachaTypeConfigs;
    int currentSelectGachaType = 0;
    Engine::RoutineHandle transitionHandle;

    int currentRewardProgress = 0;
    int maxRewardProgress = 0;
    std::string currentRewardItem;
    // False while the player document names a chest the tables lack.
    bool rewardAvailable = false;

    std::map<RaceCharacterType, std::vector<Engine::Ref<WishListCard>>> wishListHeroButtons;
    std::map<RaceCharacterType, Engine::Ref<GachaWishListItem>> wishListHeroItems;
    std::map<RaceCharacterType, std::vector<std::string>> wishListHeroesChosen;
    RaceCharacterType currentRaceChosen = RaceCharacterType::Human;

    // --- The frame's calls --------------------------------------------------------------------------
    void Init();
    void OnActive();
    // Takes the back key when a popup of the tab is open.
    bool OnKeyBack();
    // Closes the tab's popups before a tab switch; true when the switch must stop (the wish list is
    // being saved and stays open until the save succeeds).
    bool CheckClosePopup();

    // --- Summons ------------------------------------------------------------------------------------
    GachaType SelectedType() const;
    // The header, the chest and the costs of the selected type, after a summon, a claim or the slot
    // popup.
    void VerifyGachaData();
    void OnChangeGachaType(int index);
    Engine::Routine ChangeGachaTypeTransition(int lastIndex, int newIndex);
    // A transition cut short (the screen hidden stops its routines) ends at once at its type, so the
    // next selection is not refused for ever.
    void FinishTransition();
    // The first affordable price of one and of ten summons of `type`, else the last; a type without a
    // readable price disables its button.
    void SetSummonButtonText(GachaType type);
    void OnTapGachaRate();
    Engine::Task<void> OnTapSummon(int count);
    // Applies a granted summon to the player document and opens the reveal.
    void OnSummonSuccess(const Server::ResponseModel::GachaResponse& data);

    // --- The chest ----------------------------------------------------------------------------------
    void SetCurrentReward();
    void UpdateRewardProgress();
    void SetRewardButtonAnim();
    Engine::Task<void> OnRewardButtonClicked();

    // --- The wish list ------------------------------------------------------------------------------
    void InitWishList();
    void OnTapButtonWishList();
    void OnWishListItemClicked(bool isOn, RaceCharacterType race);
    void OnWishListHeroButtonClicked(WishListCard& buttonClicked);
    void OnWishListItemHeroClicked(RaceCharacterType race, int index);
    bool CheckNeedSyncWishList() const;
    Engine::Task<void> SaveAndCloseWishList();
    void CloseWishList();
    bool IsWishListOpen() const;

private:
    void ShowSelected(int index);

    int transitionTarget_ = 0;

    bool savingWishList_ = false;
};

}  // namespace Brennic::Ui::Gacha
