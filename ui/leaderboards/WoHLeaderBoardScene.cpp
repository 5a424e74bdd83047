/*
 * Shows one board as a list of rows plus a separate row for the player. OnActive takes the board
 * index from the scene data, ShowHeader turns it into a progression type for the title and the red
 * dot, and RequestData hides the rows and hands the loading to LoadBoard with callbacks. Refill
 * then paints the rows from the entry kept in boards under that index, so the entry must be there
 * before it runs. The player's row takes its rank from the reply but its name, level and points
 * from the local save document.
 */
#include "ui/leaderboards/WoHLeaderBoardScene.h"

#include "framework/icons/IconManager.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/scenes/Global.h"
#include "framework/scenes/SceneManager.h"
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
#include "ui/leaderboards/LoadBoard.h"
#include "ui/widgets/AccountFlow.h"

#include "ui/leaderboards/PopupWoHReward.h"
#include "ui/leaderboards/WallOfHonorScene.h"
#include "ui/widgets/AccountFlow.h"
#include "ui/widgets/AvatarUi.h"

namespace Brennic::Ui::WallOfHonor {

namespace {

using Global = Game::Constant::Global;

// The title key and the point background of each board the wall shows.
struct BoardLook {
    // A localization key, turned into text by ShowHeader.
    const char* title;
    // Red, green, blue and alpha as hex pairs: "#9a7a62ff" is 154, 122, 98 at full opacity.
    // SetData parses it for each row it fills.
    const char* pointColour;
};

BoardLook LookOf(ProgressionType type) {
    switch (type) {
        case ProgressionType::stageProgression:
            return {"TITLE_WOH_STAGE", "#9a7a62ff"};
        case ProgressionType::humanProgression:
            return {"TITLE_WOH_HUMAN", "#f46a54ff"};
        case ProgressionType::beastProgression:
            return {"TITLE_WOH_BEAST", "#9aad4dff"};
        case ProgressionType::machineProgression:
            return {"TITLE_WOH_MACHINE", "#6dbae1ff"};
    }
    // Reached only by a value outside the four cases; it gives an empty title key and a white
    // background.
    return {"", "#ffffffff"};
}

}  // namespace

// Rows are filled again and again, so each part is set in both directions here; a part left alone
// would keep the look of the previous entry.
void WoHDataDetail::SetData(const Server::SaveModel::UserLeaderBoardData& data,
                            ProgressionType typeProgression) {
    // Stage points split at the thousands, so 7012 reads "7-12"; the race boards print the score
    // as it is.
    if (typeProgression == ProgressionType::stageProgression) {
        if (raceIcon)
            raceIcon->gameObject().SetActive(false);
        if (pointText)
            pointText->text = Engine::Text::Format("{0}-{1}", data.point / 1000, data.point % 1000);
    } else {
        const auto race =
            typeProgression == ProgressionType::humanProgression   ? Server::Enum::RaceCharacterType::Human
            : typeProgression == ProgressionType::beastProgression ? Server::Enum::RaceCharacterType::Beast
                                                                   : Server::Enum::RaceCharacterType::Machine;
        if (raceIcon) {
            // An earlier fill for the stage board may have switched the icon off.
            raceIcon->gameObject().SetActive(true);
            const IconManager* icons = IconManager::Instance();
            const Engine::SpritePtr sprite = icons ? icons->GetRaceIcon(race) : nullptr;
            raceIcon->sprite = sprite ? sprite->name() : std::string();
        }
        if (pointText)
            pointText->text = std::to_string(data.point);
    }
    if (pointBgImage) {
        Engine::Color colour = Engine::Color::white;
        Engine::Color::TryParseHtmlString(LookOf(typeProgression).pointColour, colour);
        pointBgImage->color = colour;
    }
    // Every badge and the rank text go off first, so the branches below have to switch on just the
    // one that fits.
    for (const auto& badge : specialRanks) {
        if (badge)
            badge->SetActive(false);
    }
    if (normalRankText)
        normalRankText->gameObject().SetActive(false);
    // Tested first so that rank - 1 cannot go negative as an index. With three badges, rank 0
    // reads as not ranked, rank 3 lights badge 2 and rank 4 is written as the text "4".
    if (data.rank <= 0) {
        if (normalRankText) {
            normalRankText->gameObject().SetActive(true);
            normalRankText->text = Localized("STRING_NOT_RANKED");
        }
    } else if (data.rank <= static_cast<int>(specialRanks.size())) {
        if (const auto& badge = specialRanks[static_cast<size_t>(data.rank - 1)])
            badge->SetActive(true);
    } else if (normalRankText) {
        normalRankText->gameObject().SetActive(true);
        normalRankText->text = std::to_string(data.rank);
    }
    if (nickNameText)
        nickNameText->text = data.nickName;
    if (avatarUi)
        avatarUi->SetData(data.avatarId, data.currentLevel);
}

// Builds a record like those in the reply and paints it through SetData, so the player's row looks
// like the others. The result tells the caller whether to show the row.
bool WoHDataDetail::SetDataSelf(int selfRank, ProgressionType typeProgression) {
    const Server::ServerManager* server = Server::ServerManager::Instance();
    const Server::SaveModel::User* user = server ? server->SaveData.get() : nullptr;
    // This check comes before the board is chosen, so a negative stage value hides the player's
    // row on the race boards as well.
    if (!user || user->lb.currentAreaStage < 0)
        return false;
    Server::SaveModel::UserLeaderBoardData row;
    row.rank = selfRank;
    row.currentLevel = user->progress.currentLevel;
    row.avatarId = user->mainCharacter.avatarId;
    row.nickName = user->mainCharacter.nickName;
    // Points come from the save document, not from the reply, so they can differ from the player's
    // entry in the list above.
    switch (typeProgression) {
        case ProgressionType::stageProgression:
            row.point = user->lb.currentAreaStage;
            break;
        case ProgressionType::humanProgression:
            row.point = user->lb.humanScore;
            break;
        case ProgressionType::beastProgression:
            row.point = user->lb.beastScore;
            break;
        case ProgressionType::machineProgression:
            row.point = user->lb.machineScore;
            break;
    }
    SetData(row, typeProgression);
    return true;
}

std::string WoHLeaderBoardScene::SceneName() const {
    return std::string(Global::SceneName::WoHLeaderBoard);
}

void WoHLeaderBoardScene::OnAwake() {
    if (rowTemplate) {
        // All rows are made once here and only filled, shown or hidden later. Without rowsRoot
        // they go under the scene's own transform.
        for (Engine::GameObject* row :
             MakeRows(rowTemplate, rowsRoot ? *rowsRoot.Get() : transform(), MaxRows))
            listWoHDataDetails.emplace_back(row->GetComponent<WoHDataDetail>());
    }
    if (wohDataSelf)
        wohDataSelf->gameObject().SetActive(false);
    if (backButton)
        backButton->onClick.AddListener([this] { OnTapBackKey(); });
    if (rewardButton)
        rewardButton->onClick.AddListener([this] { OnTapRewardButton(); });
}

// Returns false when the board has no progression type; OnActive then sends no request.
bool WoHLeaderBoardScene::ShowHeader() {
    const std::optional<ProgressionType> type =
        currentData ? GetProgressionType(currentData->LbIndexName) : std::nullopt;
    if (!type) {
        Engine::Log::Error("Not implement type: " +
                           std::to_string(currentData ? static_cast<int>(currentData->LbIndexName) : -1));
        return false;
    }
    if (titleText)
        titleText->text = Localized(LookOf(*type).title);
    if (redDot) {
        const auto& dots = WallOfHonorScene::HasNotifications();
        const auto found = dots.find(*type);
        redDot->SetActive(found != dots.end() && found->second);
    }
    return true;
}

void WoHLeaderBoardScene::OnActive(std::shared_ptr<Rpg::SceneManager::Data> data) {
    // The cast gives null both for missing data and for data of another type; a default object
    // takes its place, so the code below can read the index.
    currentData = std::dynamic_pointer_cast<WoHLeaderBoardData>(data);
    if (!currentData)
        currentData = std::make_shared<WoHLeaderBoardData>();
    const bool shown = ShowHeader();
    IsAsyncComplete = true;
    if (shown)
        Engine::Forget(RequestData(currentData->LbIndexName));
}

void WoHLeaderBoardScene::OnTopView() {
    // The reward popup can clear this board's dot while it covers the screen, so the header is
    // read again when the screen is back on top.
    ShowHeader();
}

// An ordinary function, not a coroutine: the rows are hidden during the call itself, before the
// task it returns is awaited.
Engine::Task<void> WoHLeaderBoardScene::RequestData(LeaderBoardIndex index) {
    for (const auto& row : listWoHDataDetails) {
        if (row)
            row->gameObject().SetActive(false);
    }
    if (wohDataSelf)
        wohDataSelf->gameObject().SetActive(false);
    Server::RequestModel::GetLeaderBoardDetailRequest request;
    request.lbName = LeaderBoardKey(index);
    // The callbacks hold their own copy of index, because currentData may name another board by
    // the time a reply arrives. The first of the last two tells whether the requested board is
    // still the one on screen, the other paints it.
    return LoadBoard(
        *this, boards, index, std::move(request), &Server::ServerManager::GetLeaderBoardDetail,
        [](const Server::ResponseModel::GetLeaderBoardDetailResponse& response) {
            // Only the list and the player's rank are kept from the reply.
            return CachedData{response.listLb, response.selfRank};
        },
        [this, index] { return currentData && currentData->LbIndexName == index; },
        [this, index] { Refill(index); });
}

void WoHLeaderBoardScene::Refill(LeaderBoardIndex index) {
    const std::optional<ProgressionType> type = GetProgressionType(index);
    const CachedData* cached = boards.Find(index);
    // With no kept entry for the board the rows stay hidden, as RequestData left them.
    if (!type || !cached)
        return;
    const std::vector<Server::SaveModel::UserLeaderBoardData>& rows = cached->LbDatas;
    // Stops at the shorter of the two lists: 3 entries show rows 0 to 2 and leave the others
    // hidden, while entries beyond the last row are not shown.
    for (size_t n = 0; n < rows.size() && n < listWoHDataDetails.size(); ++n) {
        if (WoHDataDetail* row = listWoHDataDetails[n].Get()) {
            row->SetData(rows[n], *type);
            row->gameObject().SetActive(true);
        }
    }
    // SetDataSelf fills the row while it is still hidden, and its result becomes the row's
    // visibility.
    if (WoHDataDetail* self = wohDataSelf.Get())
        self->gameObject().SetActive(self->SetDataSelf(cached->SelfRank, *type));
}

void WoHLeaderBoardScene::OnTapRewardButton() {
    const std::optional<ProgressionType> type =
        currentData ? GetProgressionType(currentData->LbIndexName) : std::nullopt;
    // The popup needs a progression type, so the tap does nothing on a board without one.
    if (!type)
        return;
    auto data = std::make_shared<PopupWoHReward::PopupWoHRewardData>();
    data->ProgressionType = *type;
    if (auto* screens = Rpg::SceneManager::SceneManager::Instance())
        Engine::Forget(screens->Popup(Global::SceneName::PopupWoHReward, data));
}

void WoHLeaderBoardScene::OnTapBackKey() {
    OnKeyBack();
}

}  // namespace Brennic::Ui::WallOfHonor
