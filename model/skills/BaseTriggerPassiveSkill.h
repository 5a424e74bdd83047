#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <boost/describe/class.hpp>

#include "model/skills/SkillDefine.h"

namespace Brennic::Game::Model {

struct TriggerStartBattle;
struct TriggerActiveSkill;
struct TriggerKillEnemy;
struct TriggerBeCc;
struct TriggerBellowHp;
struct TriggerAttack;
struct TriggerBeHit;
struct TriggerCharacterDie;
struct TriggerReceiveBuff;
struct TriggerReceiveDamage;
struct TriggerUnderNegativeStatus;
struct TriggerActiveSkillWithoutKill;
struct TriggerAttackCritical;
struct TriggerFirstDeath;
struct TriggerCombatTime;
struct TriggerAttackEnemyBelowHp;
struct TriggerLostHp;
struct TriggerAttackEnemyNegativeStatus;
struct TriggerCompareTotalMember;
struct TriggerTotalEnemyRemain;

// Receives the concrete class of a BaseTriggerPassiveSkill; the battle implements it to give each class its
// behaviour.
class TriggerPassiveSkillVisitor {
public:
    virtual ~TriggerPassiveSkillVisitor() = default;
    virtual void Visit(const TriggerStartBattle& value) = 0;
    virtual void Visit(const TriggerActiveSkill& value) = 0;
    virtual void Visit(const TriggerKillEnemy& value) = 0;
    virtual void Visit(const TriggerBeCc& value) = 0;
    virtual void Visit(const TriggerBellowHp& value) = 0;
    virtual void Visit(const TriggerAttack& value) = 0;
    virtual void Visit(const TriggerBeHit& value) = 0;
    virtual void Visit(const TriggerCharacterDie& value) = 0;
    virtual void Visit(const TriggerReceiveBuff& value) = 0;
    virtual void Visit(const TriggerReceiveDamage& value) = 0;
    virtual void Visit(const TriggerUnderNegativeStatus& value) = 0;
    virtual void Visit(const TriggerActiveSkillWithoutKill& value) = 0;
    virtual void Visit(const TriggerAttackCritical& value) = 0;
    virtual void Visit(const TriggerFirstDeath& value) = 0;
    virtual void Visit(const TriggerCombatTime& value) = 0;
    virtual void Visit(const TriggerAttackEnemyBelowHp& value) = 0;
    virtual void Visit(const TriggerLostHp& value) = 0;
    virtual void Visit(const TriggerAttackEnemyNegativeStatus& value) = 0;
    virtual void Visit(const TriggerCompareTotalMember& value) = 0;
    virtual void Visit(const TriggerTotalEnemyRemain& value) = 0;
};

// Decides when a passive skill's groups fire; the concrete class says on which event.
// The constructor of each class sets PassiveType; a value the document gives overrides it.
struct BaseTriggerPassiveSkill {
    // Names the base in the tags of lists; a document never creates one.
    static constexpr std::string_view kType = "Brennic.Game.Model.BaseTriggerPassiveSkill, GameAssembly";

    virtual ~BaseTriggerPassiveSkill() = default;

    // Hands the concrete class to the visitor.
    virtual void Accept(TriggerPassiveSkillVisitor& visitor) const = 0;

    Define::PassiveSkillType PassiveType;
    // The most activations that count at one time; 0 or less means no limit.
    int MaxStack = 0;

protected:
    explicit BaseTriggerPassiveSkill(Define::PassiveSkillType kind) : PassiveType(kind) {}
};
BOOST_DESCRIBE_STRUCT(BaseTriggerPassiveSkill, (), (PassiveType, MaxStack))

// Fires when the fight starts.
struct TriggerStartBattle final : BaseTriggerPassiveSkill {
    static constexpr std::string_view kType = "Brennic.Game.Model.TriggerStartBattle, GameAssembly";

    TriggerStartBattle() : BaseTriggerPassiveSkill(Define::PassiveSkillType::StartBattle) {}
    void Accept(TriggerPassiveSkillVisitor& visitor) const override { visitor.Visit(*this); }
};
BOOST_DESCRIBE_STRUCT(TriggerStartBattle, (BaseTriggerPassiveSkill), ())

// Fires when a fighter of a side uses its active skill.
struct TriggerActiveSkill final : BaseTriggerPassiveSkill {
    static constexpr std::string_view kType = "Brennic.Game.Model.TriggerActiveSkill, GameAssembly";

