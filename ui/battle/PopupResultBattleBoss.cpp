/*
 * Shows how a boss, tower or dungeon fight ended and hands the player's choice back to whoever
 * opened the popup. OnActive marks the shared result as undecided and fills the view from one of
 * two data types. Buttons and the back key all end in Answer, which records the first code and
 * closes the popup. OnDataReturned waits for that code, and OnDisable supplies Continue if the
 * popup goes away without one, so the waiting side is not left hanging. The fight data stays until
 * OnHidden, because the statistics button builds its report from it on demand.
 */
#include "ui/battle/PopupResultBattleBoss.h"

#include <algorithm>
#include <exception>

#include "battle/logic/fighter/Character.h"
#include "framework/scenes/Global.h"
#include "framework/scenes/SceneManager.h"
#include "framework/scenes/TutorialManager.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/UiTexts.h"
#include "framework/widgets/NumberFormatter.h"
#include "platform/core/Awaitables.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "server/rules/Utilities.h"
#include "ui/battle/FightSound.h"
#include "ui/battle/PopupCombatReport.h"
#include "ui/widgets/CellParts.h"
#include "ui/widgets/InventoryItem.h"

namespace Brennic::Ui::InGame {

namespace {

using Global = Game::Constant::Global;
using Screens = Rpg::SceneManager::SceneManager;
using SoundManager = External::SoundManager::SoundManager;
namespace Answer = Game::Logic::ResultAnswer;

// Marks a result without a choice. It must differ from every answer code, or that answer would
// look like no answer and the wait would go on.
constexpr int kUndecided = -1;
constexpr int kInitialCells = 2;

// The helpers skip a part that is not assigned, so a layout may leave groups or buttons out.
void ShowPart(const Engine::Ref<Engine::GameObject>& group, bool isShown) {
    if (Engine::GameObject* object = group.Get())
        object->SetActive(isShown);
}

void ShowPart(const Engine::Ref<Engine::UI::Button>& button, bool isShown) {
    if (Engine::UI::Button* object = button.Get())
        object->gameObject().SetActive(isShown);
}

void Interactable(const Engine::Ref<Engine::UI::Button>& button, bool isInteractable) {
    if (Engine::UI::Button* object = button.Get())
        object->interactable = isInteractable;
}

}  // namespace

std::string PopupResultBattleBoss::SceneName() const {
    return std::string(Global::SceneName::ResultBattleBoss);
}

void PopupResultBattleBoss::OnAwake() {
    for (int i = 0; i < kInitialCells; ++i)
        TakeCell().gameObject().SetActive(false);
    const Engine::Ref<PopupResultBattleBoss> self(this);
    const auto wire = [&self](const Engine::Ref<Engine::UI::Button>& button, int code) {
        if (Engine::UI::Button* target = button.Get())
            target->onClick.AddListener([self, code] {
                if (self)
                    self->Answer(code);
            });
    };
    wire(btnClose, Answer::Continue);
    wire(btnCloseTutorial, Answer::Continue);
    wire(btnNextStage, Answer::FightAgain);
    wire(btnSuggestRoaster, Answer::Formation);
    wire(btnSuggestGacha, Answer::Summon);
    wire(btnSuggestStarUpgrade, Answer::StarUpgrade);
    if (Engine::UI::Button* stat = btnStat.Get())
        stat->onClick.AddListener([self] {
            if (self)
                self->ListenerBtnStat();
        });
}

// Hands out a reward cell, reusing the first one whose object is inactive and growing the pool
// when there is none. Being inactive is the sole sign that a cell is free, so a cell in use has to
// stay active. The component is added when the template does not carry it.
InventoryItem& PopupResultBattleBoss::TakeCell() {
    for (const auto& entry : listInventoryItems) {
        if (InventoryItem* cell = entry.Get(); cell && !cell->gameObject().activeSelf())
            return *cell;
    }
    Engine::GameObject& made = Engine::Instantiate(rewardTemplate, parentListReward.Get());
    InventoryItem* cell = made.GetComponent<InventoryItem>();
    if (!cell)
        cell = &made.AddComponent<InventoryItem>();
    listInventoryItems.emplace_back(cell);
    return *cell;
}

void PopupResultBattleBoss::ShowRewards(const std::map<std::string, int>& rewards) {
    for (const auto& [id, amount] : rewards)
        TakeCell().Init(id, amount);
}

void PopupResultBattleBoss::OnActive(std::shared_ptr<Rpg::SceneManager::Data> data) {
    isWin = false;
    resultData = std::dynamic_pointer_cast<PopupResultData>(data);
    resultDungeonData = std::dynamic_pointer_cast<PopupResultDungeonData>(data);
    // Reset on every opening, since Answer ignores all codes once the result is decided; a
    // leftover answer would make the buttons dead.
    returnedData->Result = kUndecided;
    IsAsyncComplete = true;
    if (resultData) {
        ShowBossOrTower(*resultData);
        title = resultData->Title;
    } else if (resultDungeonData) {
        ShowDungeon(*resultDungeonData);
        title = Localize("STRING_DUNGEON");
    } else {
        // Nothing of an earlier fight is shown for it, and the director goes on as after a close.
        Engine::Log::Error("PopupResultBattleBoss: opened without a fight's result; it answers 0");
        title.clear();
        Engine::Forget(AnswerUnshown());
        return;
    }
    // Runs after the view is filled, because that is what sets isWin, which picks the clip. Answer
    // uses the same flag to stop the same clip.
    ResetFightSound(true);
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlayUiSound(isWin ? SoundManager::UiClipId::victory : SoundManager::UiClipId::defeat,
                           &gameObject());
    }
}

