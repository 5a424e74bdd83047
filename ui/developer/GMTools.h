#pragma once

#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Task.h"
#include "platform/math/Vector2.h"
#include "platform/tween/Tween.h"

namespace Engine {
class DebugConsole;
class GameObject;
namespace UI {
class Button;
class CanvasGroup;
class Dropdown;
class InputField;
class Text;
class Toggle;
}  // namespace UI
}  // namespace Engine

namespace Brennic::Ui {

// The developer overlay: frame-rate and memory read-outs, device information, a toast line, cheat
// forms that would ask the game server for items, equipment, heroes and resets, and commands of the
// in-game log console. The panel is switched off (`Active` is false): it takes `Instance` and then
// removes itself, with the console it carries, as soon as its object wakes, so `Instance` reads as
// none afterwards. A configuration that keeps it (KeepsPanel) gets the tools below; even there every
// cheat request completes without sending anything, the invulnerability and free-skill toggles do
// nothing, and the opening gesture opens nothing. Only developer builds carry it. Main thread only.
class GMTools : public Engine::Component {
public:
    static constexpr bool Active = false;

    // The last panel that woke; none once it is gone.
    static GMTools* Instance();

    // --- Authored ---------------------------------------------------------------------------------
    Engine::Ref<Engine::UI::Text> arenaStageText;
    Engine::Ref<Engine::UI::InputField> areaInputField;
    Engine::Ref<Engine::UI::InputField> stageInputField;
    Engine::Ref<Engine::UI::Button> changeAreaButton;
    Engine::Ref<Engine::UI::Dropdown> itemDropdown;
    Engine::Ref<Engine::UI::InputField> itemQuantityInputField;
    Engine::Ref<Engine::UI::Button> addItemsButton;
    Engine::Ref<Engine::UI::Button> removeItemsButton;
    Engine::Ref<Engine::UI::Button> removeAllCurrenciesButton;
    Engine::Ref<Engine::UI::Dropdown> equipmentDropdown;
    Engine::Ref<Engine::UI::InputField> equipmentQuantityInputField;
    Engine::Ref<Engine::UI::Button> addEquipmentsButton;
    Engine::Ref<Engine::UI::Dropdown> towerDropdown;
    Engine::Ref<Engine::UI::InputField> floorInputField;
    Engine::Ref<Engine::UI::Button> resetTowerButton;
    Engine::Ref<Engine::UI::InputField> battlePassField;
    Engine::Ref<Engine::UI::Button> addBattlePassButton;
    Engine::Ref<Engine::UI::Button> resetDailyQuestButton;
    Engine::Ref<Engine::UI::Button> resetWeeklyQuestButton;
    Engine::Ref<Engine::UI::Button> resetDungeonButton;
    Engine::Ref<Engine::UI::Button> resetBountyButton;
    Engine::Ref<Engine::UI::Button> resetGodSpeedButton;
    Engine::Ref<Engine::UI::Dropdown> idCharDropdown;
    Engine::Ref<Engine::UI::InputField> levelInputField;
    Engine::Ref<Engine::UI::InputField> starInputField;
    Engine::Ref<Engine::UI::Button> requestAddCharacter;
    Engine::Ref<Engine::UI::Toggle> toggleGodMode;
    Engine::Ref<Engine::UI::Toggle> toggleFreeSpell;
    Engine::Ref<Engine::UI::Text> fpsText;
    Engine::Ref<Engine::UI::Text> systemInfoText;
    Engine::Ref<Engine::UI::Text> memUsageText;
    Engine::Ref<Engine::UI::Text> safeAreaText;
    Engine::Ref<Engine::UI::Text> buildInfoText;
    Engine::Ref<Engine::UI::CanvasGroup> toastMessageGroup;
    Engine::Ref<Engine::UI::Text> toastMessageText;
    Engine::Ref<Engine::DebugConsole> debugConsole;
    Engine::Ref<Engine::GameObject> rootCanvas;
    float tripleClickThreshold = 0.5f;
    float gestureTime = 2;

    // --- State ------------------------------------------------------------------------------------
    bool isShow = false;
    float startGestureTime = 0;
    Engine::Vector2 startGesturePos;
    int gestureCount = 0;
    bool isHiddenClickSuccess = false;
    float deltaTimeFps = 0;
    bool isCalculatingSystemUsage = false;

    // Fills the item, equipment, tower and hero lists from the configuration.
    void InitGeneral();
    // Does nothing.
    void Show(bool show);
    // The toast: fades in over 0.5 s, holds 2 s, fades out over 0.5 s; a new one restarts from 0.
    void ShowMessage(const std::string& message);
    void OpenSceneAdditive(const std::string& sceneName);
    void SetTimesScale(float value);
    // "Arena/Stage: <area>-<stage>" of the next stage to fight.
    void UpdateStage();
    void IsCalculateSystemUsage(bool value);
    void OnConsoleButtonClicked();
    static void TestDebugLogError(const std::string& message);
    // The first object of the loaded scenes, active or not, named exactly `search`; null when none is.
    static Engine::GameObject* Find(std::string_view search);
    static void TestActiveObject(const std::string& objectName, bool enable);

    // Handlers of the forms. An input that is not a whole number throws, ending the handler.
    void OnTapChangeArea();
    void OnTapAddItem();
    void OnTapRemoveItem();
    void OnTapAddEquipment();
    void OnTapRemoveAllCurrencies() {}
    void OnToggleGodModeChange(bool /*isOn*/) {}
    void OnToggleFreeSpell(bool /*isOn*/) {}
    void OnTapResetDailyQuest();
    void OnTapResetWeeklyQuest();
    void OnTapResetGodSpeed();
    void OnTapResetDungeon();
    void OnTapResetBounty();
    void OnTapUnlockTower();
    void OnTapAddBattlePass();
    // Asks for the hero only with an id, a level of 1 to 240 and a star of 1 to 10.
    void OnTapRequestCharacter();

    // The requests: each completes at once and sends nothing.
    virtual Engine::Task<void> RequestChangeArea(int area, int stage);
    virtual Engine::Task<void> RequestAddItem(std::string itemId, int quantity);
    virtual Engine::Task<void> RequestAddEquipment(std::string equipmentId, int quantity);
    virtual Engine::Task<void> RequestResetDailyQuest();
    virtual Engine::Task<void> RequestResetWeeklyQuest();
    virtual Engine::Task<void> RequestResetGodSpeed();
    virtual Engine::Task<void> RequestResetDungeon();
    virtual Engine::Task<void> RequestResetBounty();
    virtual Engine::Task<void> RequestUnlockTower();
    virtual Engine::Task<void> RequestAddBattlePass();
    virtual Engine::Task<void> OnRequestAddCharacter(std::string idCharacter, int level, int star);

protected:
    // Whether this configuration keeps the panel; the game's answer is `Active`.
    virtual bool KeepsPanel() const { return Active; }

    void Awake() final;
    void Start() final;
    void Update() final;
    void OnDestroy() final;

private:
    // Whether the opening gesture (or Left Control with D) completed in this frame.
    bool CheckOpenGesture();
    void UpdateFps();
    void UpdateMemory();
    void BindButtons();

    Engine::Tween toastTween;
};

}  // namespace Brennic::Ui
