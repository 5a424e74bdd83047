// The local game server's quest syncs: the client sends a whole group (the daily or weekly quests
// with their chest flags, or the campaign chains' claimed-step counts) and the server checks it
// against the configuration and the player's document before it takes any of it. Rules of this
// server (not of any other):
//   - a group of another day (its reset time is not the saved one) is refused;
//   - quest counts are the client's own report (this server counts nothing itself) and never go
//     down; a claimed quest needs its count at its requirement, and a claim is never taken back;
//   - a chest needs the score of the quests claimed in the group, is never taken back and pays its
//     reward once, when its flag first turns on; each newly claimed quest adds its score to the
//     battle-pass points;
//   - a campaign count never goes down and rises only by steps whose targets the player's document
//     meets (the area-stage for the stage and arena chains, the main character's level, the account
//     level, the VIP level); each new step pays once, and VIP points it pays count for the VIP steps
//     after it (the VIP chain is checked last);
//   - anything the server cannot accept refuses the whole group, which then changes nothing.
'use strict';

const CHAIN_TYPES = ['CompleteStage', 'CompleteArena', 'ReachHeroLevel', 'ReachPlayerLevel', 'ReachVIPLevel'];
// The order the client walks the chains in; the VIP chain last, after the points of the others.
const CHAIN_ORDER = ['CompleteStage', 'ReachPlayerLevel', 'ReachHeroLevel', 'CompleteArena', 'ReachVIPLevel'];
const VIP_POINTS = 'CUR11';

function head(extra) {
  return Object.assign({ errorMessage: '', errorCode: 0, httpCode: 0, noticeObj: null }, extra);
}

function failure(message) {
  return head({ errorMessage: message });
}

function isObject(value) {
  return value !== null && typeof value === 'object' && !Array.isArray(value);
}

// Pairs [id, amount] of a reward text; `separators` split entries and parts.
function parseReward(text, entrySeparators, partSeparators) {
  const pairs = [];
  for (const entry of String(text || '').split(entrySeparators)) {
    if (!entry) continue;
    const [id, amount] = entry.split(partSeparators);
    const value = Number(amount);
    if (id && Number.isInteger(value) && value >= 0) pairs.push([id, value]);
  }
  return pairs;
}

function addTo(credits, pairs) {
  for (const [id, amount] of pairs) credits[id] = (credits[id] || 0) + amount;
}

// Credits `credits` to the inventory and answers the new totals of the items touched.
function credit(player, credits) {
  const items = player.inventory.items;
  const totals = {};
  for (const [id, amount] of Object.entries(credits)) {
    items[id] = (items[id] || 0) + amount;
    totals[id] = items[id];
  }
  return totals;
}

// POST /user/sync.daily.quest.data and /user/sync.weekly.quest.data: { questData: GroupQuest }.
function syncGroup(config, request, player, weekly) {
  const label = weekly ? 'weekly' : 'daily';
  const rows = (weekly ? config.WeeklyQuestConfig : config.DailyQuestConfig) || [];
  const chests = (weekly ? config.WeeklyQuestReward : config.DailyQuestReward) || [];
  const saved = weekly ? player.quest.weeklyQuest : player.quest.dailyQuest;
  const sent = request.questData;
  if (!isObject(sent) || !isObject(sent.progress) || !Array.isArray(sent.claimReward)) {
    return failure(`The ${label} quests sent are not a quest group`);
  }
  if (sent.resetTime !== saved.resetTime) return failure(`The ${label} quests sent are of another day`);
  const known = new Map(rows.map((row) => [String(row.id), row]));
  for (const id of Object.keys(sent.progress)) {
    if (!known.has(id)) return failure(`There is no ${label} quest ${id}`);
  }

  const progress = {};
  let score = 0;
  let newScore = 0;
  for (const [id, row] of known) {
    const before = saved.progress[id] || { acquireNumber: 0, isClaimed: false };
    const entry = Object.prototype.hasOwnProperty.call(sent.progress, id) ? sent.progress[id] : before;
    if (!isObject(entry) || !Number.isInteger(entry.acquireNumber) || typeof entry.isClaimed !== 'boolean') {
      return failure(`The ${label} quest ${id} sent is not a quest's progress`);
    }
    const acquireNumber = Math.max(before.acquireNumber || 0, entry.acquireNumber);
    if (before.isClaimed && !entry.isClaimed) return failure(`The ${label} quest ${id} has been claimed`);
    if (entry.isClaimed && acquireNumber < row.requireNumber) {
      return failure(`The ${label} quest ${id} is not complete: ${acquireNumber} of ${row.requireNumber}`);
    }
    if (entry.isClaimed) score += row.point;
    if (entry.isClaimed && !before.isClaimed) newScore += row.point;
    progress[id] = { acquireNumber, isClaimed: entry.isClaimed };
  }

  const credits = {};
  const claimReward = [];
  for (let i = 0; i < Math.max(chests.length, sent.claimReward.length); i += 1) {
    const flag = sent.claimReward[i] === true;
    const before = saved.claimReward[i] === true;
    if (i >= chests.length) {
      if (flag) return failure(`There is no ${label} chest ${i}`);
      continue;
    }
    if (before && !flag) return failure(`The ${label} chest ${i} has been claimed`);
    if (flag && score < chests[i].requirePoint) {
      return failure(`The ${label} chest ${i} needs ${chests[i].requirePoint} points, not ${score}`);
    }
    if (flag && !before) addTo(credits, parseReward(chests[i].reward, ';', '-'));
    claimReward.push(flag);
  }

  saved.progress = progress;
  saved.claimReward = claimReward;
  const itemsRemain = credit(player, credits);
  player.iap.pointBattlePass = (player.iap.pointBattlePass || 0) + newScore;
  return head({ itemsRemain, pointBattlePass: player.iap.pointBattlePass });
}

