// The local game server's hero and equipment operations: hero level-ups paid per level, the hero
// library's one-time reward, equipment level-ups and the worn piece in one edit, the main
// character's headgear display, and bag slots bought. Every price comes from the configuration and
// every rule is checked here; a refused operation leaves the player document as it was.
'use strict';

const { maxLevelOfHero } = require('./hero-growth');

const MAIN = 'main00';

function head(extra) {
  return Object.assign({ errorMessage: '', errorCode: 0, httpCode: 0, noticeObj: null }, extra);
}

function failure(message) {
  return head({ errorMessage: message });
}

const own = (object, key) => object !== null && typeof object === 'object' && Object.prototype.hasOwnProperty.call(object, key);
const isCount = (value) => Number.isInteger(value) && value > 0;

// "ID-amount;ID-amount" as [id, amount] pairs; null when a piece is not of that form.
function parseCost(text) {
  if (typeof text !== 'string' || text === '') return null;
  const pairs = [];
  for (const piece of text.split(';')) {
    const [id, amount, extra] = piece.split('-');
    if (!id || extra !== undefined || !/^\d+$/.test(amount || '')) return null;
    pairs.push([id, parseInt(amount, 10)]);
  }
  return pairs;
}

// The highest level of a hero of `star` stars: the LevelLimit row star - 1, 1 outside the table.
function levelLimitByStar(config, star) {
  const rows = config.LevelLimit || [];
  if (!Number.isInteger(star) || star <= 0 || star > rows.length) return 1;
  return rows[star - 1].maxLevel;
}

// The totem's level is the level of its main list's last hero: when that hero rises, every hero in
// a totem slot takes the new level, up to the highest level of its own rarity's highest star (as
// when it entered the slot). The heroes raised, each with a combat power of 0: this server computes
// none.
function raiseTotemSlots(config, player, genId) {
  const totem = player.totem || {};
  const mainList = totem.mainHeroList || [];
  const raised = {};
  if (mainList.length === 0 || mainList[mainList.length - 1] !== genId) return raised;
  const cards = player.inventory.characterCards;
  const level = cards[genId].level;
  for (const slot of totem.totemSlotList || []) {
    const id = slot.characterCardId;
    if (!id || !own(cards, id)) continue;
    cards[id].level = Math.min(level, maxLevelOfHero(config, cards[id].characterId));
    raised[id] = 0;
  }
  return raised;
}

function inTotem(player, genId) {
  return ((player.totem && player.totem.totemSlotList) || []).some((slot) => slot.characterCardId === genId);
}

// Takes `cost` from a copy of the items; the reason it cannot be paid, or ''.
function pay(items, cost) {
  for (const [id, amount] of cost) {
    const held = items[id] || 0;
    if (held < amount) return `Not enough "${id}": ${held} held, ${amount} needed`;
    items[id] = held - amount;
  }
  return '';
}

function totalsOf(items, ids) {
  const out = {};
  for (const id of ids) out[id] = items[id] || 0;
  return out;
}

