#pragma once

namespace Brennic::Game::Model {
class ActionBase;
}

namespace Brennic::Game::View {

class CharacterView;

// Hands one of the logic's commands for a single fighter to that fighter's view: the one home of the
// command switch that both view managers share. Kinds that address several fighters
// (ActiveInstanceSkill, AddModifyStat) and kinds a manager handles itself (TransitionBattle,
// RemoveModifyStat) are not this class's; neither is what a manager does around a command (the
// health bar after a hit). A command whose object is not of its kind's class is logged and shows
// nothing. Main thread only.
class FighterCommands {
public:
    FighterCommands() = delete;

    // Whether the command was of a single-fighter kind (shown, or logged as mismatched).
    static bool Dispatch(CharacterView& view, const Model::ActionBase& actionBase);
};

}  // namespace Brennic::Game::View
