// The local game server's bounty board, and the hero level reset and retire of the summon screen,
// each checked against the player document and the configuration. Rules of this server:
//   - a board holds VipConfig.totalBountyDaily quests of the player's VIP level (5 without a row),
//     each a distinct BountyConfig row; a quest's star level is drawn by the board level's
//     rateQuestLv1..5 among the levels that still have rows to offer;
//   - the daily refresh keeps the started quests and redraws the rest; the paid refresh
//     (FeatureConstant.bountyRefreshCost) redraws the unstarted quests only, and is refused while
//     every quest is started;
//   - a dispatch and a claim need the feature "bounty" unlocked;
//   - a dispatch names exactly requireNumberOfHero distinct owned heroes, none already out on a
//     quest; this server decides the bonus from the heroes' races and stars;
//   - a claim is allowed once the quest's duration has passed on this server's clock; it pays the
//     reward (doubled with the bonus) and counts towards the next board level;
//   - a level reset refunds the LevelUpCost rows at positions 1 to level - 1 for GachaConstant.priceReset;
//   - a retire takes Common heroes that are not out on a quest, pays GachaConstant.rewardRetire for
//     each and takes them out of the formation, the towers, the dungeon teams and the totem.
'use strict';

const { featureRefusal } = require('./features');

const MINUTE_MS = 60 * 1000;
const DEFAULT_QUESTS = 5;
const COMMON = 0;
const RACE_WORDS = { human: 0, beast: 1, machine: 2 };

function head(extra) {
  return Object.assign({ errorMessage: '', errorCode: 0, httpCode: 0, noticeObj: null }, extra);
}

function failure(message) {
  return head({ errorMessage: message });
}

// "ID-amount;ID-amount" as [id, amount] pairs; entries that do not read are left out.
function parseAmounts(text) {
  return (typeof text === 'string' ? text : '').split(';').map((entry) => entry.trim()).filter(Boolean)
    .map((entry) => {
      const [id, amount] = entry.split('-').map((part) => (part || '').trim());
      return [id, parseInt(amount, 10)];
    }).filter(([id, amount]) => id && Number.isInteger(amount) && amount >= 0);
}

function questRow(config, id) {
  return (config.BountyConfig || []).find((row) => row.id === id);
}

function heroRow(config, heroId) {
  return (config.FollowerCharacter || []).find((row) => row.followerId === heroId);
}

function questCount(config, player) {
  const vip = ((player.progress || {}).currentLevelVip) || 0;
  const row = (config.VipConfig || []).find((r) => r.vip === vip);
  return row && Number.isInteger(row.totalBountyDaily) && row.totalBountyDaily > 0 ? row.totalBountyDaily : DEFAULT_QUESTS;
}

// Up to `count` BountyConfig ids none of which is in `taken`, drawn by the board level's rates.
function drawQuests(config, level, count, taken, random) {
  const rates = (config.BountyBoardLevel || []).find((row) => row.boardLevel === level) || {};
  const used = new Set(taken);
  const drawn = [];
  while (drawn.length < count) {
    const open = (star) => (config.BountyConfig || []).filter((row) => row.level === star && !used.has(row.id));
    const levels = [1, 2, 3, 4, 5].filter((star) => (rates[`rateQuestLv${star}`] || 0) > 0 && open(star).length);
    if (levels.length === 0) break;
    const total = levels.reduce((sum, star) => sum + rates[`rateQuestLv${star}`], 0);
    let left = random() * total;
    let star = levels[levels.length - 1];
    for (const candidate of levels) {
      left -= rates[`rateQuestLv${candidate}`];
      if (left < 0) { star = candidate; break; }
    }
    const rows = open(star);
    const row = rows[Math.min(rows.length - 1, Math.floor(random() * rows.length))];
    used.add(row.id);
    drawn.push(row.id);
  }
  return drawn;
}

function unstartedQuest(id) {
  return { id, startTime: 0, characterCardIds: [], bonusActive: false };
}

// Replaces the unstarted quests of `bounty` by a fresh draw, topping the board up to its size.
function redrawUnstarted(config, player, random) {
  const bounty = player.bounty;
  const started = Object.values(bounty.quests || {}).filter((quest) => quest.startTime > 0);
  const quests = {};
  for (const quest of started) quests[quest.id] = quest;
  const size = Math.max(questCount(config, player) - started.length,
    Object.keys(bounty.quests || {}).length - started.length);
  for (const id of drawQuests(config, bounty.level, size, started.map((quest) => quest.id), random)) {
    quests[id] = unstartedQuest(id);
  }
  bounty.quests = quests;
}

// The bounty part of a new player: board level 1 with a fresh draw, until `resetTime`.
function newBountyPart(config, resetTime, random = Math.random) {
  const player = { progress: { currentLevelVip: 0 }, bounty: { resetTime, level: 1, countToNextLevel: 0, quests: {} } };
  redrawUnstarted(config, player, random);
  return player.bounty;
}

