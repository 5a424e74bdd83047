/*
 * Runs a cheat and diagnostics panel that removes itself on waking unless KeepsPanel keeps it.
 * Awake records the panel in a per-world holder that Instance reads; Start then hides the first
 * child, writes the device and build texts, registers console commands and binds the widgets. From
 * there button handlers and commands gather ids and whole numbers and hand them to the request
 * coroutines. Update refreshes the read-outs while isShow is set and otherwise follows the opening
 * gesture. The lists take their configuration rows from InitGeneral, which Start does not call.
 */
#include "ui/developer/GMTools.h"

#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "framework/icons/IconManager.h"
#include "framework/scenes/BuildInfo.h"
#include "model/battle/AreaManager.h"
#include "model/config/ConfigAll.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/system/DebugConsole.h"
#include "platform/system/SystemInfo.h"
#include "platform/text/Format.h"
#include "platform/text/TextParse.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/ui/UiTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Input.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "server/manager/ServerManager.h"
#include "server/rules/Utilities.h"

namespace Brennic::Ui {

namespace {

// The panel that last woke in one world; reads as none once it is gone.
class GMToolsInstance final : public Engine::WorldService {
public:
    explicit GMToolsInstance(Engine::World&) {}
    Engine::Ref<GMTools> panel;
};

// A label that is not assigned or already gone is skipped, so the panel works with any subset of
// its texts.
void SetText(const Engine::Ref<Engine::UI::Text>& label, std::string text) {
    if (Engine::UI::Text* shown = label.Get())
        shown->text = std::move(text);
}

// The input's text as a whole number; anything else throws, naming the field.
int WholeNumber(const Engine::Ref<Engine::UI::InputField>& field, std::string_view name) {
    // An unassigned field reads as empty text and goes through the same parse as a blank input.
    const std::string text = field ? field->text() : std::string();
    if (std::optional<int> value = Engine::Text::ParseInt(text))
        return *value;
    // The message quotes the raw input, so "abc" in the quantity field gives: quantity: "abc" is
    // not a whole number.
    throw std::invalid_argument(std::string(name) + ": \"" + text + "\" is not a whole number");
}

// The text of the option a list shows; "" for a list without options.
std::string Selected(const Engine::Ref<Engine::UI::Dropdown>& list) {
    // The index is checked on both sides before it is used: a missing list, a negative value or a
    // value past the last option all give an empty id.
    const Engine::UI::Dropdown* shown = list.Get();
    if (!shown || shown->value() < 0 || static_cast<size_t>(shown->value()) >= shown->options.size())
        return "";
    return shown->options[static_cast<size_t>(shown->value())].text;
}

// Each call adds one more listener, which is why BindButtons runs just once, from Start.
void OnClick(const Engine::Ref<Engine::UI::Button>& button, std::function<void()> handler) {
    if (Engine::UI::Button* shown = button.Get())
        shown->onClick.AddListener(std::move(handler));
}

// 1024 * 1024 bytes, kept as a double for the division in UpdateMemory.
constexpr double kMiB = 1048576.0;

}  // namespace

// Both steps may find nothing: without a current world, or in a world that holds no such service,
// the answer is null. Callers have to check it on each use, since a panel can go away between two
// calls.
GMTools* GMTools::Instance() {
    Engine::World* world = Engine::World::TryCurrent();
    const GMToolsInstance* holder = world ? world->TryGet<GMToolsInstance>() : nullptr;
    return holder ? holder->panel.Get() : nullptr;
}

// The panel is recorded before the decision to keep it, so the latest one to wake replaces an
// earlier one in the holder even if it then removes itself.
void GMTools::Awake() {
    GetWorld().Get<GMToolsInstance>().panel = this;
    if (KeepsPanel())
        return;
    // The console is destroyed through its own object, because the reference may point outside
    // this panel's hierarchy.
    if (Engine::DebugConsole* console = debugConsole.Get())
        GetWorld().Destroy(console->gameObject());
    GetWorld().Destroy(gameObject());
}

// Stops a toast that is still fading, so the sequence does not go on driving the canvas group
// after the panel is gone.
void GMTools::OnDestroy() {
    toastTween.Kill(false);
}

void GMTools::Start() {
    // The first child is taken as the visible root and overrides whatever rootCanvas was authored
    // with. Only that child is switched off; this object stays active so that Update keeps
    // running. A panel without children leaves rootCanvas alone.
    if (Engine::Transform* first = transform().GetChild(0)) {
        rootCanvas = &first->gameObject();
        first->gameObject().SetActive(false);
    }
    const Engine::SystemInfo& system = GetWorld().Get<Engine::SystemInfo>();
    // Hardware details do not change while the program runs, so they are written once here and not
    // in Update.
    SetText(systemInfoText,
            Engine::Text::Format(
                "<b><color=cyan>Processor type</color></b>: {0}, <b>Processor count</b>: {1}, {2}MHz\n",
                system.processorType, system.processorCount, system.processorFrequency) +
                "<b><color=cyan>Device model</color></b>: " + system.deviceModel +
                ", <b>ID</b>: " + system.deviceUniqueIdentifier + "\n" +
                Engine::Text::Format(
                    "<b><color=cyan>Graphic device type</color></b>: {0}, {1}, <b>version</b>: {2}\n",
                    system.graphicsDeviceType, system.graphicsDeviceName, system.graphicsDeviceVersion));
    // A snapshot taken at start: nothing in this class writes the safe area again if the screen is
    // rotated or resized later.
    const Engine::UI::Rect area = Engine::UI::Screen::safeArea();
    SetText(safeAreaText,
            Engine::Text::Format("SafeArea: {0}; {1}; {2}; {3}", area.x, area.y, area.width, area.height));
    SetText(buildInfoText, Engine::Text::Format("Version: {0} ({1})\nBuild: {2}\nGitHash: {3}",
                                                Game::BuildInfo::Version, Game::BuildInfo::Mode,
                                                Game::BuildInfo::BuildNumber, Game::BuildInfo::GitHash));
    if (Engine::DebugConsole* console = debugConsole.Get()) {
        // The commands hold a reference instead of a raw pointer, because the console is a
        // separate object and may outlive the panel. Each command tests it first and does nothing
        // once the panel is gone.
        Engine::Ref<GMTools> self(this);
        console->RegisterCommand(
            "addItem", "Add inventory item", [self](const std::vector<std::string>& args) {
                // Needs an id and a quantity; with fewer arguments the command is ignored. A
                // quantity that does not parse becomes 0 here, whereas the form's handler throws
                // on the same text.
                if (self && args.size() >= 2)
                    Engine::Forget(
                        self->RequestAddItem(args[0], Engine::Text::ParseInt(args[1]).value_or(0)));
            });
        console->RegisterCommand(
            "addEquipment", "Add equipment", [self](const std::vector<std::string>& args) {
                if (self && args.size() >= 2)
                    Engine::Forget(
                        self->RequestAddEquipment(args[0], Engine::Text::ParseInt(args[1]).value_or(0)));
            });
        console->RegisterCommand("timeScale", "Set debug timeScale",
                                 [self](const std::vector<std::string>& args) {
                                     // Text that is not a number falls back to a scale of 1, while
                                     // a missing argument leaves the current scale untouched.
                                     if (self && !args.empty())
                                         self->SetTimesScale(Engine::Text::ParseFloat(args[0]).value_or(1));
                                 });
    }
    BindButtons();
}

// Connects each assigned widget to its handler. Widgets left out of the layout are skipped one by
// one, so a partial panel still gets the rest of its buttons.
void GMTools::BindButtons() {
    OnClick(changeAreaButton, [this] { OnTapChangeArea(); });
    OnClick(addItemsButton, [this] { OnTapAddItem(); });
    OnClick(removeItemsButton, [this] { OnTapRemoveItem(); });
    OnClick(removeAllCurrenciesButton, [this] { OnTapRemoveAllCurrencies(); });
    OnClick(addEquipmentsButton, [this] { OnTapAddEquipment(); });
    OnClick(resetTowerButton, [this] { OnTapUnlockTower(); });
    OnClick(addBattlePassButton, [this] { OnTapAddBattlePass(); });
    OnClick(resetDailyQuestButton, [this] { OnTapResetDailyQuest(); });
    OnClick(resetWeeklyQuestButton, [this] { OnTapResetWeeklyQuest(); });
    OnClick(resetDungeonButton, [this] { OnTapResetDungeon(); });
    OnClick(resetBountyButton, [this] { OnTapResetBounty(); });
    OnClick(resetGodSpeedButton, [this] { OnTapResetGodSpeed(); });
    OnClick(requestAddCharacter, [this] { OnTapRequestCharacter(); });
    if (Engine::UI::Toggle* god = toggleGodMode.Get())
        god->onValueChanged.AddListener([this](bool isOn) { OnToggleGodModeChange(isOn); });
    if (Engine::UI::Toggle* free = toggleFreeSpell.Get())
        free->onValueChanged.AddListener([this](bool isOn) { OnToggleFreeSpell(isOn); });
}

void GMTools::Update() {
    // The read-outs and the gesture exclude each other: while the panel shows, touches are not
    // followed, and while it is hidden, no text is rebuilt each frame.
    if (isShow) {
        UpdateFps();
        UpdateMemory();
        return;
    }
    CheckOpenGesture();  // the answer opens nothing
    isHiddenClickSuccess = false;
}

void GMTools::UpdateFps() {
    // Moves the average a tenth of the way to the latest frame time, which keeps the number
    // readable. It starts at 0, so the first frames read high: with steady 0.02 s frames the first
    // average is 0.002, shown as 500, and it then settles towards 50. Unscaled time keeps it
    // independent of the debug time scale.
    deltaTimeFps += (GetWorld().time().unscaledDeltaTime - deltaTimeFps) * 0.1f;
    // The average is 0 until a frame with a positive duration has been seen; the check avoids
    // dividing by it.
    const long fps = deltaTimeFps > 0 ? std::lround(1.0f / deltaTimeFps) : 0;
    SetText(fpsText, "FPS: " + std::to_string(fps));
}

void GMTools::UpdateMemory() {
    // Off until IsCalculateSystemUsage(true); while off, the text keeps its last content.
    if (!isCalculatingSystemUsage)
        return;
    const Engine::SystemInfo& system = GetWorld().Get<Engine::SystemInfo>();
    // Whole mebibytes with the fraction cut off: 1572864 bytes are 1.5 MiB and show as 1.
    auto mib = [](std::int64_t bytes) {
        return static_cast<std::int64_t>(static_cast<double>(bytes) / kMiB);
    };
    SetText(memUsageText, "Memory alloc " + std::to_string(mib(system.totalAllocatedMemory)) + "\n" +
                              "Memory reserved " + std::to_string(mib(system.totalReservedMemory)) + "\n" +
                              "Memory unused reserved " +
                              std::to_string(mib(system.totalUnusedReservedMemory)) + "\n");
}

// Follows the second finger over several frames. Its touch-down sets the count to 1, and each
// sideways move of more than a quarter of the screen width from the last anchor adds one and moves
// the anchor. The count reaches 5 after four such moves. On a screen 1000 wide, x going 100, 400,
// 100, 400, 100 completes it, if done in less than gestureTime seconds.
bool GMTools::CheckOpenGesture() {
    using Engine::UI::Input;
    using Engine::UI::KeyCode;
    using Engine::UI::TouchPhase;
    // The keyboard path needs Left Control held and fires only in the frame D goes down; it leaves
    // the touch state as it was.
    if (Input::GetKey(KeyCode::LeftControl) && Input::GetKeyDown(KeyCode::D))
        return true;
    const float now = static_cast<float>(GetWorld().time().realtimeSinceStartup);
    if (gestureCount >= 1) {
        // Touch index 1 exists only with two fingers down, so this check has to come before
        // GetTouch(1).
        if (Input::touchCount() < 2)
            return false;
        const Engine::Vector2 position = Input::GetTouch(1).position;
        if (std::abs(position.x - startGesturePos.x) > static_cast<float>(Engine::UI::Screen::width()) / 4) {
            startGesturePos = position;
            if (++gestureCount == 5) {
                // The count is cleared before the time is judged, so a gesture that was too slow
                // also has to begin again with a new touch.
                gestureCount = 0;
                return now - startGestureTime < gestureTime;
            }
        }
    }
    if (Input::touchCount() >= 2) {
        const Engine::UI::Touch second = Input::GetTouch(1);
        if (second.phase == TouchPhase::Began) {
            startGesturePos = second.position;
            startGestureTime = now;
            gestureCount = 1;
            // A new second finger restarts both anchor and clock, whatever count an interrupted
            // attempt had left behind.
            return false;
        }
        if (second.phase == TouchPhase::Ended)
            gestureCount = 0;
    }
    return false;
}

// Reads the tables through the server manager. With no manager or no configuration it logs a
// warning and leaves all widgets as they are. Past that point each widget is filled only if it is
// assigned.
void GMTools::InitGeneral() {
    const Server::ServerManager* server = Server::ServerManager::Instance();
    const Server::ConfigAll* config = server ? server->DataConfigs.get() : nullptr;
    if (!config) {
        Engine::Log::Warning("GMTools: no configuration to fill the lists from");
        return;
    }
    if (Engine::UI::Dropdown* items = itemDropdown.Get()) {
        IconManager* icons = IconManager::Instance();
        std::vector<Engine::UI::Dropdown::OptionData> options;
        for (const auto& row : config->ItemConfig) {
            Engine::SpritePtr image;
            if (icons) {
                // An id that starts with "HS_" names a hero after the prefix: "HS_abc" looks up
                // the character icon of "abc". Other ids go to the item icons unchanged.
                const std::string_view id = row.itemId;
                image =
                    id.starts_with("HS_") ? icons->GetCharacterIcon(id.substr(3)) : icons->GetItemIcon(id);
            }
            // The option text has to be the bare id, because Selected returns that text and the
            // handlers send it as the item id. Without an icon the image name stays empty.
            options.push_back({row.itemId, image ? image->name() : std::string()});
        }
        // Emptied first, so that filling the list again does not show each item twice.
        items->ClearOptions();
        items->AddOptions(options);
    }
    // Starts the field with a number, because WholeNumber throws on text that does not parse.
    if (Engine::UI::InputField* quantity = itemQuantityInputField.Get())
        quantity->SetText("0");
    if (Engine::UI::Dropdown* equipment = equipmentDropdown.Get()) {
        std::vector<std::string> options;
        for (const auto& row : config->EquipmentConfig)
            options.push_back(row.equipmentId);
        equipment->ClearOptions();
        equipment->AddOptions(options);
    }
    if (Engine::UI::InputField* quantity = equipmentQuantityInputField.Get())
        quantity->SetText("0");
    if (Engine::UI::Dropdown* towers = towerDropdown.Get()) {
        std::vector<std::string> options;
        for (const auto& row : config->OpenTowerConfig)
            options.push_back(row.type);
        towers->ClearOptions();
        towers->AddOptions(options);
    }
    if (Engine::UI::InputField* floor = floorInputField.Get())
        floor->SetText("0");
    if (Engine::UI::Dropdown* heroes = idCharDropdown.Get()) {
        std::vector<std::string> options;
        for (const auto& row : config->FollowerCharacter)
            options.push_back(row.followerId);
        heroes->AddOptions(options);
    }
}

void GMTools::Show(bool /*show*/) {}

// The old sequence is stopped first, since two of them would drive the same alpha against each
// other. The text is set even without a canvas group; the message then appears with no fade. With
// a group, one toast lasts 0.5 + 2 + 0.5 = 3 seconds.
void GMTools::ShowMessage(const std::string& message) {
    Engine::UI::CanvasGroup* group = toastMessageGroup.Get();
    toastTween.Kill(false);
    SetText(toastMessageText, message);
    if (!group)
        return;
    group->alpha = 0;
    toastTween = Engine::Tweens::Sequence()
                     .Append(Engine::Tweens::Fade(*group, 1, 0.5f))
                     .AppendInterval(2)
                     .Append(Engine::Tweens::Fade(*group, 0, 0.5f))
                     .SetTarget(*group);
}

// Additive loading keeps the scenes that are already open. The call only starts the load, so the
// new scene's objects may not be there yet when it returns.
void GMTools::OpenSceneAdditive(const std::string& sceneName) {
    GetWorld().LoadSceneAsync(sceneName, Engine::LoadSceneMode::Additive);
}

void GMTools::SetTimesScale(float value) {
    Rpg::Utils::Utilities::SetTimeScaleDebug(value);
}

// SplitAreaStage hands back the two numbers through its last two arguments. Area 3 with stage 12
// shows as "Arena/Stage: 3-12". The text is a snapshot and needs another call after progress
// changes.
void GMTools::UpdateStage() {
    int area = 0;
    int stage = 0;
    Rpg::Utils::Utilities::SplitAreaStage(Game::Logic::AreaManager::Instance().NextAreaStage(), area, stage);
    SetText(arenaStageText, Engine::Text::Format("Arena/Stage: {0}-{1}", area, stage));
}

void GMTools::IsCalculateSystemUsage(bool value) {
    isCalculatingSystemUsage = value;
}

void GMTools::OnConsoleButtonClicked() {
    if (Engine::DebugConsole* console = debugConsole.Get())
        console->TogglePopup();
}

void GMTools::TestDebugLogError(const std::string& message) {
    Engine::Log::Error(message);
}

Engine::GameObject* GMTools::Find(std::string_view search) {
    return Engine::World::Current().Find(search, true);
}

// As Find also sees inactive objects, this can switch an object back on as well as off. A name
// that matches nothing is only logged.
void GMTools::TestActiveObject(const std::string& objectName, bool enable) {
    if (Engine::GameObject* found = Find(objectName))
        found->SetActive(enable);
    else
        Engine::Log::Info("Not found: " + objectName);
}

// Both inputs are parsed before the request is made, so a bad stage stops it even when the area is
// fine.
void GMTools::OnTapChangeArea() {
    const int area = WholeNumber(areaInputField, "area");
    const int stage = WholeNumber(stageInputField, "stage");
    Engine::Forget(RequestChangeArea(area, stage));
}

void GMTools::OnTapAddItem() {
    // The quantity is parsed while the arguments are built, so a throw means that no request was
    // started.
    Engine::Forget(RequestAddItem(Selected(itemDropdown), WholeNumber(itemQuantityInputField, "quantity")));
}

void GMTools::OnTapRemoveItem() {
    Engine::Forget(RequestAddItem(Selected(itemDropdown), WholeNumber(itemQuantityInputField, "quantity")));
}

void GMTools::OnTapAddEquipment() {
    Engine::Forget(RequestAddEquipment(Selected(equipmentDropdown),
                                       WholeNumber(equipmentQuantityInputField, "quantity")));
}

// This and the following handlers without input start their request and drop the task, so the
// click returns without waiting for it.
void GMTools::OnTapResetDailyQuest() {
    Engine::Forget(RequestResetDailyQuest());
}
void GMTools::OnTapResetWeeklyQuest() {
    Engine::Forget(RequestResetWeeklyQuest());
}
void GMTools::OnTapResetGodSpeed() {
    Engine::Forget(RequestResetGodSpeed());
}
void GMTools::OnTapResetDungeon() {
    Engine::Forget(RequestResetDungeon());
}
void GMTools::OnTapResetBounty() {
    Engine::Forget(RequestResetBounty());
}
void GMTools::OnTapUnlockTower() {
    Engine::Forget(RequestUnlockTower());
}
void GMTools::OnTapAddBattlePass() {
    Engine::Forget(RequestAddBattlePass());
}

// There are two kinds of refusal: text that is not a number throws, while a number out of range or
// an empty id is dropped silently. Level 240 with star 10 goes through; level 241 or star 0 does
// nothing.
void GMTools::OnTapRequestCharacter() {
    const std::string id = Selected(idCharDropdown);
    const int level = WholeNumber(levelInputField, "level");
    const int star = WholeNumber(starInputField, "star");
    if (!id.empty() && level >= 1 && level <= 240 && star >= 1 && star <= 10)
        Engine::Forget(OnRequestAddCharacter(id, level, star));
}

Engine::Task<void> GMTools::RequestChangeArea(int, int) {
    co_return;
}
// The id is taken by value because a coroutine copies its parameters into its own frame. An
// override that suspends can still read the id after the click handler has returned, which a
// reference would not guarantee.
Engine::Task<void> GMTools::RequestAddItem(std::string, int) {
    co_return;
}
Engine::Task<void> GMTools::RequestAddEquipment(std::string, int) {
    co_return;
}
Engine::Task<void> GMTools::RequestResetDailyQuest() {
    co_return;
}
Engine::Task<void> GMTools::RequestResetWeeklyQuest() {
    co_return;
}
Engine::Task<void> GMTools::RequestResetGodSpeed() {
    co_return;
}
Engine::Task<void> GMTools::RequestResetDungeon() {
    co_return;
}
Engine::Task<void> GMTools::RequestResetBounty() {
    co_return;
}
Engine::Task<void> GMTools::RequestUnlockTower() {
    co_return;
}
Engine::Task<void> GMTools::RequestAddBattlePass() {
    co_return;
}
Engine::Task<void> GMTools::OnRequestAddCharacter(std::string, int, int) {
    co_return;
}

}  // namespace Brennic::Ui