    TriggerActiveSkill() : BaseTriggerPassiveSkill(Define::PassiveSkillType::ActiveSkill) {}
    void Accept(TriggerPassiveSkillVisitor& visitor) const override { visitor.Visit(*this); }

    Define::TargetType TargetType = Define::TargetType::Enemies;
};
BOOST_DESCRIBE_STRUCT(TriggerActiveSkill, (BaseTriggerPassiveSkill), (TargetType))

// Fires on every n-th kill by the owner.
struct TriggerKillEnemy final : BaseTriggerPassiveSkill {
    static constexpr std::string_view kType = "Brennic.Game.Model.TriggerKillEnemy, GameAssembly";

    TriggerKillEnemy() : BaseTriggerPassiveSkill(Define::PassiveSkillType::KillEnemy) {}
    void Accept(TriggerPassiveSkillVisitor& visitor) const override { visitor.Visit(*this); }

    int EachKill = 0;
};
BOOST_DESCRIBE_STRUCT(TriggerKillEnemy, (BaseTriggerPassiveSkill), (EachKill))

// Fires when a fighter of a side falls under crowd control.
struct TriggerBeCc final : BaseTriggerPassiveSkill {
    static constexpr std::string_view kType = "Brennic.Game.Model.TriggerBeCc, GameAssembly";

    TriggerBeCc() : BaseTriggerPassiveSkill(Define::PassiveSkillType::BeCc) {}
    void Accept(TriggerPassiveSkillVisitor& visitor) const override { visitor.Visit(*this); }

    Define::TargetType TargetType = Define::TargetType::Enemies;
};
BOOST_DESCRIBE_STRUCT(TriggerBeCc, (BaseTriggerPassiveSkill), (TargetType))

// Active while a side's hit points are at or below a fraction.
struct TriggerBellowHp final : BaseTriggerPassiveSkill {
    static constexpr std::string_view kType = "Brennic.Game.Model.TriggerBellowHp, GameAssembly";

    TriggerBellowHp() : BaseTriggerPassiveSkill(Define::PassiveSkillType::BelowHp) {}
    void Accept(TriggerPassiveSkillVisitor& visitor) const override { visitor.Visit(*this); }

    Define::TargetType TargetType = Define::TargetType::Enemies;
    float MarkHp = 0;
};
BOOST_DESCRIBE_STRUCT(TriggerBellowHp, (BaseTriggerPassiveSkill), (TargetType, MarkHp))

// Fires on every n-th normal attack by the owner.
struct TriggerAttack final : BaseTriggerPassiveSkill {
    static constexpr std::string_view kType = "Brennic.Game.Model.TriggerAttack, GameAssembly";

    TriggerAttack() : BaseTriggerPassiveSkill(Define::PassiveSkillType::Attack) {}
    void Accept(TriggerPassiveSkillVisitor& visitor) const override { visitor.Visit(*this); }

    int EachAttack = 0;
};
BOOST_DESCRIBE_STRUCT(TriggerAttack, (BaseTriggerPassiveSkill), (EachAttack))

// Fires on every n-th hit taken by the owner.
struct TriggerBeHit final : BaseTriggerPassiveSkill {
    static constexpr std::string_view kType = "Brennic.Game.Model.TriggerBeHit, GameAssembly";

    TriggerBeHit() : BaseTriggerPassiveSkill(Define::PassiveSkillType::BeHit) {}
    void Accept(TriggerPassiveSkillVisitor& visitor) const override { visitor.Visit(*this); }

    int EachBeHit = 0;
};
BOOST_DESCRIBE_STRUCT(TriggerBeHit, (BaseTriggerPassiveSkill), (EachBeHit))

// Fires on every n-th death of a side's fighters.
struct TriggerCharacterDie final : BaseTriggerPassiveSkill {
    static constexpr std::string_view kType = "Brennic.Game.Model.TriggerCharacterDie, GameAssembly";

