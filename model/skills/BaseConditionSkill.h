#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <boost/describe/class.hpp>

#include "model/skills/SkillDefine.h"

namespace Brennic::Game::Model {

struct LowestStatCondition;
struct HighestStatCondition;
struct LowestCooldownCondition;
struct RandomTargetCondition;
struct ConditionTotalMemberLive;
struct DeadMemberCondition;
struct AmountStatCondition;
struct BeAttackedCondition;
struct OnHitCondition;
struct HaveStatusCondition;
struct DontHaveStatusCondition;
struct ActiveSkillCondition;
struct InitiativeCondition;
struct OnKillBySelfCondition;
struct CountMarkCondition;
struct OnKillByTeamCondition;
struct KillBySkillCondition;

// Receives the concrete class of a BaseConditionSkill; the battle implements it to give each class its
// behaviour.
class ConditionSkillVisitor {
public:
    virtual ~ConditionSkillVisitor() = default;
    virtual void Visit(const LowestStatCondition& value) = 0;
    virtual void Visit(const HighestStatCondition& value) = 0;
    virtual void Visit(const LowestCooldownCondition& value) = 0;
    virtual void Visit(const RandomTargetCondition& value) = 0;
    virtual void Visit(const ConditionTotalMemberLive& value) = 0;
    virtual void Visit(const DeadMemberCondition& value) = 0;
    virtual void Visit(const AmountStatCondition& value) = 0;
    virtual void Visit(const BeAttackedCondition& value) = 0;
    virtual void Visit(const OnHitCondition& value) = 0;
    virtual void Visit(const HaveStatusCondition& value) = 0;
    virtual void Visit(const DontHaveStatusCondition& value) = 0;
    virtual void Visit(const ActiveSkillCondition& value) = 0;
    virtual void Visit(const InitiativeCondition& value) = 0;
    virtual void Visit(const OnKillBySelfCondition& value) = 0;
    virtual void Visit(const CountMarkCondition& value) = 0;
    virtual void Visit(const OnKillByTeamCondition& value) = 0;
    virtual void Visit(const KillBySkillCondition& value) = 0;
};

// Orders or filters the candidates of a target choice; the concrete class says how.
// The constructor of each class sets ConditionType; a value the document gives overrides it.
struct BaseConditionSkill {
    // Names the base in the tags of lists; a document never creates one.
    static constexpr std::string_view kType = "Brennic.Game.Model.BaseConditionSkill, GameAssembly";

    virtual ~BaseConditionSkill() = default;

    // Hands the concrete class to the visitor.
    virtual void Accept(ConditionSkillVisitor& visitor) const = 0;

    Define::ConditionSkillType ConditionType;

protected:
    explicit BaseConditionSkill(Define::ConditionSkillType kind) : ConditionType(kind) {}
};
BOOST_DESCRIBE_STRUCT(BaseConditionSkill, (), (ConditionType))

// Orders the candidates by one stat, lowest first.
struct LowestStatCondition final : BaseConditionSkill {
    static constexpr std::string_view kType = "Brennic.Game.Model.LowestStatCondition, GameAssembly";

    LowestStatCondition() : BaseConditionSkill(Define::ConditionSkillType::LowestStat) {}
    void Accept(ConditionSkillVisitor& visitor) const override { visitor.Visit(*this); }

    Define::StatType StatType = Define::StatType::Attack;
};
BOOST_DESCRIBE_STRUCT(LowestStatCondition, (BaseConditionSkill), (StatType))

// Orders the candidates by one stat, highest first.
struct HighestStatCondition final : BaseConditionSkill {
    static constexpr std::string_view kType = "Brennic.Game.Model.HighestStatCondition, GameAssembly";

    HighestStatCondition() : BaseConditionSkill(Define::ConditionSkillType::HighestStat) {}
    void Accept(ConditionSkillVisitor& visitor) const override { visitor.Visit(*this); }

    Define::StatType StatType = Define::StatType::Attack;
};
BOOST_DESCRIBE_STRUCT(HighestStatCondition, (BaseConditionSkill), (StatType))

// Orders the candidates by their remaining skill cooldown, lowest first.
struct LowestCooldownCondition final : BaseConditionSkill {
    static constexpr std::string_view kType = "Brennic.Game.Model.LowestCooldownCondition, GameAssembly";

