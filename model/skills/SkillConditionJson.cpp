// The reader and writer of the target conditions, compiled here once for the whole skill model.

#include "model/skills/SkillJsonConverters.h"

namespace Brennic::Game::Model {

template struct PolymorphicConverter<BaseConditionSkill>;
template struct PolymorphicListConverter<BaseConditionSkill>;

}  // namespace Brennic::Game::Model
