// The reader and writer of the passive triggers and the status components, compiled here once for
// the whole skill model.

#include "model/skills/SkillJsonConverters.h"

namespace Brennic::Game::Model {

template struct PolymorphicConverter<BaseTriggerPassiveSkill>;
template struct PolymorphicListConverter<BaseTriggerPassiveSkill>;
template struct PolymorphicConverter<BaseComponentStatus>;
template struct PolymorphicListConverter<BaseComponentStatus>;

}  // namespace Brennic::Game::Model
