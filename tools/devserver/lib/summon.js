// The local game server's summons: the summon itself, the summon chest's claim and the wish list,
// each checked against the player document and the configuration and answered with the client's
// response fields. Rules of this server (not of any other):
//   - a summon of 1 or 10 heroes of a known type charges the first price alternative of the type's
//     GachaCost row that the player's own counts cover, and is refused when none does or when the
//     heroes would not fit the hero slots;
//   - each hero's stars are drawn by the type's StarWeight column, then the hero from the type's drop
//     table (FriendDropRate for the friend summon, NormalDropRate otherwise) among the rows of that
//     star, or of the highest star below it, by charWeight;
//   - every summon counts towards the chest (gachaTimeCount); under auto-retire a Common hero is
//     retired at once for the retire reward instead of joining the inventory;
//   - a chest is claimed only when full: its reward is credited, the count drops by its requirement,
//     and the next chest follows (the fixed sequence once, then the loop round and round);
//   - a wish list names, per row race, at most WISH_LIST_SLOTS heroes of that race that the wish list
//     offers (not Common, not Immortal or Transcended), "" for an empty slot.
'use strict';

const RACES = ['Human', 'Beast', 'Machine', 'Immortal', 'Transcended'];
const WISH_LIST_RACES = ['Human', 'Beast', 'Machine'];
const WISH_LIST_SLOTS = 3;
const TYPE_COLUMNS = ['normal', 'friend', 'timeLimit'];
const COMMON = 0;

function head(extra) {
  return Object.assign({ errorMessage: '', errorCode: 0, httpCode: 0, noticeObj: null }, extra);
}

function failure(message) {
  return head({ errorMessage: message });
}

function parseAmounts(text) {
  return (text || '').split(';').filter(Boolean).map((entry) => {
    const [id, amount] = entry.split('-');
    return [id, parseInt(amount, 10)];
  }).filter(([id, amount]) => id && Number.isInteger(amount) && amount >= 0);
}

function heroRow(config, heroId) {
  return (config.FollowerCharacter || []).find((row) => row.followerId === heroId);
}

// An entry of `rows` drawn by `weight(row)`; undefined when no row has a positive weight.
function drawWeighted(rows, weight, random) {
  const total = rows.reduce((sum, row) => sum + Math.max(0, weight(row)), 0);
  if (!(total > 0)) return undefined;
  let left = random() * total;
  for (const row of rows) {
    left -= Math.max(0, weight(row));
    if (left < 0) return row;
  }
  return rows[rows.length - 1];
}

function drawHero(config, type, random) {
  const column = TYPE_COLUMNS[type];
  const starRow = drawWeighted(config.StarWeight || [], (row) => row[column], random);
  const table = (type === 1 ? config.FriendDropRate : config.NormalDropRate) || [];
  if (!starRow || table.length === 0) return undefined;
  const star = starRow.star;
  const below = table.filter((row) => row.star <= star);
  if (below.length === 0) return undefined;
  const best = Math.max(...below.map((row) => row.star));
  const drop = drawWeighted(below.filter((row) => row.star === best), (row) => row.charWeight, random);
  return drop ? { characterId: drop.characterId, star } : undefined;
}

function newGenId(player, characterId) {
  const cards = player.inventory.characterCards;
  let n = Object.keys(cards).length + 1;
  while (cards[`HC_${characterId}-${n}`]) n += 1;
  return `HC_${characterId}-${n}`;
}

// Records a summoned hero in the library and its race score, as the client does.
function recordInLibrary(config, player, card) {
  const library = player.library.unlockedCharacters;
  const entry = library[card.characterId] || { claimedReward: false, maxStarReach: 0 };
  library[card.characterId] = entry;
  if (entry.maxStarReach >= card.star) return;
  const points = config.RacePoint || [];
  const pointAt = (star) => ((points[star - 1] || {}).point || 0);
  const gained = pointAt(card.star) - (entry.maxStarReach < 1 ? 0 : pointAt(entry.maxStarReach));
  entry.maxStarReach = card.star;
  const race = RACES[(heroRow(config, card.characterId) || {}).race];
  const score = { Human: 'humanScore', Beast: 'beastScore', Machine: 'machineScore' }[race];
  if (score) player.lb[score] = (player.lb[score] || 0) + gained;
}

