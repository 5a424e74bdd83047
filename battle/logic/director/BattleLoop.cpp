// The battle loop: one fight ticked once per frame until a team is wiped out, the time runs out or
// the fight is cancelled, then its closing steps, the closing pause and the hand-over.
#include <exception>

#include "battle/logic/director/CoreManager.h"
#include "battle/logic/ground/EventTriggerPassiveSkill.h"
#include "battle/logic/ground/IViewManager.h"
#include "battle/logic/ground/LogicCorountineService.h"
#include "framework/profile/GameServices.h"
#include "model/config/ConfigAll.h"
#include "platform/core/Awaitables.h"
#include "platform/core/Guard.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "server/rules/Utilities.h"

namespace Brennic::Game::Logic {

namespace {

using Define::BattleState;
using Define::IdTeam;
using Rpg::Utils::Utilities;

// The closing pause of a fight that was not cancelled, milliseconds.
constexpr int kClosingPause = 1000;

bool IsDoubleSpeed() {
    const Profile::ProfileData* profile = GameServices::ProfileData();
    return profile && profile->IsDoubleSpeed;
}

}  // namespace

bool CoreManager::OutOfTime() const {
    return stateBattle != BattleState::IdleLoop && timeBattle <= 0;
}

bool CoreManager::TickFight(bool idle, double battleTime, bool& isPlayerWin, BattleOutcome& outcome) {
    // By index: the list is read afresh at every step (fighters do not leave the table during a tick).
    for (size_t i = 0; i < fighters.size(); ++i)
        fighters[i]->UpdateBattle();
    ++outcome.ticks;
    if (timeBattle > 0 && !idle) {
        timeBattle -= static_cast<double>(GetWorld().time().deltaTime);
        EventCombatTime combatTime;
        combatTime.CountTime = battleTime - timeBattle;
        ActiveTriggerPassive(combatTime);
    }
    const LivingCounts living = CountLivingByTeam();
    if (living.player >= 1 && living.enemy >= 1 && !OutOfTime())
        return false;
    ClearEventTriggerPassive();
    isPlayerWin = living.player > 0 && living.enemy < 1;
    outcome.outOfTime = OutOfTime();
    return true;
}

Engine::Task<void> CoreManager::Battle(Engine::CancellationToken token) {
    if (token.IsCancellationRequested()) {
        cancellationBattle = nullptr;
        isCancelBattleComplete = true;
        co_return;
    }
    const Engine::Ref<CoreManager> self(this);
    const Engine::CancellationToken destroyed = destroyCancellationToken();
    bool endBattleCondition = false;
    bool isPlayerWin = false;
    BattleOutcome outcome;
    outcome.stateBattle = stateBattle;
    const bool idle = stateBattle == BattleState::IdleLoop;

    for (auto& [id, character] : currentCharacters)
        character->ResetCooldownSkill(!idle);
    double battleTime = 0;
    if (!idle) {
        Utilities::SetTimeScaleGamePlay(IsDoubleSpeed() ? 2.0f : 1.0f);
        battleTime = Server::FirstRow(Config().GameplayConfig).battleTime;
        timeBattle = battleTime;
        EventStartBattle start;
        start.TotalTeamEnemy = GetTotalCharacterByTeamId(IdTeam::Enemy);
        start.TotalTeamPlayer = GetTotalCharacterByTeamId(IdTeam::Player);
        ActiveTriggerPassive(start);
    }

    // One awaiter serves every tick: it is parked again at each await.
    Engine::NextFrameAwaiter nextTick = Engine::NextFrame(destroyed);
    while (!endBattleCondition && !token.IsCancellationRequested()) {
        endBattleCondition = TickFight(idle, battleTime, isPlayerWin, outcome);
        co_await nextTick;
    }

    // Once the end of a boss, dungeon or tower fight is decided, a cancel that follows no longer
    // takes its report away: the fight closes as decided and is handed over.
    const bool handOver = endBattleCondition && !idle;
    const bool cancelled = token.IsCancellationRequested() && !handOver;
    int timeDelay = kClosingPause;
    if (cancelled) {
        for (auto& [id, character] : currentCharacters)
            if (!character->IsDied())
                character->DoCancelBattle();
        timeDelay = 0;
    } else {
        std::vector<Engine::Task<void>> endAnimations;
        for (auto& [id, character] : currentCharacters) {
            if (character->IsDied())
                continue;
            character->RemoveAllStatus();
            endAnimations.push_back(character->DoAnimBattleEnd());
        }
        for (Engine::Task<void>& animation : endAnimations) {
            try {
                co_await animation;
            } catch (const Engine::OperationCanceledException&) {
                // A fighter that went during its end animation has finished it.
            }
        }
        if (!self)
            throw Engine::OperationCanceledException("the battle director went during the end of the fight");
    }

    if (stateBattle == BattleState::Dungeon) {
        const std::vector<Character*> bosses = GetListBoss();
        if (bosses.empty())
            Engine::Log::Error(
                "Dungeon fight: no dungeon boss on the field; its hit points are not recorded");
        else {
            bossDungeonCurrentHp = bosses.front()->CharacterStat().CurrentHp();
            bossDungeonMaxHp = bosses.front()->CharacterStat().MaxHp();
        }
    }
    ResetDataCurrentCharacters(false);
    if (LogicCorountineService* host = LogicCorountineService::Instance())
        host->StopAllCoroutines();
    viewManager->ResetAllStatusView();
    Utilities::SetTimeScaleGamePlay(1);
    ShowPlayerSkillWhenBattleBoss(false);
    if (!idle)
        viewManager->ActiveGroupButtonBattleBoss(false);

    outcome.decided = endBattleCondition;
    outcome.isPlayerWin = isPlayerWin;
    lastBattleOutcome = outcome;
    if (battleEndedHook)
        Engine::Guarded("the battle-end hook", [&] { battleEndedHook(outcome); });

    co_await Engine::Delay(timeDelay, Engine::TimeBase::Scaled, destroyed);
    if (cancelled || (!handOver && token.IsCancellationRequested())) {
        isCancelBattleComplete = true;
        co_return;
    }
    isCancelBattleComplete = false;
    if (idle)
        co_return;
    cancellationBattle = nullptr;
    // The end-of-fight flow may ask for the next fight itself: this sequence gives the fighters up.
    if (runningSequence)
        EndSequence(*runningSequence);
    co_await HandOver(isPlayerWin);
}

Engine::Task<void> CoreManager::HandOver(bool isPlayerWin) {
    switch (stateBattle) {
        case BattleState::Tower:
            co_await WhileAlive(CompleteBattleTower(isPlayerWin));
            co_return;
        case BattleState::Dungeon:
            co_await WhileAlive(CompleteBattleDungeon());
            co_return;
        case BattleState::BossLoop:
            co_await WhileAlive(CompleteBattleBoss(isPlayerWin));
            co_return;
        case BattleState::IdleLoop:
            break;
    }
    throw std::logic_error("no end-of-fight flow for the battle state " +
                           std::to_string(static_cast<int>(stateBattle)));
}

}  // namespace Brennic::Game::Logic
