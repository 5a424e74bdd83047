#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <boost/describe/class.hpp>

#include "model/skills/SkillDefine.h"

namespace Brennic::Game::Model {

struct NoTakeDamageComponent;
struct CantMoveComponent;
struct CantAttackComponent;
struct CantPlaySkillComponent;
struct CantBeTargetComponent;
struct NoTakeNegativeStatusComponent;
struct RemoveAllNegativeStatusComponent;

// Receives the concrete class of a BaseComponentStatus; the battle implements it to give each class its
// behaviour.
class ComponentStatusVisitor {
public:
    virtual ~ComponentStatusVisitor() = default;
    virtual void Visit(const NoTakeDamageComponent& value) = 0;
    virtual void Visit(const CantMoveComponent& value) = 0;
    virtual void Visit(const CantAttackComponent& value) = 0;
    virtual void Visit(const CantPlaySkillComponent& value) = 0;
    virtual void Visit(const CantBeTargetComponent& value) = 0;
    virtual void Visit(const NoTakeNegativeStatusComponent& value) = 0;
    virtual void Visit(const RemoveAllNegativeStatusComponent& value) = 0;
};

// A behaviour flag that a fighter honours while the status carrying it lasts.
// The constructor of each class sets ComponentType; a value the document gives overrides it.
struct BaseComponentStatus {
    // Names the base in the tags of lists; a document never creates one.
    static constexpr std::string_view kType = "Brennic.Game.Model.BaseComponentStatus, GameAssembly";

    virtual ~BaseComponentStatus() = default;

    // Hands the concrete class to the visitor.
    virtual void Accept(ComponentStatusVisitor& visitor) const = 0;

    Define::ComponentStatusType ComponentType;

protected:
    explicit BaseComponentStatus(Define::ComponentStatusType kind) : ComponentType(kind) {}
};
BOOST_DESCRIBE_STRUCT(BaseComponentStatus, (), (ComponentType))

// The fighter takes no damage.
struct NoTakeDamageComponent final : BaseComponentStatus {
    static constexpr std::string_view kType = "Brennic.Game.Model.NoTakeDamageComponent, GameAssembly";

    NoTakeDamageComponent() : BaseComponentStatus(Define::ComponentStatusType::NoTakeDamage) {}
    void Accept(ComponentStatusVisitor& visitor) const override { visitor.Visit(*this); }
};
BOOST_DESCRIBE_STRUCT(NoTakeDamageComponent, (BaseComponentStatus), ())

// The fighter cannot move.
struct CantMoveComponent final : BaseComponentStatus {
    static constexpr std::string_view kType = "Brennic.Game.Model.CantMoveComponent, GameAssembly";

    CantMoveComponent() : BaseComponentStatus(Define::ComponentStatusType::CantMove) {}
    void Accept(ComponentStatusVisitor& visitor) const override { visitor.Visit(*this); }
};
BOOST_DESCRIBE_STRUCT(CantMoveComponent, (BaseComponentStatus), ())

// The fighter cannot make normal attacks.
struct CantAttackComponent final : BaseComponentStatus {
    static constexpr std::string_view kType = "Brennic.Game.Model.CantAttackComponent, GameAssembly";

    CantAttackComponent() : BaseComponentStatus(Define::ComponentStatusType::CantAttack) {}
    void Accept(ComponentStatusVisitor& visitor) const override { visitor.Visit(*this); }
};
BOOST_DESCRIBE_STRUCT(CantAttackComponent, (BaseComponentStatus), ())

// The fighter cannot use its active skill.
struct CantPlaySkillComponent final : BaseComponentStatus {
    static constexpr std::string_view kType = "Brennic.Game.Model.CantPlaySkillComponent, GameAssembly";

    CantPlaySkillComponent() : BaseComponentStatus(Define::ComponentStatusType::CantPlaySkill) {}
    void Accept(ComponentStatusVisitor& visitor) const override { visitor.Visit(*this); }
};
BOOST_DESCRIBE_STRUCT(CantPlaySkillComponent, (BaseComponentStatus), ())

// The fighter cannot be chosen as a target.
struct CantBeTargetComponent final : BaseComponentStatus {
    static constexpr std::string_view kType = "Brennic.Game.Model.CantBeTargetComponent, GameAssembly";

    CantBeTargetComponent() : BaseComponentStatus(Define::ComponentStatusType::CantBeTarget) {}
    void Accept(ComponentStatusVisitor& visitor) const override { visitor.Visit(*this); }
};
BOOST_DESCRIBE_STRUCT(CantBeTargetComponent, (BaseComponentStatus), ())

// Negative statuses are refused.
struct NoTakeNegativeStatusComponent final : BaseComponentStatus {
    static constexpr std::string_view kType =
        "Brennic.Game.Model.NoTakeNegativeStatusComponent, GameAssembly";

    NoTakeNegativeStatusComponent()
        : BaseComponentStatus(Define::ComponentStatusType::NoTakeNegativeStatus) {}
    void Accept(ComponentStatusVisitor& visitor) const override { visitor.Visit(*this); }
};
BOOST_DESCRIBE_STRUCT(NoTakeNegativeStatusComponent, (BaseComponentStatus), ())

// Removes every negative status when the status is put on.
struct RemoveAllNegativeStatusComponent final : BaseComponentStatus {
    static constexpr std::string_view kType =
        "Brennic.Game.Model.RemoveAllNegativeStatusComponent, GameAssembly";

    RemoveAllNegativeStatusComponent()
        : BaseComponentStatus(Define::ComponentStatusType::RemoveAllNegativeStatus) {}
    void Accept(ComponentStatusVisitor& visitor) const override { visitor.Visit(*this); }
};
BOOST_DESCRIBE_STRUCT(RemoveAllNegativeStatusComponent, (BaseComponentStatus), ())

}  // namespace Brennic::Game::Model
