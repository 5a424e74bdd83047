/*
 * Shows a finished fight as two team panels whose rows hold a fighter's totals and bars. The data
 * arrives ready made: the caller fills both lists and runs SetPercents over them, and OnActive
 * then splits the data between the panels, which pass one entry to each row. The panels build
 * their rows once in Awake and reuse them, so OnHidden only hides them. The bars are read as
 * given, so a report that skipped SetPercents shows them at 0.
 */
#include "ui/battle/PopupCombatReport.h"

#include <algorithm>

#include "framework/icons/IconManager.h"
#include "framework/scenes/Global.h"
#include "framework/scenes/SceneManager.h"
#include "framework/ui/UiTexts.h"
#include "framework/widgets/NumberFormatter.h"
#include "framework/widgets/ProgressBarUI.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/text/Format.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/herowidgets/CharacterCardViewItem.h"
#include "ui/widgets/AvatarUi.h"
#include "ui/widgets/CellParts.h"

namespace Brennic::Ui::InGame {

namespace {

void SetBar(const Engine::Ref<ProgressBarUI>& bar, float fraction) {
    if (ProgressBarUI* shown = bar.Get())
        shown->SetProgress(fraction);
}

}  // namespace

// Fills one row from its data. The card has three cases, tested in this order: the main character,
// a boss, and any other fighter, which is looked up by its config id. A missing card skips this
// part, and the texts and bars are still set.
void CharacterCombatReport::InitData(const Data& row) {
    if (CharacterCardViewItem* card = characterCardView.Get()) {
        const Game::Model::CharacterModel& model = row.CharModel;
        // The main character has its own card view; level and star are set to 0 here instead of
        // being taken from the model.
        if (model.IsMainChar()) {
            card->SetMainView();
            card->SetLevel(0);
            card->SetStar(0);
        } else if (model.IsBoss) {
            card->SetView("", model.Race, 0, 0, false);
            if (IconManager* icons = IconManager::Instance())
                card->SetAvatar(icons->GetCharacterIcon(model.IdInConfig));
            // A boss is framed as Legendary whatever rarity its model carries.
            card->SetRarity(Server::Enum::RarityCharacter::Legendary);
        } else {
            card->SetView(model.IdInConfig);
        }
    }
    CellParts::SetText(txtTotalDamageDeal, Engine::Text::Format("{0:N0}", row.Report.TotalDamageDeal));
    CellParts::SetText(txtTotalHpHeal, Engine::Text::Format("{0:N0}", row.Report.TotalHeal));
    CellParts::SetText(txtTotalDamageTaken, Engine::Text::Format("{0:N0}", row.Report.TotalDamageTaken));
    SetBar(progressDamageDeal, row.PercentDamageDeal);
    SetBar(progressTotalHpHeal, row.PercentHpHeal);
    SetBar(progressTotalDamageTaken, row.PercentDamageTaken);
}

// Builds the row pool that InitData and Reset work on, so it has to run before either has an
// effect. The rows start hidden. Without a template the pool stays empty, and an instance that
// lacks the row component is not added to it.
void PanelCombatReport::Awake() {
    rows.clear();
    for (size_t i = 0; i < RowCount && rowTemplate; ++i) {
        Engine::GameObject& made = Engine::Instantiate(rowTemplate, rowParent.Get());
        made.SetActive(false);
        if (auto* row = made.GetComponent<CharacterCombatReport>())
            rows.emplace_back(row);
    }
}

void PanelCombatReport::InitData(const std::vector<CharacterCombatReport::Data>& list, bool isWin,
                                 int64_t totalCp) {
    CellParts::SetSprite(titleImage, isWin ? spriteBannerWin : spriteBannerLose);
    if (list.size() > rows.size())
        Engine::Log::Warning("PanelCombatReport: " + std::to_string(list.size()) + " fighters for " +
                             std::to_string(rows.size()) + " rows; the rest are not shown");
    // Walks the pool, not the list, so rows left over from a longer list are switched off. With 3
    // fighters and 5 rows, rows 0 to 2 are shown and filled and rows 3 and 4 are hidden.
    for (size_t i = 0; i < rows.size(); ++i) {
        CharacterCombatReport* row = rows[i].Get();
        if (!row)
            continue;
        row->gameObject().SetActive(i < list.size());
        if (i < list.size())
            row->InitData(list[i]);
    }
    CellParts::SetText(txtTotalCp, NumberFormatter::NumberFormat(totalCp));
}

void PanelCombatReport::InitAvatar(const std::string& name, const Engine::SpritePtr& sprite) {
    CellParts::SetText(txtName, name);
    // A null sprite keeps the picture already on the panel; the opponent's panel relies on this.
    if (sprite)
        CellParts::SetSprite(imgAvatar, sprite);
}

void PanelCombatReport::Reset() {
    for (const auto& entry : rows) {
        if (CharacterCombatReport* row = entry.Get())
            row->gameObject().SetActive(false);
    }
}

// Needs both lists complete, because the first pass finds the column maxima over both teams before
// the second can divide by them. With 300 and 150 damage dealt on one side and 600 on the other,
// the bars become 0.5, 0.25 and 1.
void PopupCombatReport::SetPercents(PopupCombatReportData& report) {
    int64_t maxDeal = 0;
    int64_t maxHeal = 0;
    int64_t maxTaken = 0;
    for (const auto* list : {&report.ListReportPlayer, &report.ListReportEnemy}) {
        for (const CharacterCombatReport::Data& row : *list) {
            maxDeal = std::max(maxDeal, row.Report.TotalDamageDeal);
            maxHeal = std::max(maxHeal, row.Report.TotalHeal);
            maxTaken = std::max(maxTaken, row.Report.TotalDamageTaken);
        }
    }
    const auto share = [](int64_t value, int64_t largest) {
        // The maxima start at 0, so a column nobody scored in has a largest value of 0; the test
        // keeps that from becoming a division by zero.
        return largest < 1 ? 0.0f : static_cast<float>(value) / static_cast<float>(largest);
    };
    for (auto* list : {&report.ListReportPlayer, &report.ListReportEnemy}) {
        for (CharacterCombatReport::Data& row : *list) {
            row.PercentDamageDeal = share(row.Report.TotalDamageDeal, maxDeal);
            row.PercentHpHeal = share(row.Report.TotalHeal, maxHeal);
            row.PercentDamageTaken = share(row.Report.TotalDamageTaken, maxTaken);
        }
    }
}

std::string PopupCombatReport::SceneName() const {
    return std::string(Game::Constant::Global::SceneName::CombatReport);
}

void PopupCombatReport::OnAwake() {
    if (Engine::UI::Button* close = btnClose.Get())
        close->onClick.AddListener([] {
            if (auto* screens = Rpg::SceneManager::SceneManager::Instance())
                screens->Close();
        });
}

void PopupCombatReport::OnActive(std::shared_ptr<Rpg::SceneManager::Data> data) {
    // Set before the data check, so opening without data also counts as complete; the panels then
    // keep their hidden rows.
    IsAsyncComplete = true;
    if (!data)
        return;
    auto report = DataAs<PopupCombatReportData>(data);
    if (PanelCombatReport* player = panelReportPlayer.Get()) {
        player->InitData(report->ListReportPlayer, report->IsPlayerWin, report->TotalPlayerCp);
        if (const Server::SaveModel::User* user = CellParts::Document())
            player->InitAvatar(user->mainCharacter.nickName,
                               Account::AvatarUi::GetAvatarById(user->mainCharacter.avatarId));
    }
    if (PanelCombatReport* enemy = panelReportEnemy.Get()) {
        // The win flag is inverted for the opponent, so one panel carries the win banner and the
        // other the defeat banner.
        enemy->InitData(report->ListReportEnemy, !report->IsPlayerWin, report->TotalEnemyCp);
        enemy->InitAvatar(Localize("STRING_OPPONENT"), nullptr);
    }
    CellParts::SetText(txtStage, report->Stage);
}

void PopupCombatReport::OnHidden() {
    for (const auto& panel : {panelReportPlayer, panelReportEnemy}) {
        if (PanelCombatReport* shown = panel.Get())
            shown->Reset();
    }
    IsAsyncComplete = false;
}

}  // namespace Brennic::Ui::InGame