// The daily refresh: once the board's day is over, the unstarted quests are drawn again for the day
// that ends at `nextReset`.
function refreshDue(config, player, now, nextReset, random = Math.random) {
  const bounty = player.bounty;
  if (!(now < bounty.resetTime)) {
    redrawUnstarted(config, player, random);
    bounty.resetTime = nextReset;
  }
  return bounty;
}

// Heroes out on any quest of the board.
function heroesOut(player) {
  const out = new Set();
  for (const quest of Object.values(player.bounty.quests || {})) {
    for (const genId of quest.characterCardIds || []) out.add(genId);
  }
  return out;
}

// GET /user/refresh.bounty.
function refreshBounty(config, request, player, random = Math.random) {
  const [price] = parseAmounts(((config.FeatureConstant || [])[0] || {}).bountyRefreshCost);
  if (!price) return failure('STRING_INVALID_BOUNTY_REFRESH');
  if (!Object.values(player.bounty.quests || {}).some((quest) => !(quest.startTime > 0))) {
    return failure('STRING_REFRESH_BOUNTY_UNAVAILABLE');
  }
  const [itemId, amount] = price;
  const items = player.inventory.items;
  if ((items[itemId] || 0) < amount) return failure('STRING_NOT_ENOUGH_ITEM');
  items[itemId] = (items[itemId] || 0) - amount;
  redrawUnstarted(config, player, random);
  return head({ bounty: player.bounty, itemUsed: itemId, itemRemain: items[itemId] });
}

// Whether `cards` meet the quest row's race and star requirements.
function bonusMet(config, row, cards) {
  const open = [];
  for (const [word, count] of parseAmounts(row.bonusRaceRequire)) {
    if (word in RACE_WORDS) for (let i = 0; i < count; i += 1) open.push(RACE_WORDS[word]);
  }
  for (const card of cards) {
    const at = open.indexOf((heroRow(config, card.characterId) || {}).race);
    if (at >= 0) open.splice(at, 1);
  }
  const [star] = parseAmounts(row.bonusStarsRequire).map(([minimum, count]) => [parseInt(minimum, 10), count]);
  const starMet = !star || !Number.isInteger(star[0]) || cards.filter((card) => card.star >= star[0]).length >= star[1];
  return open.length === 0 && starMet;
}

// POST /user/start.bounty.quest {bountyQuestId, characterCardIds}.
function startBountyQuest(config, request, player, now) {
  const locked = featureRefusal(config, player, 'bounty');
  if (locked) return failure(locked);
  const quest = questOf(player, request.bountyQuestId);
  const row = quest && questRow(config, quest.id);
  if (!quest || !row) return failure('STRING_BOUNTY_QUEST_NOT_FOUND');
  if (quest.startTime > 0) return failure('STRING_BOUNTY_QUEST_STARTED');
  const ids = request.characterCardIds;
  if (!Array.isArray(ids) || ids.length !== row.requireNumberOfHero || new Set(ids).size !== ids.length) {
    return failure('STRING_BOUNTY_WRONG_HEROES');
  }
  const out = heroesOut(player);
  const cards = ids.map((genId) => cardOf(player, genId));
  if (cards.some((card) => !card) || ids.some((genId) => out.has(genId))) return failure('STRING_BOUNTY_WRONG_HEROES');
  quest.startTime = now;
  quest.characterCardIds = ids.slice();
  quest.bonusActive = bonusMet(config, row, cards);
  return head({ bountyQuest: quest });
}

// POST /user/claim.bounty.quest {bountyQuestId}.
function claimBountyQuest(config, request, player, now) {
  const locked = featureRefusal(config, player, 'bounty');
  if (locked) return failure(locked);
  const bounty = player.bounty;
  const quest = questOf(player, request.bountyQuestId);
  const row = quest && questRow(config, quest.id);
  if (!quest || !row) return failure('STRING_BOUNTY_QUEST_NOT_FOUND');
  if (!(quest.startTime > 0) || now < quest.startTime + row.durationMinutes * MINUTE_MS) {
    return failure('STRING_BOUNTY_QUEST_NOT_FINISHED');
  }
  const [reward] = parseAmounts(row.reward);
  if (!reward) return failure('STRING_BOUNTY_QUEST_NOT_FOUND');
  const [rewardId, amount] = reward;
  const items = player.inventory.items;
  items[rewardId] = (items[rewardId] || 0) + (quest.bonusActive ? 2 * amount : amount);
  delete bounty.quests[request.bountyQuestId];
  const levels = config.BountyBoardLevel || [];
  const levelRow = levels.find((r) => r.boardLevel === bounty.level);
  bounty.countToNextLevel += 1;
  if (levelRow && bounty.level < levels.length && bounty.countToNextLevel >= levelRow.requireNumberOfDailyQuest) {
    bounty.level += 1;
    bounty.countToNextLevel = 0;
  }
  return head({ bonusActive: quest.bonusActive, rewardId, itemCount: items[rewardId], bounty, questId: quest.id });
}

// The player's hero card `genId`; undefined for anything else (inherited keys included).
function cardOf(player, genId) {
  const cards = player.inventory.characterCards;
  return typeof genId === 'string' && Object.prototype.hasOwnProperty.call(cards, genId) ? cards[genId] : undefined;
}