    LowestCooldownCondition() : BaseConditionSkill(Define::ConditionSkillType::LowestCooldown) {}
    void Accept(ConditionSkillVisitor& visitor) const override { visitor.Visit(*this); }
};
BOOST_DESCRIBE_STRUCT(LowestCooldownCondition, (BaseConditionSkill), ())

// Shuffles the candidates.
struct RandomTargetCondition final : BaseConditionSkill {
    static constexpr std::string_view kType = "Brennic.Game.Model.RandomTargetCondition, GameAssembly";

    RandomTargetCondition() : BaseConditionSkill(Define::ConditionSkillType::RandomTarget) {}
    void Accept(ConditionSkillVisitor& visitor) const override { visitor.Visit(*this); }
};
BOOST_DESCRIBE_STRUCT(RandomTargetCondition, (BaseConditionSkill), ())

// A condition on the number of living members of a team.
struct ConditionTotalMemberLive final : BaseConditionSkill {
    static constexpr std::string_view kType = "Brennic.Game.Model.ConditionTotalMemberLive, GameAssembly";

    ConditionTotalMemberLive() : BaseConditionSkill(Define::ConditionSkillType::TotalMemberLive) {}
    void Accept(ConditionSkillVisitor& visitor) const override { visitor.Visit(*this); }

    Define::IdTeam TeamId = Define::IdTeam::Player;
    int EachMember = 0;
};
BOOST_DESCRIBE_STRUCT(ConditionTotalMemberLive, (BaseConditionSkill), (TeamId, EachMember))

// A condition on the number of fallen members of a team.
struct DeadMemberCondition final : BaseConditionSkill {
    static constexpr std::string_view kType = "Brennic.Game.Model.DeadMemberCondition, GameAssembly";

    DeadMemberCondition() : BaseConditionSkill(Define::ConditionSkillType::DeadMember) {}
    void Accept(ConditionSkillVisitor& visitor) const override { visitor.Visit(*this); }

    Define::IdTeam TeamId = Define::IdTeam::Player;
    int EachMember = 0;
};
BOOST_DESCRIBE_STRUCT(DeadMemberCondition, (BaseConditionSkill), (TeamId, EachMember))

// A condition on the amount of one stat.
struct AmountStatCondition final : BaseConditionSkill {
    static constexpr std::string_view kType = "Brennic.Game.Model.AmountStatCondition, GameAssembly";

    AmountStatCondition() : BaseConditionSkill(Define::ConditionSkillType::AmountStat) {}
    void Accept(ConditionSkillVisitor& visitor) const override { visitor.Visit(*this); }

    Define::StatType StatType = Define::StatType::Attack;
    float Value = 0;
};
BOOST_DESCRIBE_STRUCT(AmountStatCondition, (BaseConditionSkill), (StatType, Value))

// A condition on having been attacked.
struct BeAttackedCondition final : BaseConditionSkill {
    static constexpr std::string_view kType = "Brennic.Game.Model.BeAttackedCondition, GameAssembly";

    BeAttackedCondition() : BaseConditionSkill(Define::ConditionSkillType::BeAttacked) {}
    void Accept(ConditionSkillVisitor& visitor) const override { visitor.Visit(*this); }
};
BOOST_DESCRIBE_STRUCT(BeAttackedCondition, (BaseConditionSkill), ())

// A condition on a number of hits.
struct OnHitCondition final : BaseConditionSkill {
    static constexpr std::string_view kType = "Brennic.Game.Model.OnHitCondition, GameAssembly";

    OnHitCondition() : BaseConditionSkill(Define::ConditionSkillType::OnHit) {}
    void Accept(ConditionSkillVisitor& visitor) const override { visitor.Visit(*this); }

    int TotalHit = 0;
};
BOOST_DESCRIBE_STRUCT(OnHitCondition, (BaseConditionSkill), (TotalHit))

// A condition on carrying a status.
struct HaveStatusCondition final : BaseConditionSkill {
    static constexpr std::string_view kType = "Brennic.Game.Model.HaveStatusCondition, GameAssembly";

