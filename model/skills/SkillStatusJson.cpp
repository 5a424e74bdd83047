// The reader and writer of the statuses, compiled here once for the whole skill model.

#include "model/skills/SkillJsonConverters.h"

namespace Brennic::Game::Model {

template struct PolymorphicConverter<BaseStatus>;
template struct PolymorphicListConverter<BaseStatus>;

}  // namespace Brennic::Game::Model