// The quest of the board under `id`; undefined for anything else.
function questOf(player, id) {
  const quests = player.bounty.quests || {};
  return Number.isInteger(id) && Object.prototype.hasOwnProperty.call(quests, id) ? quests[id] : undefined;
}

function totemSlotOf(player, genId) {
  return ((player.totem || {}).totemSlotList || []).find((slot) => slot.characterCardId === genId);
}

// POST /user/reset.follower {characterCardId}.
function resetFollower(config, request, player) {
  const card = cardOf(player, request.characterCardId);
  if (!card) return failure('STRING_HERO_NOT_FOUND');
  const slot = totemSlotOf(player, card.genId);
  const level = slot ? slot.originalLevel : card.level;
  if (!(level > 1)) return failure('STRING_HERO_LEVEL_ONE');
  const [price] = parseAmounts(((config.GachaConstant || [])[0] || {}).priceReset);
  if (!price) return failure('STRING_INVALID_RESET');
  const items = player.inventory.items;
  if ((items[price[0]] || 0) < price[1]) return failure('STRING_NOT_ENOUGH_ITEM');
  items[price[0]] -= price[1];
  const refund = {};
  (config.LevelUpCost || []).slice(1, level).forEach((row) => {
    for (const [id, amount] of parseAmounts(row.cost)) refund[id] = (refund[id] || 0) + amount;
  });
  const itemsGet = {};
  for (const [id, amount] of Object.entries(refund)) {
    items[id] = (items[id] || 0) + amount;
    itemsGet[id] = items[id];
  }
  if (slot) slot.originalLevel = 1;
  else card.level = 1;
  return head({ itemsGet, itemsLost: { [price[0]]: items[price[0]] }, totemSlotPower: {}, totem: player.totem });
}

// POST /user/retire.follower {characterCardIds, enableAutoRetire}.
function retireFollower(config, request, player) {
  const ids = request.characterCardIds;
  if (!Array.isArray(ids) || ids.length === 0 || new Set(ids).size !== ids.length) return failure('STRING_RETIRE_WRONG_HEROES');
  const out = heroesOut(player);
  for (const genId of ids) {
    const card = cardOf(player, genId);
    const row = card && heroRow(config, card.characterId);
    if (!row || row.rarity !== COMMON) return failure('STRING_RETIRE_WRONG_HEROES');
    if (out.has(genId)) return failure('STRING_RETIRE_HERO_ON_BOUNTY');
  }
  const gone = new Set(ids);
  const items = player.inventory.items;
  const itemsGet = {};
  const reward = parseAmounts(((config.GachaConstant || [])[0] || {}).rewardRetire);
  for (const genId of ids) {
    delete player.inventory.characterCards[genId];
    for (const [id, amount] of reward) {
      items[id] = (items[id] || 0) + amount;
      itemsGet[id] = items[id];
    }
  }
  const keep = (list) => (list || []).map((genId) => (gone.has(genId) ? '' : genId));
  player.formation.formationHeroes = keep(player.formation.formationHeroes);
  for (const tower of Object.values(player.tower.towerInfos || {})) tower.lstHeroId = keep(tower.lstHeroId);
  for (const [boss, team] of Object.entries(player.dungeon.formations || {})) player.dungeon.formations[boss] = keep(team);
  const totem = player.totem || {};
  totem.mainHeroList = (totem.mainHeroList || []).filter((genId) => !gone.has(genId));
  for (const slot of totem.totemSlotList || []) {
    if (gone.has(slot.characterCardId)) Object.assign(slot, { characterCardId: '', originalLevel: 0 });
  }
  player.gacha.autoRetire = request.enableAutoRetire === true;
  return head({
    itemsGet,
    totem,
    totemSlotPower: {},
    formation: player.formation,
    tower: player.tower,
    enableAutoRetire: player.gacha.autoRetire,
    charactersLevelChanged: {},
    dungeonFormations: player.dungeon.formations || {},
  });
}

// POST /user/set.auto.retire {enable}.
function setAutoRetire(config, request, player) {
  if (typeof request.enable !== 'boolean') return failure('STRING_INVALID_AUTO_RETIRE');
  player.gacha.autoRetire = request.enable;
  return head({ enable: player.gacha.autoRetire });
}

// The routes of this module, for the game server's table.
function operations(server) {
  const config = () => server.config;
  return {
    'GET /user/refresh.bounty': (request, player) => refreshBounty(config(), request, player),
    'POST /user/start.bounty.quest': (request, player) => startBountyQuest(config(), request, player, Date.now()),
    'POST /user/claim.bounty.quest': (request, player) => claimBountyQuest(config(), request, player, Date.now()),
    'POST /user/reset.follower': (request, player) => resetFollower(config(), request, player),
    'POST /user/retire.follower': (request, player) => retireFollower(config(), request, player),
    'POST /user/set.auto.retire': (request, player) => setAutoRetire(config(), request, player),
  };
}

module.exports = { operations, newBountyPart, refreshDue, drawQuests, bonusMet };