    HaveStatusCondition() : BaseConditionSkill(Define::ConditionSkillType::HaveStatus) {}
    void Accept(ConditionSkillVisitor& visitor) const override { visitor.Visit(*this); }

    std::string StatusId;
};
BOOST_DESCRIBE_STRUCT(HaveStatusCondition, (BaseConditionSkill), (StatusId))

// A condition on not carrying a status.
struct DontHaveStatusCondition final : BaseConditionSkill {
    static constexpr std::string_view kType = "Brennic.Game.Model.DontHaveStatusCondition, GameAssembly";

    DontHaveStatusCondition() : BaseConditionSkill(Define::ConditionSkillType::DontHaveStatus) {}
    void Accept(ConditionSkillVisitor& visitor) const override { visitor.Visit(*this); }

    std::string StatusId;
};
BOOST_DESCRIBE_STRUCT(DontHaveStatusCondition, (BaseConditionSkill), (StatusId))

// A condition on a side having used its active skill.
struct ActiveSkillCondition final : BaseConditionSkill {
    static constexpr std::string_view kType = "Brennic.Game.Model.ActiveSkillCondition, GameAssembly";

    ActiveSkillCondition() : BaseConditionSkill(Define::ConditionSkillType::ActiveSkill) {}
    void Accept(ConditionSkillVisitor& visitor) const override { visitor.Visit(*this); }

    Define::TargetType TeamActiveSkill = Define::TargetType::Enemies;
};
BOOST_DESCRIBE_STRUCT(ActiveSkillCondition, (BaseConditionSkill), (TeamActiveSkill))

// A condition on acting first.
struct InitiativeCondition final : BaseConditionSkill {
    static constexpr std::string_view kType = "Brennic.Game.Model.InitiativeCondition, GameAssembly";

    InitiativeCondition() : BaseConditionSkill(Define::ConditionSkillType::Initiative) {}
    void Accept(ConditionSkillVisitor& visitor) const override { visitor.Visit(*this); }
};
BOOST_DESCRIBE_STRUCT(InitiativeCondition, (BaseConditionSkill), ())

// A condition on a kill by the caster.
struct OnKillBySelfCondition final : BaseConditionSkill {
    static constexpr std::string_view kType = "Brennic.Game.Model.OnKillBySelfCondition, GameAssembly";

    OnKillBySelfCondition() : BaseConditionSkill(Define::ConditionSkillType::OnKillBySelf) {}
    void Accept(ConditionSkillVisitor& visitor) const override { visitor.Visit(*this); }
};
BOOST_DESCRIBE_STRUCT(OnKillBySelfCondition, (BaseConditionSkill), ())

// A condition on a number of marks.
struct CountMarkCondition final : BaseConditionSkill {
    static constexpr std::string_view kType = "Brennic.Game.Model.CountMarkCondition, GameAssembly";

    CountMarkCondition() : BaseConditionSkill(Define::ConditionSkillType::CountMark) {}
    void Accept(ConditionSkillVisitor& visitor) const override { visitor.Visit(*this); }

    int TotalMark = 0;
};
BOOST_DESCRIBE_STRUCT(CountMarkCondition, (BaseConditionSkill), (TotalMark))

// A condition on a kill by the caster's team.
struct OnKillByTeamCondition final : BaseConditionSkill {
    static constexpr std::string_view kType = "Brennic.Game.Model.OnKillByTeamCondition, GameAssembly";

    OnKillByTeamCondition() : BaseConditionSkill(Define::ConditionSkillType::OnKillByTeam) {}
    void Accept(ConditionSkillVisitor& visitor) const override { visitor.Visit(*this); }
};
BOOST_DESCRIBE_STRUCT(OnKillByTeamCondition, (BaseConditionSkill), ())

// A condition on a kill by a skill.
struct KillBySkillCondition final : BaseConditionSkill {
    static constexpr std::string_view kType = "Brennic.Game.Model.KillBySkillCondition, GameAssembly";

    KillBySkillCondition() : BaseConditionSkill(Define::ConditionSkillType::KillBySkill) {}
    void Accept(ConditionSkillVisitor& visitor) const override { visitor.Visit(*this); }
};
BOOST_DESCRIBE_STRUCT(KillBySkillCondition, (BaseConditionSkill), ())

}  // namespace Brennic::Game::Model
