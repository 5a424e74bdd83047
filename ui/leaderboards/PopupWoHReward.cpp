/*
 * Shows the milestones of one progression, who reached each first, and lets the player claim
 * rewards in order. Opening the popup requests the occupants through LoadBoard, which keeps them
 * in a cache per progression; RefreshView then joins that cache with the configured milestones and
 * the claimed index in the save data, and fills one row per milestone. A tap on a row's button
 * returns to the popup's Claim, which updates the save data, refreshes the rows and opens the
 * reward popup. Positions count from 0 throughout, and -1 means nothing claimed.
 */
#include "ui/leaderboards/PopupWoHReward.h"

#include <algorithm>
#include <charconv>
#include <exception>

#include "framework/localization/LocalizationManager.h"
#include "framework/scenes/Global.h"
#include "framework/scenes/SceneManager.h"
#include "model/config/ConfigAll.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/math/Color.h"
#include "platform/text/Format.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "server/manager/ServerManager.h"
#include "ui/leaderboards/LeaderboardSeams.h"
#include "ui/leaderboards/LoadBoard.h"
#include "ui/leaderboards/WallOfHonorScene.h"
#include "ui/widgets/AccountFlow.h"
#include "ui/widgets/AvatarUi.h"
#include "ui/widgets/InventoryItem.h"
#include "ui/widgets/PopupReward.h"

namespace Brennic::Ui::WallOfHonor {

namespace {

using Global = Game::Constant::Global;

// Null without a server manager or before its configs are there; callers must check. The pointer
// is borrowed from the manager and not meant to be kept.
const Server::ConfigAll* Config() {
    const Server::ServerManager* server = Server::ServerManager::Instance();
    return server ? server->DataConfigs.get() : nullptr;
}

// A milestone key that reads as a whole non-negative number.
std::optional<long long> MilestoneIndex(const std::string& key) {
    long long value = 0;
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), value);
    // Comparing end with the end of the key rejects partly numeric text: "12" gives 12, while
    // "12a" stops at the 'a' and gives none. Negative, empty and overflowing keys give none as
    // well.
    if (key.empty() || error != std::errc() || end != key.data() + key.size() || value < 0)
        return std::nullopt;
    return value;
}

}  // namespace

// Sorts occupants by the numeric value of their keys, so that "2" comes before "10", which text
// order would reverse. RefreshView matches the result to milestones by position.
std::vector<Server::SaveModel::UserProgressionData> PopupWoHReward::OrderOccupants(
    const Server::ResponseModel::ProgressionOccupants& occupants) {
    std::vector<std::pair<long long, const Server::SaveModel::UserProgressionData*>> indexed;
    bool allIndexes = true;
    for (const auto& [key, occupant] : occupants.entries) {
        const std::optional<long long> index = MilestoneIndex(key);
        if (!index) {
            // One key that is not an index makes numeric order meaningless for the whole set, so
            // the partial list is dropped and the entries are returned in their own order.
            allIndexes = false;
            break;
        }
        // Only a pointer is collected, so sorting moves no occupant data; it stays valid because
        // occupants outlives this function's work.
        indexed.emplace_back(*index, &occupant);
    }
    std::vector<Server::SaveModel::UserProgressionData> out;
    if (!allIndexes) {
        for (const auto& entry : occupants.entries)
            out.push_back(entry.second);
        return out;
    }
    // A stable sort keeps keys of equal value, such as "1" and "01", in the order they arrived.
    std::stable_sort(indexed.begin(), indexed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [index, occupant] : indexed)
        out.push_back(*occupant);
    return out;
}

