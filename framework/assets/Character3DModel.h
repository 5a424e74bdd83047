#pragma once

#include <optional>

#include <boost/describe.hpp>

#include "framework/assets/BattleEffectConfig.h"
#include "platform/core/Component.h"

namespace Brennic::Game::View {

// The hero-model component carried by every hero template ("PRB_" + hero id) and by the main
// character's base template "PRB_base", as the hero-model cache sees it: the effect configurations
// of its normal attack and active skill, and the release of the pools they fed. The battle
// presentation fills in the rest of the model (locators, animator, dressing, pre-warming).
class Character3DModel : public Engine::Component {
public:
    // Either may be absent.
    std::optional<BattleEffect::NormalAttackConfig> CurrentNormalAttackConfig;
    std::optional<BattleEffect::SkillViewConfig> CurrentSkillViewConfig;

    // ClearData(CurrentSkillViewConfig, CurrentNormalAttackConfig).
    void ClearData();
    // Empties the pools fed by the two configurations (either may be null): every effect template
    // of their start and hit groups through the effect manager, every projectile template through the
    // object pools and its impact effect through the effect manager, in the order the configurations
    // list them (the skill's bounce last); absent templates are skipped.
    static void ClearData(const BattleEffect::SkillViewConfig* skillViewConfig,
                          const BattleEffect::NormalAttackConfig* normalAttackConfig);
};
BOOST_DESCRIBE_STRUCT(Character3DModel, (), (CurrentNormalAttackConfig, CurrentSkillViewConfig))

}  // namespace Brennic::Game::View
