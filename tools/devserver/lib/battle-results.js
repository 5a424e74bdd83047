// The local game server's battle results: the end of a campaign boss fight, of a dungeon fight and
// of a tower fight, each checked against the player document and answered with the client's
// response fields. Rules of this server (not of any other):
//   - every report names the battle id the player document holds, and a counted report gives a new
//     one;
//   - a boss win must be the stage after the last cleared one; it brings the stage's boss reward and
//     50 account experience (levelling up through AccountConfig);
//   - `dungeon.currentTicket` counts the dungeon fights of the day; the VIP row's `dungeonTicket`
//     is how many a day allows, and a new dungeon day starts at 0;
//   - a dungeon report uses a fight of the day and brings the reward row of the boss level its
//     damage reaches (level L once the damage covers the `heal` of every level below; none while
//     the boss is at level 1), whatever level the report claims; the best damage per boss is kept;
//   - a tower report must be a win on the floor the player is to fight; it brings the floor's reward
//     and moves the tower on by one floor;
//   - once the dungeon's (or the towers') reset time has passed, the next report is not counted: the
//     reply says so and carries the state after the reset, with no message.
'use strict';

const crypto = require('crypto');
const { nextAreaStage, addExperience } = require('./progress');
const { bankIdleLoot } = require('./idle');

const DAY_MS = 24 * 60 * 60 * 1000;
const BOSS_EXPERIENCE = 50;

function head(extra) {
  return Object.assign({ errorMessage: '', errorCode: 0, httpCode: 0, noticeObj: null }, extra);
}

function failure(message) {
  return head({ errorMessage: message });
}

function parseAmounts(text) {
  return (text || '').split(';').filter(Boolean).map((entry) => {
    const [id, amount] = entry.split('-');
    return [id, parseInt(amount, 10) || 0];
  });
}

function newBattleId() {
  return crypto.randomBytes(8).toString('hex');
}

function nextMidnight(now) {
  return (Math.floor(now / DAY_MS) + 1) * DAY_MS;
}

// Adds the reward text's items to the inventory; returns the new totals of the items it named.
function grant(player, rewardText) {
  const totals = {};
  for (const [id, amount] of parseAmounts(rewardText)) {
    player.inventory.items[id] = (player.inventory.items[id] || 0) + amount;
    totals[id] = player.inventory.items[id];
  }
  return totals;
}

function checkBattleId(request, player) {
  const sent = typeof request.battleId === 'string' ? request.battleId : null;
  return sent === (player.other.battleId || '') ? null : failure('The battle id is not the one of this fight');
}

function endBossBattle(config, request, player) {
  const wrongId = checkBattleId(request, player);
  if (wrongId) return wrongId;
  const expected = nextAreaStage(config, player.lb.currentAreaStage);
  if (request.battleAreaStage !== expected) {
    return failure(`Stage ${request.battleAreaStage} is not the stage to fight (${expected})`);
  }
  const row = config.WorldMapConfig.find((r) => r.id === expected);
  const items = grant(player, row.bossReward);
  addExperience(config, player.progress, BOSS_EXPERIENCE);
  items.CUR3 = player.progress.currentExp;
  // The loot gathered on the old stage waits in the pending loot; the new stage's starts now.
  bankIdleLoot(config, player, Date.now());
  player.lb.currentAreaStage = expected;
  player.other.battleId = newBattleId();
  return head({
    currentAreaStage: expected,
    items,
    idleReward: player.progress.currentIdleReward.remainReward,
    startIdleTime: player.progress.currentIdleReward.startIdleTime,
    newLevel: player.progress.currentLevel,
    currentExp: player.progress.currentExp,
    battleId: player.other.battleId,
  });
}

// Starts a new dungeon day, with no fight used, once the dungeon's reset time has passed; returns
// whether it did.
function startDungeonDay(dungeon, now) {
  if (now < dungeon.timeNextReset) return false;
  dungeon.currentTicket = 0;
  dungeon.timeNextReset = nextMidnight(now);
  return true;
}