// Pairs each milestone's requirement with its reward text, in the order of the config table. That
// order defines the milestone index used by rows, occupants and claims. The result is empty while
// there is no config.
std::vector<std::pair<int, std::string>> PopupWoHReward::Milestones(ProgressionType type) {
    std::vector<std::pair<int, std::string>> out;
    const Server::ConfigAll* config = Config();
    if (!config)
        return out;
    switch (type) {
        case ProgressionType::stageProgression:
            for (const auto& row : config->StageProgression)
                out.emplace_back(row.stage, row.reward);
            break;
        case ProgressionType::humanProgression:
            for (const auto& row : config->HumanProgression)
                out.emplace_back(row.score, row.reward);
            break;
        case ProgressionType::beastProgression:
            for (const auto& row : config->BeastProgression)
                out.emplace_back(row.score, row.reward);
            break;
        case ProgressionType::machineProgression:
            for (const auto& row : config->MachineProgression)
                out.emplace_back(row.score, row.reward);
            break;
    }
    return out;
}

// The index of the last claimed milestone, or -1 when there is no save data or no entry for the
// type. With -1 the next claimable index, claimed + 1, is 0, so the first milestone needs no
// special case.
int PopupWoHReward::ClaimedIndex(ProgressionType type) {
    const Server::ServerManager* server = Server::ServerManager::Instance();
    if (!server || !server->SaveData)
        return -1;
    const auto& claimed = server->SaveData->wohData.currentReward;
    const auto found = claimed.find(NameOf(type));
    return found == claimed.end() ? -1 : found->second;
}

// Call once per row: a second call would add a second listener and one tap would send two claims.
void WoHRewardDetail::Init() {
    if (buttonReward)
        buttonReward->onClick.AddListener([this] { OnTapClaim(); });
}

// Fills the row for milestone index. A null progressionData means nobody has reached it yet;
// otherwise the row is claimed, claimable or waiting, depending on the claimed index.
void WoHRewardDetail::SetData(PopupWoHReward& mainScene, ProgressionType typeProgression, int index,
                              const Server::SaveModel::UserProgressionData* progressionData) {
    mainSceneRef = &mainScene;
    currentTypeProgression = typeProgression;
    const int claimed = PopupWoHReward::ClaimedIndex(typeProgression);
    const std::vector<std::pair<int, std::string>> milestones = PopupWoHReward::Milestones(typeProgression);
    // An index outside the table leaves the row's widgets as they were; RefreshView stays within
    // the table's size.
    if (index < 0 || index >= static_cast<int>(milestones.size()))
        return;
    const auto& [requirement, reward] = milestones[static_cast<size_t>(index)];
    if (descriptionText) {
        const LocalizationManager* texts = LocalizationManager::Instance();
        std::string text;
        if (typeProgression == ProgressionType::stageProgression) {
            // A stage requirement packs two numbers into one: 12034 gives 12034 / 1000 = 12 and
            // 12034 % 1000 = 34, shown as "12-34".
            const std::string stage = Engine::Text::Format("{0}-{1}", requirement / 1000, requirement % 1000);
            text = texts ? texts->GetStringFormat("STRING_WOH_STAGE", stage) : stage;
        } else {
            const char* key = typeProgression == ProgressionType::humanProgression   ? "STRING_WOH_HUMAN"
                              : typeProgression == ProgressionType::beastProgression ? "STRING_WOH_BEAST"
                                                                                     : "STRING_WOH_MACHINE";
            text = texts ? texts->GetStringFormat(key, requirement) : std::to_string(requirement);
        }
        descriptionText->text = text;
    }
    // Only the part before the first ';' goes to the cell: "a;b" gives "a". Without a ';', find
    // returns npos and substr takes the whole text.
    if (inventoryItem)
        inventoryItem->Init(std::string_view(reward).substr(0, reward.find(';')));
    // Rows are reused between refreshes, so the button and the claimed mark are hidden first; the
    // branches below only switch on what applies.
    if (buttonReward)
        buttonReward->gameObject().SetActive(false);
    if (claimedObject)
        claimedObject->SetActive(false);
    if (progressionData) {
        if (avatarUi)
            avatarUi->SetData(progressionData->avatarId, progressionData->currentLevel);
        if (nickName)
            nickName->text = progressionData->nickName;
        if (buttonReward)
            buttonReward->interactable = true;
        if (barImage) {
            Engine::Color colour = Engine::Color::white;
            Engine::Color::TryParseHtmlString("#ff632cff", colour);
            barImage->color = colour;
        }
        // With claimed at 1, rows 0 and 1 are dimmed and marked claimed, row 2 gets the claim
        // button, and row 3 is undimmed but has no button until row 2 is claimed.
        if (index > claimed) {
            if (disableInventoryItem)
                disableInventoryItem->SetActive(false);
            if (index == claimed + 1 && buttonReward) {
                buttonReward->gameObject().SetActive(true);
                if (buttonRewardText)
                    buttonRewardText->text = Localized("STRING_CLAIM");
            }
        } else {
            if (disableInventoryItem)
                disableInventoryItem->SetActive(true);
            if (claimedObject)
                claimedObject->SetActive(true);
        }
    } else {
        if (disableInventoryItem)
            disableInventoryItem->SetActive(true);
        if (avatarUi)
            avatarUi->SetData("", 0);
        if (nickName)
            nickName->text = Localized("STRING_UNOCCUPIED");
        if (buttonReward) {
            // The button stays visible but cannot be tapped, serving as a label for the incomplete
            // state; the occupied branch makes it interactable again when the row is reused.
            buttonReward->gameObject().SetActive(true);
            buttonReward->interactable = false;
        }
        if (buttonRewardText)
            buttonRewardText->text = Localized("STRING_INCOMPLETE");
        if (barImage)
            barImage->color = Engine::Color::white;
    }
}

