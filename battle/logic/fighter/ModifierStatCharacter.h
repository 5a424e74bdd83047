#pragma once

namespace Brennic::Game::Logic {

// One set of stat modifiers of a fighter: fractions added to the multipliers of its attack, maximum
// hit points, defence, critical rate and multiplier, a fraction taken off its delay between attacks,
// and seconds added to its skill cooldown. A fighter has two: one changed by statuses, one by skill
// instances and passive skills. All zero after construction.
class ModifierStatCharacter {
public:
    float PercentAttack() const { return percentAttack; }
    void PercentAttack(float value) { percentAttack = value; }
    float PercentMaxHp() const { return percentMaxHp; }
    void PercentMaxHp(float value) { percentMaxHp = value; }
    float PercentDefence() const { return percentDefence; }
    void PercentDefence(float value) { percentDefence = value; }
    float Critical() const { return critical; }
    void Critical(float value) { critical = value; }
    float CriticalDamage() const { return criticalDamage; }
    void CriticalDamage(float value) { criticalDamage = value; }
    float PercentDelayAttack() const { return percentDelayAttack; }
    void PercentDelayAttack(float value) { percentDelayAttack = value; }
    float Cooldown() const { return cooldown; }
    void Cooldown(float value) { cooldown = value; }

    void ResetAll() { *this = ModifierStatCharacter(); }

private:
    float percentAttack = 0;
    float percentMaxHp = 0;
    float percentDefence = 0;
    float critical = 0;
    float criticalDamage = 0;
    float percentDelayAttack = 0;
    float cooldown = 0;
};

}  // namespace Brennic::Game::Logic