// Fills the view for a boss or tower fight. A win shows rewards, and the next-stage button if
// there is such a stage; a defeat shows advice, and the same button as a retry. Both labels send
// the same FightAgain code, so the receiver has to tell them apart by the outcome.
void PopupResultBattleBoss::ShowBossOrTower(const PopupResultData& data) {
    isWin = data.IsPlayerWin;
    ShowPart(rewardGroup, data.IsPlayerWin);
    ShowPart(adviceGroup, !data.IsPlayerWin);
    if (data.IsPlayerWin) {
        ShowRewards(data.DictReward);
        CellParts::SetText(txtBtnNextStage, Localize("STRING_NEXT_STAGE"));
        ShowPart(btnNextStage, data.HaveNextStage);
    } else {
        CellParts::SetText(txtBtnNextStage, Localize("STRING_RETRY"));
        ShowPart(btnNextStage, true);
    }
    ShowPart(victoryGroup, data.IsPlayerWin);
    ShowPart(defeatGroup, !data.IsPlayerWin);
    CellParts::SetText(txtDamageDeal, data.Title);
    // Stays false when there is no config or the unlock check throws, so the summon and formation
    // suggestions are disabled in doubt and the popup still opens. The star upgrade suggestion
    // does not depend on it.
    bool camp = false;
    if (const Server::ConfigAll* config = CellParts::Config()) {
        try {
            camp = Rpg::Utils::Utilities::CheckUnlockFeature(*config, "camp");
        } catch (const std::exception& error) {
            Engine::Log::Warning(std::string("PopupResultBattleBoss: the \"camp\" unlock cannot be read (") +
                                 error.what() + ")");
        }
    }
    Interactable(btnSuggestGacha, camp);
    Interactable(btnSuggestRoaster, camp);
    Interactable(btnSuggestStarUpgrade, true);
    TutorialManager* tutorial = TutorialManager::Instance();
    if (!tutorial)
        return;
    if (tutorial->tutorialPart == TutorialManager::IntroPartBasicCombat) {
        tutorial->SetHighlightObject(TutorialManager::IntroCombatEnd, btnCloseTutorial.Get());
        tutorial->ResumeTutorial(TutorialManager::IntroCombatEnd);
    }
    std::string feature;
    if (tutorial->GetActiveFeatureByUnlockedStage(data.NextStage, feature)) {
        Engine::GameObject* highlight = btnCloseTutorial ? &btnCloseTutorial->gameObject() : nullptr;
        // The feature name is captured by value because the callback can run after this method has
        // returned, and the tutorial manager is looked up again at that time.
        tutorial->ShowStageTutorial(feature, 0, highlight, {}, [feature] {
            if (TutorialManager* now = TutorialManager::Instance())
                now->SaveCompletedFeaturePart(feature, 1);
        });
    }
}

// A dungeon result counts as a win whatever damage was dealt: the victory group and clip are used,
// and the text compares the damage with its target. The reward group is hidden when there are no
// rewards, and there is no button to fight again.
void PopupResultBattleBoss::ShowDungeon(const PopupResultDungeonData& data) {
    ShowPart(adviceGroup, false);
    isWin = true;
    ShowPart(rewardGroup, !data.DictReward.empty());
    ShowRewards(data.DictReward);
    ShowPart(victoryGroup, true);
    ShowPart(defeatGroup, false);
    CellParts::SetText(txtBtnNextStage, Localize("STRING_RETRY"));
    ShowPart(btnNextStage, false);
    CellParts::SetText(txtDamageDeal, Localize("STRING_DAMAGE_DEAL") + ": " +
                                          NumberFormatter::NumberFormat(data.DamageDeal) + "/" +
                                          NumberFormatter::NumberFormat(data.TargetDamage));
}

