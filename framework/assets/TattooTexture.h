#pragma once

#include <boost/describe.hpp>

#include "platform/assets/BundleReferences.h"
#include "platform/core/Component.h"
#include "platform/media/Texture.h"

namespace Brennic::Game::View {

// The component of a tattoo part ("PRB_TT" + tattoo id): the tattoo picture the hero model puts
// into its skin material. Handed out by the main-character part loader, never instantiated.
class TattooTexture : public Engine::Component {
public:
    Engine::TexturePtr Texture;
};
BOOST_DESCRIBE_STRUCT(TattooTexture, (), (Texture))

}  // namespace Brennic::Game::View
