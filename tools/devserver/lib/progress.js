// The player's way through the campaign and the account's levels, which the battle results, the idle
// loot, the items and the rewards all reckon with: the stage after the last cleared one on the world
// map, and account experience levelling up through AccountConfig.
'use strict';

// The stage after `cleared` on the world map, as the client reckons it.
function nextAreaStage(config, cleared) {
  const ids = (config.WorldMapConfig || []).map((row) => row.id);
  if (ids.length === 0) return -1;
  if (cleared < 0) return ids[0];
  if (cleared === ids[ids.length - 1]) return cleared;
  if (ids.includes(cleared + 1)) return cleared + 1;
  const next = Math.floor(cleared / 1000) * 1000 + 1001;
  return ids.includes(next) ? next : -1;
}

function addExperience(config, progress, amount) {
  progress.currentExp += amount;
  for (;;) {
    const row = (config.AccountConfig || []).find((r) => r.level === progress.currentLevel);
    const last = (config.AccountConfig || []).every((r) => r.level <= progress.currentLevel);
    if (!row || last || progress.currentExp < row.expNeed) return;
    progress.currentExp -= row.expNeed;
    progress.currentLevel += 1;
  }
}

module.exports = { nextAreaStage, addExperience };
