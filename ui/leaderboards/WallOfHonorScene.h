#pragma once

#include <limits>
#include <map>
#include <memory>
#include <string>

#include "framework/scenes/Controller.h"
#include "model/save/ReplyRecords.h"
#include "ui/leaderboards/LeaderBoardDefine.h"

namespace Brennic::Ui::WallOfHonor {

// The wall of honor "s_wallOfHonor", the leaderboard hub: the leader of each of the four boards
// (furthest campaign stage, human, beast and machine scores) with a red dot where a progression
// reward waits; a leader opens that board's list. Opened from the home base once "wallOfHonor" is
// unlocked. The fetched leaders are kept for 10 seconds of real time while the screen stays loaded.
//
// It also owns the table of those red dots, which lives as long as the world, and the check that
// fills it from the server, which the HUD calls for its leaderboard dot.
class WallOfHonorScene final : public Rpg::SceneManager::Controller {
public:
    static constexpr double CacheSeconds = 10;

    // One leader panel.
    struct WoHTopData {
        Engine::Ref<Account::AvatarUi> AvatarUi;
        Engine::Ref<Engine::UI::Text> NickNameText;
        Engine::Ref<Engine::UI::Text> PointText;
        Engine::Ref<Engine::UI::Button> ButtonDetail;
        Engine::Ref<Engine::GameObject> BaseView;
        Engine::Ref<Engine::UI::Image> RaceImage;
        Engine::Ref<Engine::GameObject> RedDot;
        // The last fetch had a leader for this board.
        bool IsReadyData = false;

        // The leader's name, avatar and point (a race score, or the stage as "area-stage").
        void SetData(const Server::SaveModel::UserLeaderBoardData& data, ProgressionType typeProgression);
    };

    // The progression types with a reward waiting; empty until the HUD first fills it. One table per
    // world.
    static std::map<ProgressionType, bool>& HasNotifications();
    // Asks the server which progression rewards wait and writes the answer into HasNotifications
    // (types the answer leaves out keep their value; names outside the enumeration are logged and
    // skipped). Yields true when any entry of the answer is true; a failure is logged and yields
    // false, the table unchanged.
    static Engine::Task<bool> CheckNotification();

    WoHTopData stageData;
    WoHTopData humanData;
    WoHTopData beastData;
    WoHTopData machineData;
    Engine::Ref<Engine::UI::Button> backButton;
    double lastTimeRequest = std::numeric_limits<float>::lowest();

    std::string SceneName() const override;
    void OnAwake() override;
    void OnActive(std::shared_ptr<Rpg::SceneManager::Data> data) override;
    void OnTopView() override;

    void OnTapStageLb();
    void OnTapHumanLb();
    void OnTapBeastLb();
    void OnTapMachineLb();
    void OnTapBackKey();

    // The leaders, fetched unless the last fetch is fresh; completes when the panels show.
    Engine::Task<void> RequestData();
    void SetRedDots();

private:
    void OpenLeaderBoard(LeaderBoardIndex index);
};

}  // namespace Brennic::Ui::WallOfHonor