void WoHRewardDetail::OnTapClaim() {
    // The claim names only the progression, not this row's index. It runs detached, and a tap
    // after the popup is gone does nothing.
    if (PopupWoHReward* popup = mainSceneRef.Get())
        Engine::Forget(popup->Claim(currentTypeProgression));
}

std::string PopupWoHReward::SceneName() const {
    return std::string(Global::SceneName::PopupWoHReward);
}

void PopupWoHReward::OnAwake() {
    // All rows are made once up to MaxRows and reused for every progression, so milestones beyond
    // that count are not shown. Without a rowsRoot the rows go directly under the popup.
    if (rowTemplate) {
        for (Engine::GameObject* row :
             MakeRows(rowTemplate, rowsRoot ? *rowsRoot.Get() : transform(), MaxRows)) {
            if (auto* detail = row->GetComponent<WoHRewardDetail>()) {
                detail->Init();
                listWoHRewardDetails.emplace_back(detail);
            }
        }
    }
    if (closeButton)
        closeButton->onClick.AddListener([this] { OnTapClose(); });
}

void PopupWoHReward::OnActive(std::shared_ptr<Rpg::SceneManager::Data> data) {
    // Set before the request starts, so it says nothing about whether the occupants have arrived.
    IsAsyncComplete = true;
    sceneData = std::dynamic_pointer_cast<PopupWoHRewardData>(data);
    // Missing data, or data of another type, makes the cast null; default data takes its place so
    // the popup still has a progression to show.
    if (!sceneData)
        sceneData = std::make_shared<PopupWoHRewardData>();
    Engine::Forget(RequestData(sceneData->ProgressionType));
}

void PopupWoHReward::OnTapClose() {
    OnKeyBack();
}

Engine::Task<void> PopupWoHReward::RequestData(ProgressionType type) {
    // Rows are hidden before loading, so those of an earlier progression do not stay visible while
    // the request runs or after it fails.
    for (const auto& row : listWoHRewardDetails) {
        if (row)
            row->gameObject().SetActive(false);
    }
    Server::RequestModel::GetStatusProgressionRequest request;
    request.progressionName = NameOf(type);
    // The lambdas capture a bare this; after its awaits LoadBoard checks that the popup still
    // exists before it calls them. If the popup has switched progression meanwhile, the reply is
    // still cached but not drawn.
    return LoadBoard(
        *this, occupants, type, std::move(request), &Server::ServerManager::GetStatusProgression,
        [](const Server::ResponseModel::GetStatusProgressionResponse& response) {
            return OrderOccupants(response.data);
        },
        [this, type] { return sceneData && sceneData->ProgressionType == type; }, [this] { RefreshView(); });
}