// POST /user/level.up {characterCardId, levelAmount}: the main character ("main00") or an owned hero
// card rises by levelAmount levels, each paid with the LevelUpCost row of the level reached. A hero
// stops at its star's cap and at the main character's level; no level beyond the cost table; none
// while the card stands in a totem slot. The totem's level hero raises the slot heroes with it.
function levelUp(config, request, player) {
  const genId = request.characterCardId;
  const amount = request.levelAmount;
  if (typeof genId !== 'string' || genId === '') return failure('No hero card named');
  if (!isCount(amount)) return failure('The number of levels must be a whole number above 0');
  const isMain = genId === MAIN;
  const cards = player.inventory.characterCards || {};
  if (!isMain && !own(cards, genId)) return failure(`The player owns no hero card "${genId}"`);
  if (!isMain && inTotem(player, genId)) return failure(`The hero card "${genId}" stands in a totem slot`);
  const card = isMain ? null : cards[genId];
  const star = isMain ? 10 : card.star;
  let level = isMain ? player.mainCharacter.level : card.level;
  const costRows = config.LevelUpCost || [];
  const cap = levelLimitByStar(config, star);
  const items = Object.assign({}, player.inventory.items);
  const spent = new Set();
  for (let i = 0; i < amount; i += 1) {
    if (level >= cap || level >= costRows.length) return failure('STRING_MAX_LV');
    if (!isMain && level >= player.mainCharacter.level) return failure('STRING_CANNOT_PASS_MAIN_CHAR_LV');
    const row = costRows.find((r) => r.level === level + 1);
    const cost = row && parseCost(row.cost);
    if (!cost) return failure(`There is no level-up cost for level ${level + 1}`);
    const short = pay(items, cost);
    if (short) return failure(short);
    cost.forEach(([id]) => spent.add(id));
    level += 1;
  }
  player.inventory.items = items;
  if (isMain) player.mainCharacter.level = level;
  else card.level = level;
  return head({
    characterCardId: genId,
    newLevel: level,
    itemsRemain: totalsOf(items, spent),
    totem: player.totem,
    totemSlotPower: isMain ? {} : raiseTotemSlots(config, player, genId),
  });
}

// POST /user/library.claim.reward {characterId}: a hero of the player's library pays the
// FeatureConstant libraryReward once.
function libraryClaimReward(config, request, player) {
  const id = request.characterId;
  const library = (player.library && player.library.unlockedCharacters) || {};
  if (typeof id !== 'string' || !own(library, id)) return failure(`The hero "${id}" is not in the library`);
  if (library[id].claimedReward) return failure(`The library reward of "${id}" was already claimed`);
  const reward = parseCost(((config.FeatureConstant || [])[0] || {}).libraryReward);
  if (!reward) return failure('There is no library reward');
  const items = player.inventory.items;
  const itemsReward = {};
  for (const [item, amount] of reward) {
    items[item] = (items[item] || 0) + amount;
    itemsReward[item] = (itemsReward[item] || 0) + amount;
  }
  library[id].claimedReward = true;
  return head({ itemsReward, itemsRemain: totalsOf(items, Object.keys(itemsReward)) });
}

const SLOT_OF_TYPE = ['weaponInventoryId', 'armorInventoryId', 'headGearInventoryId', 'trinketInventoryId'];

// POST /user/edit.equipment {changeId, type, lvlUpDetail}: the owned card changeId is worn in the
// slot of its type (which `type` must name), and each card of lvlUpDetail rises by its count, each
// level paid with the EquipmentLvlUpCostConfig row of the level it had, up to its rarity's maxLevel.
function editEquipment(config, request, player) {
  const cards = player.inventory.equipmentCards || {};
  const rows = config.EquipmentConfig || [];
  const rowOf = (card) => rows.find((r) => r.equipmentId === card.equipmentId);
  const changeId = request.changeId;
  if (typeof changeId !== 'string' || !own(cards, changeId)) return failure(`The player owns no equipment card "${changeId}"`);
  const worn = rowOf(cards[changeId]);
  if (!worn) return failure(`The equipment "${cards[changeId].equipmentId}" is not in the configuration`);
  if (worn.typeEquip !== request.type) return failure(`The equipment card "${changeId}" is not of type ${request.type}`);
  const detail = request.lvlUpDetail === null || request.lvlUpDetail === undefined ? {} : request.lvlUpDetail;
  if (typeof detail !== 'object' || Array.isArray(detail)) return failure('The level-ups are not a list of cards');
  const costRows = config.EquipmentLvlUpCostConfig || [];
  const maxRows = config.EquipmentMaxLvlConfig || [];
  const items = Object.assign({}, player.inventory.items);
  const levels = {};
  const spent = new Set();
  for (const [genId, count] of Object.entries(detail)) {
    if (!own(cards, genId)) return failure(`The player owns no equipment card "${genId}"`);
    if (!isCount(count)) return failure(`The level-ups of "${genId}" must be a whole number above 0`);
    const row = rowOf(cards[genId]);
    const max = row && maxRows.find((r) => r.rarity === row.rarity);
    if (!max) return failure(`There is no highest level for "${genId}"`);
    let level = cards[genId].level;
    for (let i = 0; i < count; i += 1) {
      if (level >= max.maxLevel) return failure('STRING_MAX_LV');
      const costRow = costRows.find((r) => r.level === level);
      const cost = costRow && parseCost(costRow.cost);
      if (!cost) return failure(`There is no equipment level-up cost for level ${level}`);
      const short = pay(items, cost);
      if (short) return failure(short);
      cost.forEach(([id]) => spent.add(id));
      level += 1;
    }
    levels[genId] = level;
  }
  player.inventory.items = items;
  for (const [genId, level] of Object.entries(levels)) cards[genId].level = level;
  player.mainCharacter[SLOT_OF_TYPE[worn.typeEquip]] = changeId;
  return head({ equipmentLv: levels, itemRemains: totalsOf(items, spent) });
}

