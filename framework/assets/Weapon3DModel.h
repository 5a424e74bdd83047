#pragma once

#include <boost/describe.hpp>

#include "platform/core/Component.h"

namespace Brennic::Game::View {

// The component of a main-character weapon part ("PRB_F_W..." / "PRB_M_W..."), handed out by the
// main-character part loader. The battle presentation fills in its fields.
class Weapon3DModel : public Engine::Component {};
BOOST_DESCRIBE_STRUCT(Weapon3DModel, (), ())

}  // namespace Brennic::Game::View
