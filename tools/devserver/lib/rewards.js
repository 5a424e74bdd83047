// The local game server's fast rewards and seven-day login rewards. Rules of this server (not of
// any other):
//   - a fast reward is two hours of the idle loot of the stage after the last cleared one, with the
//     VIP row's idle factors; it needs the feature "godspeed" unlocked and a use left today under
//     both the VIP row's `godSpeed` and the rows of FastRewardConfig (row n prices use n + 1 in its
//     own currency, which the player must hold); the uses and the reset instant roll over at the
//     server's midnight (UTC);
//   - a seven-day reward is the row of the day after the claimed ones, once the player has logged in
//     on that day (`totalLoginDay`); a login or a daily refresh on a server day (UTC) after the last
//     one counted counts one more day, the day of the player's creation being the first;
//   - CUR3 is account experience (levelling up through AccountConfig), never an item.
'use strict';

const { nextAreaStage, addExperience } = require('./progress');
const { lootOf, parseAmounts } = require('./idle');
const { nextMidnight } = require('./player');
const { unlocked } = require('./features');

const TWO_HOURS = 7200;

function head(extra) {
  return Object.assign({ errorMessage: '', errorCode: 0, httpCode: 0, noticeObj: null }, extra);
}

function failure(message) {
  return head({ errorMessage: message });
}

// Credits `amount` of `id`: experience for CUR3, an item otherwise. Returns the item's new total (or
// the experience for CUR3).
function credit(config, player, id, amount) {
  if (id === 'CUR3') {
    addExperience(config, player.progress, amount);
    return player.progress.currentExp;
  }
  player.inventory.items[id] = (player.inventory.items[id] || 0) + amount;
  return player.inventory.items[id];
}

// GET /user/claim.fast.reward
function claimFastReward(config, player, now, log) {
  if (!unlocked(config, player, 'godspeed')) return failure('Fast rewards are not unlocked yet');
  const fast = player.progress.currentFastReward;
  if (!(now < fast.dayResetReward)) {
    fast.getRewardCount = 0;
    fast.dayResetReward = nextMidnight(now);
  }
  const vip = (config.VipConfig || [])[player.progress.currentLevelVip];
  if (!vip) return failure(`There is no VIP row for level ${player.progress.currentLevelVip}`);
  const prices = config.FastRewardConfig || [];
  const allowance = Math.min(vip.godSpeed || 0, prices.length);
  if (fast.getRewardCount >= allowance) return failure('No fast reward is left today');
  const [[priceId, price] = []] = parseAmounts(prices[fast.getRewardCount].cost);
  if (!priceId || !(price >= 0)) return failure('The fast reward has no price');
  if ((player.inventory.items[priceId] || 0) < price) return failure(`Not enough ${priceId}`);
  const stage = nextAreaStage(config, player.lb.currentAreaStage);
  const row = (config.WorldMapConfig || []).find((r) => r.id === stage);
  if (!row) return failure(`There is no world-map row for stage ${stage}`);

  player.inventory.items[priceId] = (player.inventory.items[priceId] || 0) - price;
  const items = {};
  const gains = [];
  for (const [id, amount] of Object.entries(lootOf(row, vip, TWO_HOURS))) {
    if (amount <= 0) continue;
    gains.push(`${id}+${amount}`);
    items[id] = credit(config, player, id, amount);
  }
  fast.getRewardCount += 1;
  log(`FAST ${player.userId} ${gains.join(' ') || 'nothing'} for ${priceId}-${price}`);
  return head({
    items,
    fastRewardCount: fast.getRewardCount,
    updateCur: { [priceId]: player.inventory.items[priceId] },
    newLevel: player.progress.currentLevel,
    currentExp: player.progress.currentExp,
  });
}

const DAY_MS = 24 * 60 * 60 * 1000;
const countedDays = new WeakMap();  // player document -> the last server day its logins counted

// Counts the server day of `now` as a login day of the player's seven-day event, once a day.
function countLoginDay(player, now) {
  const day = Math.floor(now / DAY_MS);
  const created = Number.isFinite(player.createdAt) ? Math.floor(player.createdAt / DAY_MS) : day;
  const counted = countedDays.has(player) ? countedDays.get(player) : created;
  if (day > counted) player.eventData.sevenDaysLogin.totalLoginDay += 1;
  countedDays.set(player, Math.max(day, counted));
}

// GET /user/claim.event.seven.day
function claimSevenDaysLogin(config, player, log) {
  const event = player.eventData.sevenDaysLogin;
  const days = config.SevenDaysLoginConfig || [];
  if (event.dayClaimed >= days.length) return failure('Every day of the event is claimed');
  if (event.dayClaimed >= event.totalLoginDay) return failure('The next day of the event is not reached yet');
  const dictReward = {};
  for (const [id, amount] of parseAmounts(days[event.dayClaimed].reward)) {
    const total = credit(config, player, id, amount);
    if (id !== 'CUR3') dictReward[id] = total;
  }
  event.dayClaimed += 1;
  log(`SEVEN ${player.userId} day ${event.dayClaimed}`);
  return head({ dictReward, sevenDayLogin: Object.assign({}, event) });
}

function operations(server) {
  return {
    'GET /user/claim.fast.reward': (request, player) => claimFastReward(server.config, player, Date.now(), server.log),
    'GET /user/claim.event.seven.day': (request, player) => claimSevenDaysLogin(server.config, player, server.log),
  };
}

module.exports = { operations, claimFastReward, claimSevenDaysLogin, countLoginDay, credit };