    TriggerCharacterDie() : BaseTriggerPassiveSkill(Define::PassiveSkillType::CharacterDie) {}
    void Accept(TriggerPassiveSkillVisitor& visitor) const override { visitor.Visit(*this); }

    int Each = 0;
    Define::TargetType TargetType = Define::TargetType::Enemies;
};
BOOST_DESCRIBE_STRUCT(TriggerCharacterDie, (BaseTriggerPassiveSkill), (Each, TargetType))

// Fires when a fighter of a side receives a status of one kind.
struct TriggerReceiveBuff final : BaseTriggerPassiveSkill {
    static constexpr std::string_view kType = "Brennic.Game.Model.TriggerReceiveBuff, GameAssembly";

    TriggerReceiveBuff() : BaseTriggerPassiveSkill(Define::PassiveSkillType::ReceiveBuff) {}
    void Accept(TriggerPassiveSkillVisitor& visitor) const override { visitor.Visit(*this); }

    Define::TargetType TargetType = Define::TargetType::Enemies;
    Define::StatusBehaviorType StatusType = Define::StatusBehaviorType::Positive;
};
BOOST_DESCRIBE_STRUCT(TriggerReceiveBuff, (BaseTriggerPassiveSkill), (TargetType, StatusType))

// Fires when the owner receives damage.
struct TriggerReceiveDamage final : BaseTriggerPassiveSkill {
    static constexpr std::string_view kType = "Brennic.Game.Model.TriggerReceiveDamage, GameAssembly";

    TriggerReceiveDamage() : BaseTriggerPassiveSkill(Define::PassiveSkillType::ReceiveDamage) {}
    void Accept(TriggerPassiveSkillVisitor& visitor) const override { visitor.Visit(*this); }
};
BOOST_DESCRIBE_STRUCT(TriggerReceiveDamage, (BaseTriggerPassiveSkill), ())

// Fires when the owner is under a negative status.
struct TriggerUnderNegativeStatus final : BaseTriggerPassiveSkill {
    static constexpr std::string_view kType = "Brennic.Game.Model.TriggerUnderNegativeStatus, GameAssembly";

    TriggerUnderNegativeStatus() : BaseTriggerPassiveSkill(Define::PassiveSkillType::UnderNegativeStatus) {}
    void Accept(TriggerPassiveSkillVisitor& visitor) const override { visitor.Visit(*this); }
};
BOOST_DESCRIBE_STRUCT(TriggerUnderNegativeStatus, (BaseTriggerPassiveSkill), ())

// Fires when the owner's active skill kills no one.
struct TriggerActiveSkillWithoutKill final : BaseTriggerPassiveSkill {
    static constexpr std::string_view kType =
        "Brennic.Game.Model.TriggerActiveSkillWithoutKill, GameAssembly";

    TriggerActiveSkillWithoutKill()
        : BaseTriggerPassiveSkill(Define::PassiveSkillType::ActiveSkillWithoutKill) {}
    void Accept(TriggerPassiveSkillVisitor& visitor) const override { visitor.Visit(*this); }
};
BOOST_DESCRIBE_STRUCT(TriggerActiveSkillWithoutKill, (BaseTriggerPassiveSkill), ())

// Fires on a critical attack by the owner.
struct TriggerAttackCritical final : BaseTriggerPassiveSkill {
    static constexpr std::string_view kType = "Brennic.Game.Model.TriggerAttackCritical, GameAssembly";

    TriggerAttackCritical() : BaseTriggerPassiveSkill(Define::PassiveSkillType::AttackCritical) {}
    void Accept(TriggerPassiveSkillVisitor& visitor) const override { visitor.Visit(*this); }
};
BOOST_DESCRIBE_STRUCT(TriggerAttackCritical, (BaseTriggerPassiveSkill), ())

// Fires on the first death of the fight.
struct TriggerFirstDeath final : BaseTriggerPassiveSkill {
    static constexpr std::string_view kType = "Brennic.Game.Model.TriggerFirstDeath, GameAssembly";

    TriggerFirstDeath() : BaseTriggerPassiveSkill(Define::PassiveSkillType::FirstDeath) {}
    void Accept(TriggerPassiveSkillVisitor& visitor) const override { visitor.Visit(*this); }
};
BOOST_DESCRIBE_STRUCT(TriggerFirstDeath, (BaseTriggerPassiveSkill), ())

// Fires each time the fight time passes another multiple of a number of seconds.
struct TriggerCombatTime final : BaseTriggerPassiveSkill {
    static constexpr std::string_view kType = "Brennic.Game.Model.TriggerCombatTime, GameAssembly";

