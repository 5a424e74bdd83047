#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/scenes/Controller.h"
#include "model/save/ReplyRecords.h"
#include "platform/core/Template.h"
#include "ui/leaderboards/BoardCache.h"
#include "ui/leaderboards/LeaderBoardDefine.h"

namespace Brennic::Ui::WallOfHonor {

// One row of a leaderboard list: the rank (a badge for the first ranks, else the number), the
// player's avatar and name, and the point.
class WoHDataDetail final : public Engine::Component {
public:
    Engine::Ref<Engine::UI::Text> normalRankText;
    // Badges of ranks 1, 2, ... in order.
    std::vector<Engine::Ref<Engine::GameObject>> specialRanks;
    Engine::Ref<Account::AvatarUi> avatarUi;
    Engine::Ref<Engine::UI::Text> nickNameText;
    Engine::Ref<Engine::UI::Text> pointText;
    Engine::Ref<Engine::UI::Image> raceIcon;
    Engine::Ref<Engine::UI::Image> pointBgImage;

    void SetData(const Server::SaveModel::UserLeaderBoardData& data, ProgressionType typeProgression);
    // The player's own row from the player document at `selfRank`; false (nothing filled) while the
    // player has no campaign stage.
    bool SetDataSelf(int selfRank, ProgressionType typeProgression);
};

// The leaderboard list "s_wohLeaderBoard": the ranked rows of one of the wall's boards with the
// player's own row below them, and the way to the board's progression rewards. Each board's rows
// are kept for 10 seconds of real time while the screen stays loaded.
class WoHLeaderBoardScene final : public Rpg::SceneManager::Controller {
public:
    static constexpr int MaxRows = 100;

    class WoHLeaderBoardData : public Rpg::SceneManager::Data {
    public:
        LeaderBoardIndex LbIndexName = LeaderBoardIndex::currentAreaStage;
    };

    struct CachedData {
        std::vector<Server::SaveModel::UserLeaderBoardData> LbDatas;
        int SelfRank = 0;
    };

    Engine::TemplatePtr rowTemplate;
    Engine::Ref<Engine::Transform> rowsRoot;
    std::vector<Engine::Ref<WoHDataDetail>> listWoHDataDetails;
    Engine::Ref<WoHDataDetail> wohDataSelf;
    Engine::Ref<Engine::UI::Text> titleText;
    Engine::Ref<Engine::UI::Button> backButton;
    Engine::Ref<Engine::UI::Button> rewardButton;
    Engine::Ref<Engine::GameObject> redDot;

    std::shared_ptr<WoHLeaderBoardData> currentData;
    // The rows of each board, as the server last sent them.
    BoardCache<LeaderBoardIndex, CachedData> boards;

    std::string SceneName() const override;
    void OnAwake() override;
    void OnActive(std::shared_ptr<Rpg::SceneManager::Data> data) override;
    void OnTopView() override;

    void OnTapRewardButton();
    void OnTapBackKey();

    // The rows of the list's board, fetched unless the board's last fetch is fresh.
    Engine::Task<void> RequestData(LeaderBoardIndex index);

private:
    // The title and the dot of the list's board; false (logged) for a board the wall does not show.
    bool ShowHeader();
    void Refill(LeaderBoardIndex index);
};

}  // namespace Brennic::Ui::WallOfHonor