// The player's dungeon, its new day started when its reset time has passed (as the daily refresh,
// which the client asks for after each login, gives it).
function dungeonOfToday(player, now) {
  startDungeonDay(player.dungeon, now);
  return player.dungeon;
}

// The dungeon fights a day allows the player: their VIP row's `dungeonTicket`.
function dungeonFightsADay(config, player) {
  const row = (config.VipConfig || [])[player.progress.currentLevelVip];
  return row && Number.isInteger(row.dungeonTicket) ? row.dungeonTicket : 0;
}

// The boss level `damage` reaches: level L once it covers the `heal` of levels 1 to L - 1, up to the
// last level of DungeonRewardConfig.
function dungeonLevelReached(config, damage) {
  const heal = new Map((config.DungeonRewardConfig || []).map((row) => [row.bossLevel, row.heal]));
  let level = 1;
  let cleared = 0;
  while (heal.has(level + 1) && Number.isInteger(heal.get(level))) {
    cleared += heal.get(level);
    if (damage < cleared) break;
    level += 1;
  }
  return level;
}

function endDungeonBattle(config, request, player, now) {
  const dungeon = player.dungeon;
  if (startDungeonDay(dungeon, now)) {
    return head({
      items: {}, damageRecords: dungeon.damageRecords, currentTicket: dungeon.currentTicket,
      isResetDungeon: true, timeNextReset: dungeon.timeNextReset, battleId: player.other.battleId,
    });
  }
  const wrongId = checkBattleId(request, player);
  if (wrongId) return wrongId;
  if (!(config.DungeonBossConfig || []).some((row) => row.bossId === request.bossId)) {
    return failure(`There is no dungeon boss ${request.bossId}`);
  }
  if (dungeon.currentTicket >= dungeonFightsADay(config, player)) return failure('No dungeon ticket left');
  const damage = Number.isInteger(request.damageDeal) && request.damageDeal > 0 ? request.damageDeal : 0;
  const level = dungeonLevelReached(config, damage);
  const rewardRow = level > 1 && (config.DungeonRewardConfig || []).find((row) => row.bossLevel === level);
  const items = rewardRow ? grant(player, rewardRow.rewardDungeon) : {};
  dungeon.currentTicket += 1;
  dungeon.damageRecords[request.bossId] = Math.max(dungeon.damageRecords[request.bossId] || 0, damage);
  player.other.battleId = newBattleId();
  return head({
    items, damageRecords: dungeon.damageRecords, currentTicket: dungeon.currentTicket,
    isResetDungeon: false, timeNextReset: dungeon.timeNextReset, battleId: player.other.battleId,
  });
}

function endTowerBattle(config, request, player, now) {
  const tower = player.tower;
  if (now >= tower.resetTime) {
    for (const info of Object.values(tower.towerInfos)) info.floors = 1;
    tower.resetTime = nextMidnight(now) + 6 * DAY_MS;
    return head({ floors: 0, items: {}, isResetTower: true, towerData: tower, battleId: player.other.battleId });
  }
  const wrongId = checkBattleId(request, player);
  if (wrongId) return wrongId;
  const type = request.towerType;
  if (!(config.OpenTowerConfig || []).some((row) => row.type === type)) {
    return failure(`There is no tower ${type}`);
  }
  if (request.isWin !== true) return failure('Only won tower fights are reported');
  const info = tower.towerInfos[type] || (tower.towerInfos[type] = { floors: 1, lstHeroId: [] });
  if (request.floor !== info.floors) {
    return failure(`Floor ${request.floor} is not the floor to fight (${info.floors})`);
  }
  const row = (config.TowerConfig || []).find((r) => r.id === `${type}-${info.floors}`);
  if (!row) return failure(`The tower ${type} has no floor ${info.floors}`);
  const items = grant(player, row.reward);
  info.floors += 1;
  player.other.battleId = newBattleId();
  return head({ floors: info.floors, items, isResetTower: false, towerData: null, battleId: player.other.battleId });
}

module.exports = { endBossBattle, endDungeonBattle, endTowerBattle, dungeonOfToday };