function gacha(config, request, player, random = Math.random) {
  const quantity = request.quantity;
  const type = request.gachaTypeId;
  if (quantity !== 1 && quantity !== 10) return failure('STRING_INVALID_SUMMON');
  const costRow = Number.isInteger(type) && type >= 0 && type < TYPE_COLUMNS.length
    ? (config.GachaCost || [])[type] : undefined;
  if (!costRow) return failure('STRING_INVALID_SUMMON');
  const items = player.inventory.items;
  const price = parseAmounts(quantity === 10 ? costRow.item10 : costRow.item1)
    .find(([id, amount]) => (items[id] || 0) >= amount);
  if (!price) return failure('STRING_NOT_ENOUGH_ITEM');
  const owned = Object.keys(player.inventory.characterCards).length;
  if (owned + quantity > player.inventory.maxSlotChar) return failure('POPUP_OUT_OF_SLOT_CHARACTER');

  const drawn = [];
  for (let i = 0; i < quantity; i += 1) {
    const hero = drawHero(config, type, random);
    if (!hero) return failure('STRING_INVALID_SUMMON');
    drawn.push(hero);
  }
  const [priceId, priceAmount] = price;
  items[priceId] -= priceAmount;
  player.gacha.gachaTimeCount = (player.gacha.gachaTimeCount || 0) + quantity;

  const characterCards = [];
  const characterCardRetire = [];
  const itemGet = {};
  const retireReward = parseAmounts(((config.GachaConstant || [])[0] || {}).rewardRetire);
  for (const hero of drawn) {
    const card = { genId: newGenId(player, hero.characterId), characterId: hero.characterId, star: hero.star, level: 1 };
    recordInLibrary(config, player, card);
    const row = heroRow(config, hero.characterId) || {};
    if (player.gacha.autoRetire && row.rarity === COMMON) {
      characterCardRetire.push(card);
      for (const [id, amount] of retireReward) {
        items[id] = (items[id] || 0) + amount;
        itemGet[id] = items[id];
      }
    } else {
      player.inventory.characterCards[card.genId] = card;
      characterCards.push(card);
    }
  }
  return head({
    characterCards,
    items: { [priceId]: items[priceId] },
    gachaTimeCount: player.gacha.gachaTimeCount,
    totem: null,
    itemGet,
    characterCardRetire,
  });
}

// The chest the player fills now, or undefined when the document names none of the tables.
function currentChest(config, gacha) {
  const fixed = config.GachaReward || [];
  const loop = config.GachaRewardLoop || [];
  if (gacha.loopRewardIndex < 0) return fixed[gacha.noneLoopRewardIndex];
  return loop.length ? loop[gacha.loopRewardIndex % loop.length] : undefined;
}

function claimGachaReward(config, request, player) {
  const gacha = player.gacha;
  const chest = currentChest(config, gacha);
  if (!chest) return failure('STRING_NO_SUMMON_CHEST');
  if ((gacha.gachaTimeCount || 0) < chest.require) return failure('STRING_SUMMON_CHEST_NOT_FULL');
  gacha.gachaTimeCount -= chest.require;
  if (gacha.loopRewardIndex < 0) {
    gacha.noneLoopRewardIndex += 1;
    if (gacha.noneLoopRewardIndex >= (config.GachaReward || []).length) gacha.loopRewardIndex = 0;
  } else {
    gacha.loopRewardIndex = (gacha.loopRewardIndex + 1) % Math.max(1, (config.GachaRewardLoop || []).length);
  }
  const items = player.inventory.items;
  const credited = {};
  for (const [id, amount] of parseAmounts(chest.item)) {
    items[id] = (items[id] || 0) + amount;
    credited[id] = items[id];
  }
  return head({
    items: credited,
    loopRewardIndex: gacha.loopRewardIndex,
    noneLoopRewardIndex: gacha.noneLoopRewardIndex,
    gachaTimeCount: gacha.gachaTimeCount,
  });
}

function updateWishList(config, request, player) {
  const lists = request.wishListConfig;
  if (lists === null || typeof lists !== 'object' || Array.isArray(lists)) return failure('STRING_INVALID_WISH_LIST');
  const saved = {};
  for (const [race, heroes] of Object.entries(lists)) {
    if (!WISH_LIST_RACES.includes(race) || !Array.isArray(heroes)) return failure('STRING_INVALID_WISH_LIST');
    if (heroes.length > WISH_LIST_SLOTS) return failure('STRING_INVALID_WISH_LIST');
    for (const id of heroes) {
      if (id === '') continue;
      const row = typeof id === 'string' ? heroRow(config, id) : undefined;
      if (!row || row.rarity === COMMON || RACES[row.race] !== race) return failure('STRING_INVALID_WISH_LIST');
    }
    saved[race] = heroes.slice();
  }
  player.gacha.wishListConfig = saved;
  return head();
}

module.exports = {
  gacha, claimGachaReward, updateWishList, currentChest, drawHero, newGenId, recordInLibrary, WISH_LIST_SLOTS,
};
