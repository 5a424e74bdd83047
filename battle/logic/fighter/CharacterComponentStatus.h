#pragma once

#include <algorithm>
#include <memory>
#include <vector>

namespace Brennic::Game::Model {
struct BaseComponentStatus;
}

namespace Brennic::Game::Logic {

class Character;

// The behaviour counters of a fighter: each restriction holds while its counter is above 0, so two
// statuses giving the same component keep it until both are gone. The status store raises and lowers
// them; the fighter's reset clears them.
struct CharacterComponentStatus {
    int noTakeDamage = 0;
    int noTakeNegativeStatus = 0;
    int cantPlaySkill = 0;
    int cantBeTarget = 0;
    int cantMove = 0;
    int cantAttack = 0;
    int immuneCc = 0;

    bool NoTakeDamage() const { return noTakeDamage > 0; }
    bool NoTakeNegativeStatus() const { return noTakeNegativeStatus > 0; }
    bool CantPlaySkill() const { return cantPlaySkill > 0; }
    bool CantBeTarget() const { return cantBeTarget > 0; }
    bool CantMove() const { return cantMove > 0; }
    bool CantAttack() const { return cantAttack > 0; }
    bool ImmuneCc() const { return immuneCc > 0; }

    // immuneCc := max(0, immuneCc + value).
    void UpdateImmuneCc(int value) { immuneCc = std::max(0, immuneCc + value); }
    // Raises the counter of each component by 1; a component that removes every negative status does
    // so on `character` (after the counters of the list are raised, so that a status removing itself
    // this way gives back all it took). Null entries are skipped.
    void AddComponentStatus(Character& character,
                            const std::vector<std::shared_ptr<Model::BaseComponentStatus>>& components);
    // Lowers the counter of each component by 1, never below 0 (a component that removes statuses
    // when it is put on has nothing to undo). Null entries are skipped.
    void RemoveComponentStatus(const std::vector<std::shared_ptr<Model::BaseComponentStatus>>& components);
    void ResetAll() { *this = CharacterComponentStatus(); }
};

}  // namespace Brennic::Game::Logic