// POST /user/change.show.headgear {isShow}.
function changeShowHeadgear(request, player) {
  if (typeof request.isShow !== 'boolean') return failure('isShow must be true or false');
  player.mainCharacter.isShowHeadGear = request.isShow;
  return head();
}

// POST /user/expand.slot.inventory {slotExpand, inventoryType}: whole steps of the bag's price text
// (GameplayConfig costLimitChar or costLimitEquip: currency, price per step, slots per step); the
// hero bag up to buyLimitCharInventory steps in all, the equipment bag up to maxLimitEquip slots.
function expandSlotInventory(config, request, player) {
  const gameplay = (config.GameplayConfig || [])[0] || {};
  const type = request.inventoryType;
  if (type !== 'Character' && type !== 'Equipment') return failure(`There is no bag "${type}"`);
  const price = String((type === 'Character' ? gameplay.costLimitChar : gameplay.costLimitEquip) || '').split('-');
  const [currency, perStep, eachSlot] = [price[0], parseInt(price[1], 10), parseInt(price[2], 10)];
  if (price.length !== 3 || !currency || !(perStep >= 0) || !(eachSlot > 0)) return failure('The bag has no price');
  const slots = request.slotExpand;
  if (!isCount(slots) || slots % eachSlot !== 0) return failure(`Slots are bought ${eachSlot} at a time`);
  const steps = slots / eachSlot;
  const inventory = player.inventory;
  if (type === 'Character' && inventory.timeBuySlotChar + steps > gameplay.buyLimitCharInventory) {
    return failure('The hero bag cannot grow further');
  }
  if (type === 'Equipment' && inventory.maxSlotEquip + slots > gameplay.maxLimitEquip) {
    return failure('The equipment bag cannot grow further');
  }
  const items = Object.assign({}, inventory.items);
  const short = pay(items, [[currency, perStep * steps]]);
  if (short) return failure(short);
  inventory.items = items;
  if (type === 'Character') {
    inventory.maxSlotChar += slots;
    inventory.timeBuySlotChar += steps;
  } else {
    inventory.maxSlotEquip += slots;
  }
  return head({
    lostItem: totalsOf(items, [currency]),
    maxSlot: type === 'Character' ? inventory.maxSlotChar : inventory.maxSlotEquip,
    timeBuySlotChar: inventory.timeBuySlotChar,
  });
}

function operations(server) {
  return {
    'POST /user/level.up': (request, player) => levelUp(server.config, request, player),
    'POST /user/library.claim.reward': (request, player) => libraryClaimReward(server.config, request, player),
    'POST /user/edit.equipment': (request, player) => editEquipment(server.config, request, player),
    'POST /user/change.show.headgear': (request, player) => changeShowHeadgear(request, player),
    'POST /user/expand.slot.inventory': (request, player) => expandSlotInventory(server.config, request, player),
  };
}

module.exports = { operations, levelUp, libraryClaimReward, editEquipment, changeShowHeadgear, expandSlotInventory };
