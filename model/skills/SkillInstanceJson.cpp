// The reader and writer of the effect instances, compiled here once for the whole skill model.

#include "model/skills/SkillJsonConverters.h"

namespace Brennic::Game::Model {

template struct PolymorphicConverter<BaseInstanceAction>;
template struct PolymorphicListConverter<BaseInstanceAction>;

}  // namespace Brennic::Game::Model