// Answers one frame later, after the opening call has returned. If something else has answered by
// then, Answer ignores this one.
Engine::Task<void> PopupResultBattleBoss::AnswerUnshown() {
    const Engine::Ref<PopupResultBattleBoss> self(this);
    auto nextFrame = Engine::NextFrame();
    co_await nextFrame;
    if (self)
        Answer(Answer::Continue);
}

// Drops the fight data, after which the statistics button does nothing, and hides the cells, which
// returns them to the pool for TakeCell.
void PopupResultBattleBoss::OnHidden() {
    resultData.reset();
    resultDungeonData.reset();
    for (const auto& entry : listInventoryItems) {
        if (InventoryItem* cell = entry.Get())
            cell->gameObject().SetActive(false);
    }
}

void PopupResultBattleBoss::OnDisable() {
    // Gone without a choice: the director goes on as after a close.
    if (returnedData->Result == kUndecided)
        returnedData->Result = Answer::Continue;
}

void PopupResultBattleBoss::OnKeyBack() {
    Answer(Answer::Continue);
}

// The first answer wins; later clicks or a back key are ignored. The code is stored before the
// close, since OnDisable would otherwise find the result undecided and write Continue over the
// choice.
void PopupResultBattleBoss::Answer(int code) {
    if (returnedData->Result != kUndecided)
        return;
    returnedData->Result = code;
    // When the player fights again, the fight sound and the result clip are left as they are.
    if (code != Answer::FightAgain) {
        ResetFightSound();
        if (SoundManager* sound = SoundManager::Instance()) {
            sound->StopUiSound(isWin ? SoundManager::UiClipId::victory : SoundManager::UiClipId::defeat,
                               &gameObject());
        }
    }
    // Closes only while this popup is on top, so a screen opened above it is not closed by
    // mistake; the answer is recorded either way.
    if (Screens* screens = Screens::Instance(); screens && screens->Top() == this)
        screens->Close();
}

Engine::Task<std::shared_ptr<Rpg::SceneManager::ReturnedData>> PopupResultBattleBoss::OnDataReturned() {
    const Engine::Ref<PopupResultBattleBoss> self(this);
    // The result is held by its own shared pointer, so it can still be read when the popup is
    // destroyed during the wait. The wait ends on an answer or on that destruction, and the second
    // case is turned into Continue.
    const std::shared_ptr<Rpg::SceneManager::ReturnedData> result = returnedData;
    auto answered = Engine::WaitUntil([self, result] { return !self || result->Result != kUndecided; });
    co_await answered;
    if (result->Result == kUndecided)
        result->Result = Answer::Continue;
    co_return result;
}

void PopupResultBattleBoss::ListenerBtnStat() {
    Screens* screens = Screens::Instance();
    if (!screens || (!resultData && !resultDungeonData))
        return;
    // The report is built on each click from the fighters' pointers, so the fighters must still
    // exist while this popup is shown. A dungeon is reported as won, in line with ShowDungeon.
    std::shared_ptr<Rpg::SceneManager::Data> report =
        resultData
            ? GetDetailCombatReportData(resultData->ListAllCharacter, title, resultData->IsPlayerWin,
                                        resultData->TotalPlayerCp, resultData->TotalEnemyCp)
            : GetDetailCombatReportData(resultDungeonData->ListAllCharacter, title, true,
                                        resultDungeonData->TotalPlayerCp, resultDungeonData->TotalEnemyCp);
    Engine::Forget(screens->Popup(Global::SceneName::CombatReport, report));
}

// Turns the fighters into the combat report's data. Null entries are skipped, and a fighter whose
// team is not Player goes to the enemy list.
std::shared_ptr<Rpg::SceneManager::Data> PopupResultBattleBoss::GetDetailCombatReportData(
    const std::vector<Game::Logic::Character*>& fighters, const std::string& title, bool isPlayerWin,
    int64_t totalPlayerCp, int64_t totalEnemyCp) {
    auto report = std::make_shared<PopupCombatReport::PopupCombatReportData>();
    report->Stage = title;
    report->IsPlayerWin = isPlayerWin;
    report->TotalPlayerCp = totalPlayerCp;
    report->TotalEnemyCp = totalEnemyCp;
    for (const Game::Logic::Character* fighter : fighters) {
        if (!fighter)
            continue;
        // Model and totals are copied into the row, so the report does not refer to the fighter
        // afterwards. The three bar values start at 0.
        CharacterCombatReport::Data row{fighter->Model, fighter->CharacterReport()};
        (fighter->Model.TeamId == Game::Define::IdTeam::Player ? report->ListReportPlayer
                                                               : report->ListReportEnemy)
            .push_back(std::move(row));
    }
    // Comes last because the bars are scaled by the largest values of both finished lists.
    PopupCombatReport::SetPercents(*report);
    return report;
}

}  // namespace Brennic::Ui::InGame
