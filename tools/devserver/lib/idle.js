// The local game server's idle loot: what the idle fight has gathered since the last claim, by the
// client's own rule, and its claim. Rules of this server (not of any other):
//   - the loot gathers on the stage after the last cleared one: per entry of its `idleReward`,
//     amount x whole 10-second periods of the reward time (since `startIdleTime`), CUR1, CUR3 and
//     CUR6 then multiplied by the VIP row's idle factors in single precision and truncated;
//   - the reward time is capped as the client caps it: idle time (since `totalIdleTime`) beyond the
//     VIP row's `maxIdleTime` earns nothing; an instant in the future counts as now;
//   - pending loot (`remainReward`, banked when a boss win moves the player to the next stage) is
//     added to the claim;
//   - CUR3 is account experience (levelling up through AccountConfig), never an item;
//   - a claim restarts both instants at the claim's time and empties the pending loot.
'use strict';

const { nextAreaStage, addExperience } = require('./progress');

function head(extra) {
  return Object.assign({ errorMessage: '', errorCode: 0, httpCode: 0, noticeObj: null }, extra);
}

function failure(message) {
  return head({ errorMessage: message });
}

function parseAmounts(text) {
  return (text || '').split(/[;\s]/).filter(Boolean).map((entry) => {
    const [id, amount] = entry.split('-');
    return [id, parseInt(amount, 10) || 0];
  });
}

const VIP_FACTORS = { CUR1: 'idleMetalShard', CUR3: 'idleExp', CUR6: 'idlePowerEssence' };

// The loot gathered at `now` (item id -> amount), or a failure text.
function gathered(config, player, now) {
  const progress = player.progress;
  const vip = (config.VipConfig || [])[progress.currentLevelVip];
  if (!vip) return { error: `There is no VIP row for level ${progress.currentLevelVip}` };
  const stage = nextAreaStage(config, player.lb.currentAreaStage);
  const row = (config.WorldMapConfig || []).find((r) => r.id === stage);
  if (!row) return { error: `There is no world-map row for stage ${stage}` };
  const idle = progress.currentIdleReward;
  const cap = Math.max(0, vip.maxIdleTime || 0);
  let idleSeconds = Math.max(0, (now - (idle.totalIdleTime || 0)) / 1000);
  let rewardSeconds = Math.max(0, (now - (idle.startIdleTime || 0)) / 1000);
  if (idleSeconds > cap) {
    rewardSeconds = Math.max(0, rewardSeconds - (idleSeconds - cap));
    idleSeconds = cap;
  }
  rewardSeconds = Math.min(rewardSeconds, cap);
  return { loot: lootOf(row, vip, rewardSeconds) };
}

// The idle loot of a world-map row for `seconds` under a VIP row: per entry amount x whole 10-second
// periods, CUR1, CUR3 and CUR6 then multiplied by the VIP factors in single precision and truncated.
function lootOf(row, vip, seconds) {
  const periods = Math.trunc(seconds / 10);
  const loot = {};
  for (const [id, amount] of parseAmounts(row.idleReward)) {
    let value = amount * periods;
    if (VIP_FACTORS[id]) value = Math.trunc(Math.fround(Math.fround(value) * Math.fround(vip[VIP_FACTORS[id]] || 0)));
    loot[id] = (loot[id] || 0) + value;
  }
  return loot;
}

// Moves the loot gathered so far into the pending loot and restarts its gathering at `now` (a boss
// win changes the stage the loot gathers on).
function bankIdleLoot(config, player, now) {
  const result = gathered(config, player, now);
  const idle = player.progress.currentIdleReward;
  idle.remainReward = idle.remainReward || {};
  if (result.loot) {
    for (const [id, amount] of Object.entries(result.loot)) {
      if (amount > 0) idle.remainReward[id] = (idle.remainReward[id] || 0) + amount;
    }
  }
  idle.startIdleTime = now;
}

// GET /user/claim.idle.reward: the gathered and pending loot credited; items are the new totals.
function claimIdleReward(config, player, now, log) {
  const result = gathered(config, player, now);
  if (result.error) return failure(result.error);
  const idle = player.progress.currentIdleReward;
  const credit = Object.assign({}, result.loot);
  for (const [id, amount] of Object.entries(idle.remainReward || {})) {
    if (Number.isInteger(amount) && amount > 0) credit[id] = (credit[id] || 0) + amount;
  }
  const items = {};
  const gains = [];
  for (const [id, amount] of Object.entries(credit)) {
    if (amount <= 0) continue;
    gains.push(`${id}+${amount}`);
    if (id === 'CUR3') {
      addExperience(config, player.progress, amount);
      continue;
    }
    player.inventory.items[id] = (player.inventory.items[id] || 0) + amount;
    items[id] = player.inventory.items[id];
  }
  idle.startIdleTime = now;
  idle.totalIdleTime = now;
  idle.remainReward = {};
  log(`IDLE ${player.userId} ${gains.length ? gains.join(' ') : 'nothing'}`);
  return head({
    items,
    startIdleTime: now,
    newLevel: player.progress.currentLevel,
    currentExp: player.progress.currentExp,
    totalIdleTime: now,
  });
}

module.exports = { claimIdleReward, bankIdleLoot, gathered, lootOf, parseAmounts };
