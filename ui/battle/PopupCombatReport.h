#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/logic/fighter/CharacterModel.h"
#include "battle/logic/fighter/CharacterReport.h"
#include "framework/scenes/Controller.h"
#include "platform/core/Object.h"
#include "platform/core/Template.h"
#include "platform/media/Sprite.h"

namespace Engine {
class Transform;
namespace UI {
class Button;
class Image;
class Text;
}  // namespace UI
}  // namespace Engine

namespace Brennic::Ui {
class ProgressBarUI;
}

namespace Brennic::Ui::InGame {

class CharacterCardViewItem;

// One fighter's row of the combat report: its card, its damage dealt, healing done and damage
// taken, each with a bar.
class CharacterCombatReport final : public Engine::Component {
public:
    struct Data {
        Game::Model::CharacterModel CharModel;
        Game::Logic::CharacterReport Report;
        float PercentDamageDeal = 0;
        float PercentHpHeal = 0;
        float PercentDamageTaken = 0;
    };

    Engine::Ref<CharacterCardViewItem> characterCardView;
    Engine::Ref<Engine::UI::Text> txtTotalDamageDeal;
    Engine::Ref<Engine::UI::Text> txtTotalHpHeal;
    Engine::Ref<Engine::UI::Text> txtTotalDamageTaken;
    Engine::Ref<ProgressBarUI> progressDamageDeal;
    Engine::Ref<ProgressBarUI> progressTotalHpHeal;
    Engine::Ref<ProgressBarUI> progressTotalDamageTaken;

    void InitData(const Data& row);
};

// One team's panel of the combat report: banner, name and avatar, total combat power and five rows,
// one per formation slot; rows beyond the fifth are not shown.
class PanelCombatReport final : public Engine::Component {
public:
    static constexpr size_t RowCount = 5;

    Engine::Ref<Engine::UI::Image> titleImage;
    Engine::SpritePtr spriteBannerWin;
    Engine::SpritePtr spriteBannerLose;
    Engine::Ref<Engine::UI::Text> txtName;
    Engine::Ref<Engine::UI::Image> imgAvatar;
    Engine::TemplatePtr rowTemplate;
    Engine::Ref<Engine::Transform> rowParent;
    Engine::Ref<Engine::UI::Text> txtTotalCp;
    std::vector<Engine::Ref<CharacterCombatReport>> rows;

    void InitData(const std::vector<CharacterCombatReport::Data>& list, bool isWin, int64_t totalCp);
    void InitAvatar(const std::string& name, const Engine::SpritePtr& sprite);
    void Reset();

protected:
    void Awake() override;
};

// The combat report popup "s_combatReport" over the result popup: the player's panel and the
// opponent's, and the stage. Closing it returns to the result popup. Main thread only.
class PopupCombatReport final : public Rpg::SceneManager::Controller {
public:
    class PopupCombatReportData : public Rpg::SceneManager::Data {
    public:
        std::vector<CharacterCombatReport::Data> ListReportPlayer;
        std::vector<CharacterCombatReport::Data> ListReportEnemy;
        bool IsPlayerWin = false;
        std::string Stage;
        int64_t TotalPlayerCp = 0;
        int64_t TotalEnemyCp = 0;
    };

    Engine::Ref<PanelCombatReport> panelReportPlayer;
    Engine::Ref<PanelCombatReport> panelReportEnemy;
    Engine::Ref<Engine::UI::Text> txtStage;
    Engine::Ref<Engine::UI::Button> btnClose;

    // Each row's bars: its value over the largest of its column over both teams, 0 for every row
    // of a column whose largest value is below 1.
    static void SetPercents(PopupCombatReportData& report);

    std::string SceneName() const override;
    void OnAwake() override;
    void OnActive(std::shared_ptr<Rpg::SceneManager::Data> data) override;
    void OnHidden() override;
};

}  // namespace Brennic::Ui::InGame