    TriggerCombatTime() : BaseTriggerPassiveSkill(Define::PassiveSkillType::CombatTime) {}
    void Accept(TriggerPassiveSkillVisitor& visitor) const override { visitor.Visit(*this); }

    int AfterTime = 0;
};
BOOST_DESCRIBE_STRUCT(TriggerCombatTime, (BaseTriggerPassiveSkill), (AfterTime))

// Active when the attacked enemy's hit points are at or below a fraction.
struct TriggerAttackEnemyBelowHp final : BaseTriggerPassiveSkill {
    static constexpr std::string_view kType = "Brennic.Game.Model.TriggerAttackEnemyBelowHp, GameAssembly";

    TriggerAttackEnemyBelowHp() : BaseTriggerPassiveSkill(Define::PassiveSkillType::AttackEnemyBelowHp) {}
    void Accept(TriggerPassiveSkillVisitor& visitor) const override { visitor.Visit(*this); }

    float BelowHp = 0;
};
BOOST_DESCRIBE_STRUCT(TriggerAttackEnemyBelowHp, (BaseTriggerPassiveSkill), (BelowHp))

// Fires for each fraction of maximum hit points the owner loses.
struct TriggerLostHp final : BaseTriggerPassiveSkill {
    static constexpr std::string_view kType = "Brennic.Game.Model.TriggerLostHp, GameAssembly";

    TriggerLostHp() : BaseTriggerPassiveSkill(Define::PassiveSkillType::LostHp) {}
    void Accept(TriggerPassiveSkillVisitor& visitor) const override { visitor.Visit(*this); }

    float EachHpLost = 0;
};
BOOST_DESCRIBE_STRUCT(TriggerLostHp, (BaseTriggerPassiveSkill), (EachHpLost))

// Fires when the owner attacks an enemy under a negative status.
struct TriggerAttackEnemyNegativeStatus final : BaseTriggerPassiveSkill {
    static constexpr std::string_view kType =
        "Brennic.Game.Model.TriggerAttackEnemyNegativeStatus, GameAssembly";

    TriggerAttackEnemyNegativeStatus()
        : BaseTriggerPassiveSkill(Define::PassiveSkillType::AttackEnemyNegativeStatus) {}
    void Accept(TriggerPassiveSkillVisitor& visitor) const override { visitor.Visit(*this); }
};
BOOST_DESCRIBE_STRUCT(TriggerAttackEnemyNegativeStatus, (BaseTriggerPassiveSkill), ())

// Active while one side has more living members.
struct TriggerCompareTotalMember final : BaseTriggerPassiveSkill {
    static constexpr std::string_view kType = "Brennic.Game.Model.TriggerCompareTotalMember, GameAssembly";

    TriggerCompareTotalMember() : BaseTriggerPassiveSkill(Define::PassiveSkillType::CompareTotalMember) {}
    void Accept(TriggerPassiveSkillVisitor& visitor) const override { visitor.Visit(*this); }

    Define::TargetType TeamHigherCharacter = Define::TargetType::Enemies;
};
BOOST_DESCRIBE_STRUCT(TriggerCompareTotalMember, (BaseTriggerPassiveSkill), (TeamHigherCharacter))

// Fires when a number of enemies remain.
struct TriggerTotalEnemyRemain final : BaseTriggerPassiveSkill {
    static constexpr std::string_view kType = "Brennic.Game.Model.TriggerTotalEnemyRemain, GameAssembly";

    TriggerTotalEnemyRemain() : BaseTriggerPassiveSkill(Define::PassiveSkillType::TotalEnemyRemain) {}
    void Accept(TriggerPassiveSkillVisitor& visitor) const override { visitor.Visit(*this); }

    int TotalEnemy = 0;
};
BOOST_DESCRIBE_STRUCT(TriggerTotalEnemyRemain, (BaseTriggerPassiveSkill), (TotalEnemy))

}  // namespace Brennic::Game::Model
