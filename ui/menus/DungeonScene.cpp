/*
 * Runs the dungeon screen: the player pages through the bosses, can challenge those of the current
 * weekday and sees a countdown for the others. The first activation calls Init, which collects the
 * boss ids and the damage thresholds; Refresh then works out today's bosses, and ShowBoss paints
 * the one at currentBossIndex. Init has to come before Refresh, since the index points into the
 * list that Init fills. Update counts down to a closed boss's day and calls Refresh when it
 * arrives. Skill tooltips and the challenge take their boss from the same index.
 */
#include "ui/menus/DungeonScene.h"

#include <algorithm>
#include <string_view>

#include "battle/logic/director/BattleScreenData.h"
#include "battle/view/camera/MainCamera.h"
#include "framework/icons/IconManager.h"
#include "framework/scenes/Global.h"
#include "framework/scenes/SceneManager.h"
#include "framework/scenes/TutorialManager.h"
#include "framework/ui/PopupMessage.h"
#include "framework/ui/ScreenParts.h"
#include "framework/ui/UiTexts.h"
#include "model/config/ConfigAll.h"
#include "platform/core/DateTime.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/media/Camera.h"
#include "platform/media/Sprite.h"
#include "platform/text/Format.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "server/clock/TimeManager.h"
#include "server/manager/ServerManager.h"
#include "ui/herowidgets/Character3DViewUI.h"
#include "ui/herowidgets/DragAccelerator.h"
#include "ui/herowidgets/PopupSkillToolTip.h"
#include "ui/hud/OverlayMenu.h"
#include "ui/widgets/CountdownText.h"
#include "ui/widgets/InventoryItem.h"

