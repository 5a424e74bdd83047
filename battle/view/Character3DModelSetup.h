#pragma once

namespace Brennic::Game::Model {
class CharacterModel;
}

namespace Brennic::Game::View {

class Character3DModel;

// The operations of a hero model that need a fighter's battle-ready description: dressing the
// model for a fighter and giving back the resources it holds. A hero's model is complete in its
// template; the main character's is assembled from parts by the stage's assembly
// (StageSeams::initMainCharacter and unRefMainCharacter). Main thread only.
class Character3DModelSetup {
public:
    Character3DModelSetup() = delete;

    // Records which hero the model shows (none for the main character); the main character is then
    // dressed, a hero's effects are pre-warmed when `needCachedData`.
    static void InitData(Character3DModel& model, const Model::CharacterModel& description,
                         bool needCachedData);
    // A hero gives back its template's use whatever `includeMain` says; the main character gives
    // back its parts only with `includeMain`.
    static void UnRefResource(Character3DModel& model, bool includeMain);
};

}  // namespace Brennic::Game::View
