/*
 * Shows the leader of four boards on four panels, all filled from one server reply that is reused
 * for CacheSeconds. Activation starts RequestData, which hides the panels, fetches when the kept
 * reply is too old, writes each leader into its panel and shows again the panels that have one.
 * The red dots take another path: CheckNotification writes a table held by the world, and
 * SetRedDots copies it to the panels after each completed load and whenever the screen returns to
 * the top. A tap on a panel passes just its board index to the list screen.
 */
#include "ui/leaderboards/WallOfHonorScene.h"

#include <boost/describe/enum_from_string.hpp>

#include "framework/icons/IconManager.h"
#include "framework/scenes/Global.h"
#include "framework/scenes/SceneManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/text/Format.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "server/manager/ServerManager.h"
#include "ui/leaderboards/WoHLeaderBoardScene.h"
#include "ui/widgets/AccountFlow.h"
#include "ui/widgets/AvatarUi.h"
#include "ui/widgets/GameFlowSeams.h"

namespace Brennic::Ui::WallOfHonor {

namespace {

using Global = Game::Constant::Global;

// The red-dot table of one world.
class Notifications final : public Engine::WorldService {
public:
    explicit Notifications(Engine::World& /*world*/) {}
    std::map<ProgressionType, bool> table;
};

}  // namespace

// Returns the current world's own table by reference, so a write through it is seen by every later
// reader in that world.
std::map<ProgressionType, bool>& WallOfHonorScene::HasNotifications() {
    return Engine::World::Current().Get<Notifications>().table;
}

Engine::Task<bool> WallOfHonorScene::CheckNotification() {
    Server::ServerManager* server = Server::ServerManager::Instance();
    if (!server)
        co_return false;
    const Server::ResponseModel::CheckUnClaimedRewardProgressionsResponse response =
        co_await server->CheckUnClaimedRewardProgressions({});
    if (!response.errorMessage.empty()) {
        Engine::Log::Error("wall of honor: the reward check failed: " + response.errorMessage);
        co_return false;
    }
    bool any = false;
    for (const auto& [name, waiting] : response.data) {
        ProgressionType type{};
        // The text must equal an enumerator's name exactly: "humanProgression" converts, while
        // "human" fails and is skipped without ending the loop.
        if (!boost::describe::enum_from_string(name.c_str(), type)) {
            Engine::Log::Warning("wall of honor: the reward check names an unknown progression \"" + name +
                                 "\"; skipped");
            continue;
        }
        // A false entry is written too; that is how a dot set by an earlier check goes out again.
        HasNotifications()[type] = waiting;
        any = any || waiting;
    }
    co_return any;
}

void WallOfHonorScene::WoHTopData::SetData(const Server::SaveModel::UserLeaderBoardData& data,
                                           ProgressionType typeProgression) {
    if (typeProgression == ProgressionType::stageProgression) {
        // A stage point packs two numbers as area * 1000 + stage, so 12034 shows as "12-34" and
        // 3005 as "3-5", without padding.
        if (PointText)
            PointText->text = Engine::Text::Format("{0}-{1}", data.point / 1000, data.point % 1000);
    } else {
        // Machine is the fallback of this chain, so a progression type added to the enumeration
        // would get the machine icon until it has its own case.
        const auto race =
            typeProgression == ProgressionType::humanProgression   ? Server::Enum::RaceCharacterType::Human
            : typeProgression == ProgressionType::beastProgression ? Server::Enum::RaceCharacterType::Beast
                                                                   : Server::Enum::RaceCharacterType::Machine;
        if (RaceImage) {
            const IconManager* icons = IconManager::Instance();
            const Engine::SpritePtr sprite = icons ? icons->GetRaceIcon(race) : nullptr;
            RaceImage->sprite = sprite ? sprite->name() : std::string();
        }
        if (PointText)
            PointText->text = std::to_string(data.point);
    }
    if (NickNameText)
        NickNameText->text = data.nickName;
    if (AvatarUi)
        AvatarUi->SetData(data.avatarId, data.currentLevel);
}

std::string WallOfHonorScene::SceneName() const {
    return std::string(Global::SceneName::WallOfHonor);
}

void WallOfHonorScene::OnAwake() {
    // With so low a start value the age test in RequestData passes on the first activation, so a
    // newly loaded screen fetches at once.
    lastTimeRequest = std::numeric_limits<float>::lowest();
    const std::pair<WoHTopData*, void (WallOfHonorScene::*)()> panels[] = {
        {&stageData, &WallOfHonorScene::OnTapStageLb},
        {&humanData, &WallOfHonorScene::OnTapHumanLb},
        {&beastData, &WallOfHonorScene::OnTapBeastLb},
        {&machineData, &WallOfHonorScene::OnTapMachineLb},
    };
    // The init capture copies the member pointer into each listener; the array it comes from is
    // gone when OnAwake returns.
    for (const auto& [panel, tap] : panels) {
        if (panel->ButtonDetail)
            panel->ButtonDetail->onClick.AddListener([this, tap = tap] { (this->*tap)(); });
    }
    if (backButton)
        backButton->onClick.AddListener([this] { OnTapBackKey(); });
}

void WallOfHonorScene::OnActive(std::shared_ptr<Rpg::SceneManager::Data> /*data*/) {
    if (auto& change = Game::GameFlowSeams::Current().changeOverlayShowSetting)
        change(Game::OverlayShowSetting::None);
    // Set before the request starts, so the screen's opening does not depend on the server's
    // reply; the panels appear when RequestData gets to them.
    IsAsyncComplete = true;
    Engine::Forget(RequestData());
}

void WallOfHonorScene::OnTopView() {
    // The table may have changed while another screen lay on top, for example after a reward was
    // claimed, so the dots are read again without a new request.
    SetRedDots();
}

Engine::Task<void> WallOfHonorScene::RequestData() {
    Engine::Ref<WallOfHonorScene> self(this);
    const std::pair<WoHTopData*, LeaderBoardIndex> boards[] = {
        {&stageData, LeaderBoardIndex::currentAreaStage},
        {&humanData, LeaderBoardIndex::humanScore},
        {&beastData, LeaderBoardIndex::beastScore},
        {&machineData, LeaderBoardIndex::machineScore},
    };
    // Hidden before anything can return early: with no server or a failed reply the panels stay
    // hidden instead of showing old leaders.
    for (const auto& [panel, index] : boards) {
        if (panel->BaseView)
            panel->BaseView->SetActive(false);
    }
    // A reply stored at 100 s is reused at 107 s and fetched again from 110 s on.
    if (RealNow() - lastTimeRequest >= CacheSeconds) {
        Server::ServerManager* server = Server::ServerManager::Instance();
        if (!server)
            co_return;
        const Server::ResponseModel::GetAllLeaderBoardResponse response =
            co_await server->GetAllLeaderBoard({});
        // The failure display is awaited first and self tested after it, because the screen can go
        // away during either wait; members may be used only past this line.
        if (co_await Account::AccountFlow::ShowIfFailed(response) || !self)
            co_return;
        // This pass only logs keys that match none of the four boards; the panels are filled by
        // the next loop.
        for (const auto& [key, leader] : response.data) {
            bool known = false;
            for (const auto& [panel, index] : boards)
                known = known || key == LeaderBoardKey(index);
            if (!known)
                Engine::Log::Warning("wall of honor: the reply names an unknown board \"" + key +
                                     "\"; skipped");
        }
        for (const auto& [panel, index] : boards) {
            const auto found = response.data.find(LeaderBoardKey(index));
            // A board the reply leaves out keeps its old texts, but its panel stays hidden and its
            // button cannot be pressed.
            panel->IsReadyData = found != response.data.end();
            // The result is dereferenced unchecked, so every index in the boards array must have a
            // progression type.
            if (panel->IsReadyData)
                panel->SetData(found->second, *GetProgressionType(index));
            if (panel->ButtonDetail)
                panel->ButtonDetail->interactable = panel->IsReadyData;
        }
        // Stamped only after a successful reply, so a failure leaves the next activation free to
        // ask again.
        lastTimeRequest = RealNow();
    }
    // Runs for a fresh and a reused reply alike, since the panels were hidden in both cases.
    for (const auto& [panel, index] : boards) {
        if (panel->BaseView)
            panel->BaseView->SetActive(panel->IsReadyData);
    }
    SetRedDots();
}

void WallOfHonorScene::SetRedDots() {
    const std::map<ProgressionType, bool>& dots = HasNotifications();
    const std::pair<WoHTopData*, ProgressionType> panels[] = {
        {&stageData, ProgressionType::stageProgression},
        {&humanData, ProgressionType::humanProgression},
        {&beastData, ProgressionType::beastProgression},
        {&machineData, ProgressionType::machineProgression},
    };
    for (const auto& [panel, type] : panels) {
        // A type without an entry counts as no reward waiting, and find leaves the table as it is
        // where operator[] would add an entry.
        const auto found = dots.find(type);
        if (panel->RedDot)
            panel->RedDot->SetActive(found != dots.end() && found->second);
    }
}

void WallOfHonorScene::OpenLeaderBoard(LeaderBoardIndex index) {
    auto data = std::make_shared<WoHLeaderBoardScene::WoHLeaderBoardData>();
    data->LbIndexName = index;
    if (auto* screens = Rpg::SceneManager::SceneManager::Instance())
        Engine::Forget(screens->AsyncView(Global::SceneName::WoHLeaderBoard, true, data, true));
}

void WallOfHonorScene::OnTapStageLb() {
    OpenLeaderBoard(LeaderBoardIndex::currentAreaStage);
}
void WallOfHonorScene::OnTapHumanLb() {
    OpenLeaderBoard(LeaderBoardIndex::humanScore);
}
void WallOfHonorScene::OnTapBeastLb() {
    OpenLeaderBoard(LeaderBoardIndex::beastScore);
}
void WallOfHonorScene::OnTapMachineLb() {
    OpenLeaderBoard(LeaderBoardIndex::machineScore);
}
void WallOfHonorScene::OnTapBackKey() {
    OnKeyBack();
}

}  // namespace Brennic::Ui::WallOfHonor
