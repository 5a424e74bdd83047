#include "model/skills/SkillModel.h"

#include "platform/math/Vector3.h"

namespace Brennic::Game::Model {

bool AOE::HaveAffectByAoe(const Engine::Vector3& centre, const Engine::Vector3& point) const {
    switch (TypeAoe) {
        case Define::AOEType::Circle:
            return Engine::Vector3::Distance(centre, point) <= Radius;
        case Define::AOEType::Square:
        case Define::AOEType::Cone:
            return true;
    }
    return false;
}

}  // namespace Brennic::Game::Model