// The VIP level that `points` VIP points reach.
function vipLevel(config, points) {
  let level = 0;
  for (const row of config.VipConfig || []) if (row.point <= points && row.vip > level) level = row.vip;
  return level;
}

// The value a chain's targets are measured against; the VIP level as the points would make it.
function measured(chain, player, vipPoints, config) {
  switch (chain) {
    case 'CompleteStage':
    case 'CompleteArena': return player.lb.currentAreaStage;
    case 'ReachHeroLevel': return player.mainCharacter.level;
    case 'ReachPlayerLevel': return player.progress.currentLevel;
    default: return Math.max(player.progress.currentLevelVip || 0, vipLevel(config, vipPoints));
  }
}

// POST /user/sync.campaign.quest.data: { questData: { <chain name>: claimed steps } }. `updateVip`
// brings the player's VIP level to the VIP points after the credits.
function syncCampaign(config, request, player, updateVip) {
  const sent = request.questData;
  if (!isObject(sent)) return failure('The campaign quests sent are not a set of chains');
  for (const name of Object.keys(sent)) {
    if (!CHAIN_TYPES.includes(name)) return failure(`There is no campaign chain ${name}`);
  }
  const saved = player.quest.campaignQuest;
  const credits = {};
  let vipPoints = player.inventory.items[VIP_POINTS] || 0;
  const counts = {};
  for (const chain of CHAIN_ORDER) {
    const steps = (config.CampaignQuestConfig || []).filter((row) => row.typeCampaign === CHAIN_TYPES.indexOf(chain));
    const before = Number.isInteger(saved[chain]) ? saved[chain] : 0;
    const count = Object.prototype.hasOwnProperty.call(sent, chain) ? sent[chain] : before;
    if (!Number.isInteger(count) || count < before) return failure(`The ${chain} chain cannot go back to ${count}`);
    if (count > steps.length) return failure(`The ${chain} chain has only ${steps.length} steps`);
    for (let i = before; i < count; i += 1) {
      const value = measured(chain, player, vipPoints, config);
      if (!(value >= steps[i].requireNumber)) {
        return failure(`The ${chain} step ${steps[i].campaignQuestId} needs ${steps[i].requireNumber}, not ${value}`);
      }
      const reward = parseReward(steps[i].reward, /[; ]/, /[- ]/);
      addTo(credits, reward);
      for (const [id, amount] of reward) if (id === VIP_POINTS) vipPoints += amount;
    }
    counts[chain] = count;
  }
  Object.assign(saved, counts);
  const itemsRemain = credit(player, credits);
  updateVip(player);
  return head({ itemsRemain, currentLevelVip: player.progress.currentLevelVip, bountyData: player.bounty });
}

module.exports = { syncGroup, syncCampaign };