void PopupWoHReward::RefreshView() {
    if (!sceneData)
        return;
    const ProgressionType type = sceneData->ProgressionType;
    // A lasting empty list lets shown be a reference in both cases, without copying the cached
    // one.
    static const std::vector<Server::SaveModel::UserProgressionData> none;
    const std::vector<Server::SaveModel::UserProgressionData>* kept = occupants.Find(type);
    const std::vector<Server::SaveModel::UserProgressionData>& shown = kept ? *kept : none;
    const size_t milestones = Milestones(type).size();
    for (size_t n = 0; n < milestones && n < listWoHRewardDetails.size(); ++n) {
        WoHRewardDetail* row = listWoHRewardDetails[n].Get();
        if (!row)
            continue;
        row->gameObject().SetActive(true);
        // Milestones past the end of the occupants get null and show as unoccupied. The pointer
        // leads into the cache and is used only during the call.
        row->SetData(*this, type, static_cast<int>(n), n < shown.size() ? &shown[n] : nullptr);
    }
    // Something is still claimable while the claimed index is below the last occupied one: with 3
    // occupants, claimed 1 is less than 2 and the dot stays, while claimed 2 goes on to clear it.
    // The cast to int matters, since an empty list must give -1 and not wrap around.
    if (ClaimedIndex(type) < static_cast<int>(shown.size()) - 1)
        return;
    std::map<ProgressionType, bool>& dots = WallOfHonorScene::HasNotifications();
    dots[type] = false;
    // The HUD has one dot for all progressions, so it goes out only when none of them is waiting.
    bool any = false;
    for (const auto& [other, waiting] : dots)
        any = any || waiting;
    if (auto& setHud = LeaderboardSeams::Current().setHudLeaderboardNotification)
        setHud(any);
}

Engine::Task<void> PopupWoHReward::Claim(ProgressionType type) {
    // The popup may be closed while the server answers, so it is reached through this reference
    // afterwards and not through this directly.
    Engine::Ref<PopupWoHReward> self(this);
    try {
        Server::ServerManager* server = Server::ServerManager::Instance();
        if (!server)
            co_return;
        Server::RequestModel::GetProgressionRewardRequest request;
        request.progressionName = NameOf(type);
        const Server::ResponseModel::GetProgressionRewardResponse response =
            co_await server->GetProgressionReward(request);
        if (co_await Account::AccountFlow::ShowIfFailed(response))
            co_return;
        // The manager is looked up again, since it may have changed or gone during the awaits.
        server = Server::ServerManager::Instance();
        if (!server || !server->SaveData)
            co_return;
        const auto claimed = response.currentReward.find(NameOf(type));
        // The save data is updated even if the popup has closed, because the server has already
        // granted the claim.
        if (claimed != response.currentReward.end())
            server->SaveData->wohData.currentReward[NameOf(type)] = claimed->second;
        else
            Engine::Log::Warning("wall of honor: the claim's reply names no claimed milestone of " +
                                 NameOf(type));
        // Must follow the save data update: RefreshView reads the claimed index from there to move
        // the claim button to the next row and to settle the dots.
        if (self)
            RefreshView();
        auto reward = std::make_shared<InGame::PopupReward::PopupRewardData>();
        reward->DictRewardItems = Account::AccountFlow::WriteTotals(response.itemsGet);
        if (auto* screens = Rpg::SceneManager::SceneManager::Instance())
            co_await screens->Popup(Global::SceneName::PopupReward, reward);
    } catch (...) {
        // A catch block cannot contain co_await, so the failure box is started as a detached task,
        // with the exception captured while it is still current.
        Engine::Forget(Account::AccountFlow::ShowFailure("the milestone claim", std::current_exception()));
    }
}

}  // namespace Brennic::Ui::WallOfHonor
