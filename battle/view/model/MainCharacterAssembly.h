#pragma once

#include <string_view>

#include "platform/math/Color.h"

namespace Brennic::Server {
class ConfigAll;
}

namespace Brennic::Game::Model {
class CharacterModel;
}

namespace Brennic::Game::View {

class Character3DModel;
class StageSeams;

// Puts the main character together on its base model ("PRB_base") from separately loaded parts:
// the body of its armour, the face, the hair or the shown head gear, the tattoo texture, the weapon
// in its hand and the weapon type's animations, and writes its skin, eye, hair and tattoo colours
// into the parts' own materials. A second assembly of the same model re-dresses it: only parts
// whose name changed are reloaded (every sex-lettered part follows a change of sex) and only
// changed colours are written.
//
// Use counts: every part shown is held exactly once under the name it was loaded with
// (InternalResourceManager's main-character parts), and a release names exactly that part. A part
// that cannot be loaded is logged and its slot stays empty (nothing counted, tried again by the next
// assembly); an equipment card the description lacks leaves that part as it was, and a colour id the
// configuration lacks colours white, each with a log line. The colours come from the configuration
// in force (ServerManager.DataConfigs). Main thread only; everything happens inside the call.
class MainCharacterAssembly {
public:
    MainCharacterAssembly() = delete;

    // Fills the stage's model slots (dress and release the main character) with this assembly.
    static void Install(StageSeams& seams);

    // Assembles or re-dresses the model; pre-warms the effects of a newly taken weapon when
    // `needCachedData`.
    static void InitMainCharacter(Character3DModel& model, const Model::CharacterModel& description,
                                  bool needCachedData);
    // Gives back every part the model holds (body, face, tattoo, hair slot, weapon, animations); the
    // parts stay shown until the object goes. A second call gives back nothing.
    static void UnRefResource(Character3DModel& model);

    // The colour of a row of the colour table: "#" + its six digits + "FF".
    static Engine::Color GetColorByColorId(const Server::ConfigAll& config, std::string_view colorId);
    // The tattoo colour `tattooColorId` takes on skin `skinColorId` (the row "<tattoo>-<skin>").
    static Engine::Color GetTattooColor(const Server::ConfigAll& config, std::string_view tattooColorId,
                                        std::string_view skinColorId);
};

}  // namespace Brennic::Game::View