namespace Brennic::Ui::MainMenu {

namespace {

using Global = Game::Constant::Global;

// Looked up at each use and not kept, here and in Document. Either is null without a manager or
// before its data is there, so callers test the result.
const Server::ConfigAll* Config() {
    Server::ServerManager* manager = Server::ServerManager::Instance();
    return manager ? manager->DataConfigs.get() : nullptr;
}

Server::SaveModel::User* Document() {
    Server::ServerManager* manager = Server::ServerManager::Instance();
    return manager ? manager->SaveData.get() : nullptr;
}

// The server-aligned now, in ticks.
int64_t ServerNow() {
    const Server::TimeManager* time = Server::TimeManager::Instance();
    // Without a TimeManager the device's own UTC clock stands in.
    return time ? time->GetDateTimeNow()
                : Engine::DateTime::FromUnixMilliseconds(Engine::DateTime::UtcNowUnixMilliseconds());
}

std::vector<std::string> SplitIds(std::string_view text) {
    std::vector<std::string> ids;
    size_t start = 0;
    // Empty parts are dropped. For "a;;b" the cuts are 0 to 1 ("a"), 2 to 2 (skipped) and 3 to 4
    // ("b"); the last search finds no separator, so min turns its result into the length 4, and
    // start becomes 5, which ends the loop. Empty text gives an empty list.
    while (start <= text.size()) {
        const size_t end = std::min(text.find(';', start), text.size());
        if (end > start)
            ids.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return ids;
}

bool Contains(const std::vector<std::string>& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The boss ids of weekday `weekday`'s row, or none (logged) without one.
std::vector<std::string> BossesOfWeekday(const Server::ConfigAll& config, int weekday) {
    // A weekday without a row yields no ids, so every boss counts as closed that day.
    const auto* row = config.DungeonDateConfigRef.Find(weekday);
    if (!row) {
        Engine::Log::Warning("DungeonScene: no dungeon row for weekday " + std::to_string(weekday));
        return {};
    }
    return SplitIds(row->boss);
}

// The challenges a day allows the player; 0 (logged) without a VIP row.
int DayTickets(const Server::ConfigAll& config, const Server::SaveModel::User& user) {
    const int vip = user.progress.currentLevelVip;
    // The VIP level is used directly as the row's position, so level 0 reads the first row and
    // both ends have to be checked before indexing.
    if (vip < 0 || static_cast<size_t>(vip) >= config.VipConfig.size()) {
        Engine::Log::Warning("DungeonScene: no VIP row for level " + std::to_string(vip));
        return 0;
    }
    return config.VipConfig[vip].dungeonTicket;
}

void SetText(const Engine::Ref<Engine::UI::Text>& text, std::string value) {
    if (Engine::UI::Text* target = text.Get())
        target->text = std::move(value);
}

void SetInteractable(const Engine::Ref<Engine::UI::Button>& button, bool interactable) {
    if (Engine::UI::Button* target = button.Get())
        target->interactable = interactable;
}

}  // namespace

std::string DungeonScene::SceneName() const {
    return std::string(Global::SceneName::Dungeon);
}

void DungeonScene::OnAwake() {
    using Self = DungeonScene;
    Screen::OnClick(nextButton, *this, &Self::OnNextButtonClicked);
    Screen::OnClick(previousButton, *this, &Self::OnPreviousButtonClicked);
    Screen::OnClick(challengeButton, *this, &Self::OnChallengeButtonClicked);
    Screen::OnClick(infoButton, *this, &Self::OnClickBtnInfo);
    // The listeners hold a reference instead of a bare this and test it at the tap, so a tap
    // arriving after the screen is gone does nothing.
    Engine::Ref<DungeonScene> self(this);
    if (Engine::UI::Button* back = backButton.Get()) {
        back->onClick.AddListener([self] {
            if (self)
                self->OnKeyBack();
        });
    }
    for (size_t i = 0; i < skillImages.size(); ++i) {
        Engine::UI::Image* image = skillImages[i].Get();
        auto* button = image ? image->GetComponent<Engine::UI::Button>() : nullptr;
        if (!button)
            continue;
        // Image 0 gives -1, the active skill; images 1 and 2 give passives 0 and 1. The cast comes
        // before the subtraction because an unsigned 0 - 1 would wrap around.
        const int passive = static_cast<int>(i) - 1;
        button->onClick.AddListener([self, passive] {
            if (!self)
                return;
            if (passive < 0)
                self->OnActiveSkillButtonClicked();
            else
                self->OnPassiveSkillButtonClicked(passive);
        });
    }
}

void DungeonScene::OnActive(std::shared_ptr<Rpg::SceneManager::Data> /*data*/) {
    if (OverlayMenu* hud = OverlayMenu::Instance())
        hud->ChangeShowSetting(OverlayShowSetting::None);
    if (auto* rig = Game::View::MainCamera::Instane()) {
        if (Engine::Camera* camera = rig->currentCamera.Get())
            camera->SetEnabled(false);
    }
    isClickBtnInfo = false;
    // Init appends to the cell and threshold lists, so a second run would add every threshold
    // again on top of the first set. The flag keeps it to one run per screen object.
    if (!isInitialized) {
        Init();
        isInitialized = true;
        if (OverlayMenu* hud = OverlayMenu::Instance())
            hud->SetDungeonNotificationOff();
    }
    Refresh();
    if (TutorialManager* tutorial = TutorialManager::Instance();
        tutorial && tutorial->IsFeatureTutorialActive("dungeon")) {
        Engine::UI::Button* challenge = challengeButton.Get();
        // The callback can run long after this method, so it keeps a reference and checks that the
        // manager still exists.
        Engine::Ref<TutorialManager> guide(tutorial);
        tutorial->ShowStageTutorial(
            "dungeon", 3, challenge ? &challenge->gameObject() : nullptr,
            [guide] {
                if (guide)
                    guide->SaveCompletedFeaturePart("dungeon", 4);
            },
            nullptr);
    }
    // Raised last, once the boss has been painted and any tutorial started.
    IsAsyncComplete = true;
}

void DungeonScene::OnTopView() {
    // Refresh jumps to the first boss of the day. Skipping it after a tooltip keeps the boss the
    // player was looking at. The flag stays set until OnHidden or the next OnActive clears it.
    if (!isClickBtnInfo)
        Refresh();
}

void DungeonScene::OnHidden() {
    isClickBtnInfo = false;
}

void DungeonScene::Init() {
    const Server::ConfigAll* config = Config();
    // The cell built with the scene becomes entry 0 of the list, so ShowBoss fills it before
    // making any new one.
    if (InGame::InventoryItem* cell = rewardCellTemplate.Get())
        inventoryItemList.emplace_back(cell);
    if (!config)
        return;
    if (config->DungeonDateConfig.empty()) {
        Engine::Log::Warning("DungeonScene: the dungeon has no weekday rows; there is nothing to challenge");
    } else {
        // The first weekday row alone sets which bosses can be paged through and in what order. An
        // id without a boss row is left out, so the ids in allBossIds have a config row.
        for (const std::string& id : SplitIds(config->DungeonDateConfig.front().boss)) {
            if (!config->DungeonBossConfigRef.Contains(id)) {
                Engine::Log::Warning("DungeonScene: no dungeon boss row \"" + id + "\"; the boss is skipped");
                continue;
            }
            // Each id is kept once, so paging does not show the same boss twice and an id has a
            // single index.
            if (!Contains(allBossIds, id))
                allBossIds.push_back(id);
        }
    }
    // The thresholds are running totals: heal values of 100, 200 and 300 give 100, 300 and 600.
    // Entry i belongs to row i of DungeonRewardConfig, and ShowBoss relies on that match.
    int64_t sum = 0;
    for (const auto& row : config->DungeonRewardConfig) {
        sum += row.heal;
        configDamageDealt.push_back(sum);
    }
}

void DungeonScene::Refresh() {
    const Server::ConfigAll* config = Config();
    // Emptied before the config test, so without a config no boss is left over as available.
    availableBossIds.clear();
    if (config) {
        for (const std::string& id : BossesOfWeekday(*config, Engine::DateTime::DayOfWeek(ServerNow()))) {
            if (!Contains(availableBossIds, id))
                availableBossIds.push_back(id);
        }
    }
    // The first of today's bosses that is also in allBossIds is selected. If there is none, the
    // index stays where it was and that boss is painted as closed.
    for (const std::string& id : availableBossIds) {
        const auto found = std::find(allBossIds.begin(), allBossIds.end(), id);
        if (found != allBossIds.end()) {
            currentBossIndex = static_cast<int>(found - allBossIds.begin());
            break;
        }
    }
    ShowBoss(currentBossIndex);
}

std::string DungeonScene::ShownBossId() const {
    // The index can lie outside the list, for example while the list is empty; ChallengeBoss takes
    // the empty id as a reason to stop.
    if (currentBossIndex < 0 || static_cast<size_t>(currentBossIndex) >= allBossIds.size())
        return {};
    return allBossIds[currentBossIndex];
}

void DungeonScene::ShowBoss(int bossIndex) {
    const Server::ConfigAll* config = Config();
    const Server::SaveModel::User* user = Document();
    // The previous boss's countdown is dropped first. Only the branch for a closed boss starts a
    // new one, so Update stays idle for a boss that is open.
    currentCountDownValueInSeconds = 0;
    isStartCooldown = false;
    // With nothing to paint from, the challenge is switched off and its remaining count hidden;
    // the other texts and images keep what they had.
    if (!config || !user || bossIndex < 0 || static_cast<size_t>(bossIndex) >= allBossIds.size()) {
        isBossAvailable = false;
        SetInteractable(challengeButton, false);
        if (Engine::UI::Text* text = remainingChallengeText.Get())
            text->gameObject().SetActive(false);
        return;
    }
    currentBossIndex = bossIndex;
    const std::string bossId = allBossIds[bossIndex];
    isBossAvailable = Contains(availableBossIds, bossId);
    // This looks at the weekday only. The ticket check near the end can still switch the button
    // off.
    SetInteractable(challengeButton, isBossAvailable);
    if (Engine::UI::Text* text = remainingChallengeText.Get())
        text->gameObject().SetActive(isBossAvailable);

    if (isBossAvailable) {
        SetText(currentBossText, Localize("STRING_CURRENT_BOSS"));
    } else {
        // The next day of the week, after today, whose row lists the boss.
        const int64_t now = ServerNow();
        const int today = Engine::DateTime::DayOfWeek(now);
        // The remainder wraps the week: from day 5, three days ahead is 8 % 7 = 1. Seven days
        // ahead is the same weekday again, so the search covers each weekday once.
        for (int ahead = 1; ahead <= 7; ++ahead) {
            const auto* row = config->DungeonDateConfigRef.Find((today + ahead) % 7);
            if (!row || !Contains(SplitIds(row->boss), bossId))
                continue;
            // Taking off the ticks passed since midnight gives the start of today on the
            // server-aligned clock. At 18:00 with the boss two days ahead, the target is 48 hours
            // after that midnight, so 30 hours or 108000 seconds remain.
            const int64_t midnight = now - now % Engine::DateTime::TicksPerDay;
            const int64_t target = midnight + ahead * Engine::DateTime::TicksPerDay;
            currentCountDownValueInSeconds =
                static_cast<double>(target - now) / static_cast<double>(Engine::DateTime::TicksPerSecond);
            isStartCooldown = true;
            SetText(currentBossText,
                    InGame::CountdownText(Localize("STRING_NEXT_TIME"), currentCountDownValueInSeconds));
            break;
        }
        // No row lists the boss, so the line is blanked; otherwise it would still show the text of
        // the boss before.
        if (!isStartCooldown)
            SetText(currentBossText, std::string());
    }
    SetText(bossNameText, Localize("CHARACTER_" + bossId));

    const auto record = user->dungeon.damageRecords.find(bossId);
    // A boss without a record counts as 0 damage, which puts it in the first tier whose threshold
    // is above 0.
    const int64_t damage = record == user->dungeon.damageRecords.end() ? 0 : record->second;
    // The tier is the first whose threshold the damage has not reached; past the last, the last.
    int tier = -1;
    // With thresholds 100, 300 and 600, a damage of 100 is not below 100, so it falls in tier 1
    // and shows 100/300. A damage of 700 passes them all, takes tier 2 and shows 700/600.
    for (size_t j = 0; j < configDamageDealt.size(); ++j) {
        if (damage < configDamageDealt[j]) {
            tier = static_cast<int>(j);
            break;
        }
    }
    // With no thresholds this leaves -1, which the range test below turns into level 0 and target
    // 0.
    if (tier < 0)
        tier = static_cast<int>(configDamageDealt.size()) - 1;
    int level = 0;
    int64_t target = 0;
    if (tier >= 0 && static_cast<size_t>(tier) < config->DungeonRewardConfig.size()) {
        level = config->DungeonRewardConfig[tier].bossLevel;
        target = configDamageDealt[tier];
    }
    SetText(damageDealtLastTimeText, Localize("STRING_DAMAGE_DEALT_LAST_TIME") + ": <color=#00ffff>" +
                                         OverlayMenu::NumberFormat(damage) + "/" +
                                         OverlayMenu::NumberFormat(target) + "</color>");

    // Used when the tier gives no level of 1 or more. A level without a reward row gives empty
    // text instead, which hides all cells.
    std::string rewardText = "CUR9-0";
    if (level >= 1) {
        const auto* reward = config->DungeonRewardConfigRef.Find(level);
        rewardText = reward ? reward->rewardDungeon : std::string();
    }
    const std::vector<std::string> entries = SplitIds(rewardText);
    InGame::InventoryItem* model = rewardCellTemplate.Get();
    Engine::Transform* parent = model ? model->transform().parent() : nullptr;
    // Cells are reused from boss to boss. The list grows by one whenever an entry has no cell yet,
    // so it ends up as long as the longest reward shown. After a reward of three entries, a reward
    // of one fills cell 0 and the loop below hides cells 1 and 2.
    for (size_t i = 0; i < entries.size(); ++i) {
        if (i >= inventoryItemList.size()) {
            // Without a template the rewards stop at the cells that already exist.
            if (!rewardCellPrefab)
                break;
            Engine::GameObject& made = Engine::Instantiate(rewardCellPrefab, parent);
            inventoryItemList.emplace_back(made.GetComponent<InGame::InventoryItem>());
        }
        if (InGame::InventoryItem* cell = inventoryItemList[i].Get()) {
            cell->gameObject().SetActive(true);
            cell->Init(entries[i]);
        }
    }
    for (size_t i = entries.size(); i < inventoryItemList.size(); ++i) {
        if (InGame::InventoryItem* cell = inventoryItemList[i].Get())
            cell->gameObject().SetActive(false);
    }

    const auto* boss = config->DungeonBossConfigRef.Find(bossId);
    IconManager* icons = IconManager::Instance();
    const std::vector<std::string> passives =
        boss ? SplitIds(boss->passiveSkillId) : std::vector<std::string>{};
    // Slot 0 takes the active skill and slot k takes passive k - 1. A slot with no skill or no
    // icon gets an empty sprite name, so the icon of the boss before does not stay.
    for (size_t k = 0; k < skillImages.size(); ++k) {
        Engine::UI::Image* image = skillImages[k].Get();
        if (!image)
            continue;
        std::string id;
        if (k == 0 && boss)
            id = boss->skillId;
        else if (k > 0 && k - 1 < passives.size())
            id = passives[k - 1];
        const Engine::SpritePtr sprite = icons && !id.empty() ? icons->GetActiveSkillIcon(id) : nullptr;
        image->sprite = sprite ? sprite->name() : std::string();
    }

    const int tickets = DayTickets(*config, *user);
    // currentTicket counts the challenges already used: with 3 allowed and 1 used the text shows
    // 2/3.
    SetText(remainingChallengeText,
            Engine::Text::Format("{0} {1}/{2}", Localize("STRING_REMAINING_CHALLENGE"),
                                 tickets - user->dungeon.currentTicket, tickets));
    // Comes after the weekday decision and only ever switches the button off, so it cannot open a
    // boss that is closed today.
    if (user->dungeon.currentTicket >= tickets)
        SetInteractable(challengeButton, false);

    if (auto* preview = InGame::Character3DViewUI::Instance())
        preview->LoadCharacter(bossId, root3DView.Get());
    // Turning the drag back to 0 keeps the angle the player gave the last boss from carrying over
    // to this one.
    if (InGame::DragAccelerator* drag = drag3DView.Get())
        drag->ForceAngle(0);
}

void DungeonScene::Update() {
    if (!isStartCooldown)
        return;
    // Unscaled time keeps the countdown running at real speed whatever the game's time scale. The
    // clock itself is read again only when ShowBoss recomputes the value.
    currentCountDownValueInSeconds -= GetWorld().time().unscaledDeltaTime;
    if (currentCountDownValueInSeconds <= 0) {
        // The boss's day has come: the screen is taken again from the clock.
        isStartCooldown = false;
        SetText(currentBossText, InGame::CountdownText(Localize("STRING_NEXT_TIME"), 0));
        Refresh();
        return;
    }
    SetText(currentBossText,
            InGame::CountdownText(Localize("STRING_NEXT_TIME"), currentCountDownValueInSeconds));
}

void DungeonScene::OnNextButtonClicked() {
    if (allBossIds.empty())
        return;
    // Wraps past the end: with three bosses, index 2 goes to 0. OnPreviousButtonClicked mirrors
    // this and takes 0 to 2. The empty list is ruled out first, since it has no valid index.
    currentBossIndex = currentBossIndex + 1 >= static_cast<int>(allBossIds.size()) ? 0 : currentBossIndex + 1;
    ShowBoss(currentBossIndex);
}

void DungeonScene::OnPreviousButtonClicked() {
    if (allBossIds.empty())
        return;
    currentBossIndex = currentBossIndex <= 0 ? static_cast<int>(allBossIds.size()) - 1 : currentBossIndex - 1;
    ShowBoss(currentBossIndex);
}

void DungeonScene::OpenSkillToolTip(const std::string& skillId) {
    // Marked before the popup opens, so that OnTopView finds the flag when the popup closes and
    // leaves the shown boss alone.
    isClickBtnInfo = true;
    auto* screens = Rpg::SceneManager::SceneManager::Instance();
    if (!screens || !GetWorld().HasScene(Global::SceneName::SkillToolTip)) {
        Engine::Log::Warning("DungeonScene: there is no skill tooltip to open");
        return;
    }
    auto data = std::make_shared<InGame::PopupSkillToolTip::SkillToolTipData>();
    data->SkillId = skillId;
    Engine::Forget(screens->Popup(Global::SceneName::SkillToolTip, std::move(data)));
}

void DungeonScene::OnActiveSkillButtonClicked() {
    const Server::ConfigAll* config = Config();
    // The boss comes from the index and not from today's list, so a closed boss's skills can be
    // read too.
    const auto* boss = config ? config->DungeonBossConfigRef.Find(ShownBossId()) : nullptr;
    if (boss)
        OpenSkillToolTip(boss->skillId);
}

void DungeonScene::OnPassiveSkillButtonClicked(int index) {
    const Server::ConfigAll* config = Config();
    const auto* boss = config ? config->DungeonBossConfigRef.Find(ShownBossId()) : nullptr;
    if (!boss)
        return;
    const std::vector<std::string> passives = SplitIds(boss->passiveSkillId);
    // The screen's passive buttons are fixed in number while a boss may have fewer passives. With
    // one passive, a tap on index 1 does nothing.
    if (index >= 0 && static_cast<size_t>(index) < passives.size())
        OpenSkillToolTip(passives[index]);
}

void DungeonScene::OnClickBtnInfo() {
    isClickBtnInfo = true;
}

void DungeonScene::OnChallengeButtonClicked() {
    Engine::Forget(ChallengeBoss());
}

Engine::Task<void> DungeonScene::ChallengeBoss() {
    const Server::ConfigAll* config = Config();
    const Server::SaveModel::User* user = Document();
    auto* screens = Rpg::SceneManager::SceneManager::Instance();
    // The id is copied before any waiting, so paging to another boss cannot change which one is
    // challenged.
    const std::string bossId = ShownBossId();
    if (!config || !user || !screens || bossId.empty())
        co_return;
    // Tickets are counted again at the tap. With 3 allowed, 2 used still opens the lobby, while 3
    // used leads to the notice at the end.
    if (user->dungeon.currentTicket < DayTickets(*config, *user)) {
        if (!GetWorld().HasScene(Global::SceneName::LobbyBattle)) {
            Engine::Log::Warning("DungeonScene: there is no lobby to open");
            co_return;
        }
        auto data = std::make_shared<Game::Logic::LobbyBattleData>();
        data->StateBattle = Game::Define::BattleState::Dungeon;
        // For a dungeon battle the stage id carries the boss id.
        data->IdStage = bossId;
        Engine::Task<void> opened =
            screens->AsyncView(Global::SceneName::LobbyBattle, true, std::move(data), true);
        co_await opened;
        co_return;
    }
    auto message = std::make_shared<PopupMessage::MessageData>();
    // The message fields are filled with text keys and not localized here.
    message->Title = "STRING_NOTICE";
    message->Message = "STRING_NOT_ENOUGH_DUNGEON_TICKET";
    message->Yes = "STRING_CONFIRMATION";
    Engine::Task<void> shown = screens->Popup(Global::SceneName::PopupMessage, std::move(message));
    co_await shown;
}

}  // namespace Brennic::Ui::MainMenu
