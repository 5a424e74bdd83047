// The local game server's consumable items: one request uses an item a number of times, each use
// spending the item's `requireQuantity` pieces. Rules of this server (not of any other):
//   - the item must be a consumable of the item table with a ConsumableItemConfig row, the uses a
//     whole number from 1 to MAX_USES, and the player must hold every piece the uses spend;
//   - a HeroCard use gives one hero drawn as a normal summon draws it; a UniqueHeroCard use one hero
//     of its `rewardDetail` id at the hero's lowest star; an EquipmentChest use one level-1 piece of
//     Common equipment, drawn evenly; hero and equipment uses are refused when the cards would not
//     fit the bag;
//   - an IdleReward use ("<item>-<hours>") gives the idle loot of that many hours of the item, at the
//     stage after the last cleared one, by the idle loot's own rule (VIP factors included); CUR3 is
//     account experience, whose entry in `items` is the experience gained, not a total;
//   - `items` holds the new totals of the items gained, `itemsLost` the new total of the item spent;
//     new heroes are recorded in the library.
'use strict';

const summon = require('./summon');
const { nextAreaStage, addExperience } = require('./progress');

const MAX_USES = 10000;
const CONSUMABLE = 1;
const TYPES = { HeroCard: 0, IdleReward: 1, UniqueHeroCard: 2, EquipmentChest: 3 };
const VIP_FACTORS = { CUR1: 'idleMetalShard', CUR3: 'idleExp', CUR6: 'idlePowerEssence' };

function head(extra) {
  return Object.assign({ errorMessage: '', errorCode: 0, httpCode: 0, noticeObj: null }, extra);
}

function failure(message) {
  return head({ errorMessage: message });
}

// The idle loot of `seconds` of item `id` at the player's stage, or a failure text.
function idleLootOf(config, player, id, seconds) {
  const vip = (config.VipConfig || [])[player.progress.currentLevelVip];
  if (!vip) return { error: `There is no VIP row for level ${player.progress.currentLevelVip}` };
  const stage = nextAreaStage(config, player.lb.currentAreaStage);
  const row = (config.WorldMapConfig || []).find((r) => r.id === stage);
  if (!row) return { error: `There is no world-map row for stage ${stage}` };
  const periods = Math.trunc(seconds / 10);
  let amount = 0;
  for (const entry of (row.idleReward || '').split(/[;\s]/).filter(Boolean)) {
    const [entryId, value] = entry.split('-');
    if (entryId !== id) continue;
    let loot = (parseInt(value, 10) || 0) * periods;
    if (VIP_FACTORS[id]) loot = Math.trunc(Math.fround(Math.fround(loot) * Math.fround(vip[VIP_FACTORS[id]] || 0)));
    amount += loot;
  }
  return { amount };
}

function newEquipmentGenId(player, equipmentId) {
  const cards = player.inventory.equipmentCards;
  let n = Object.keys(cards).length + 1;
  while (cards[`EC_${equipmentId}-${n}`]) n += 1;
  return `EC_${equipmentId}-${n}`;
}

function minStar(config, heroId) {
  const hero = (config.FollowerCharacter || []).find((row) => row.followerId === heroId);
  const limit = hero && (config.StarLimit || [])[hero.rarity];
  return (limit && limit.minStar) || 1;
}

// POST /user/consumableitem
function useConsumableItem(config, request, player, random = Math.random) {
  const itemId = typeof request.itemId === 'string' ? request.itemId : '';
  const uses = request.quantity;
  const item = (config.ItemConfig || []).find((row) => row.itemId === itemId);
  const consumable = (config.ConsumableItemConfig || []).find((row) => row.itemId === itemId);
  if (!item || item.typeItem !== CONSUMABLE || !consumable) return failure(`"${itemId}" is not a consumable item`);
  if (!Number.isInteger(uses) || uses < 1 || uses > MAX_USES) return failure('The number of uses is not valid');
  const require = Math.max(1, consumable.requireQuantity || 0);
  const items = player.inventory.items;
  const spent = require * uses;
  if ((items[itemId] || 0) < spent) return failure(`The player holds fewer than ${spent} of "${itemId}"`);

  const gained = {};
  const characterCards = [];
  const equipmentCards = [];
  const type = consumable.typeConsumableItem;
  const inventory = player.inventory;
  if (type === TYPES.HeroCard || type === TYPES.UniqueHeroCard) {
    if (Object.keys(inventory.characterCards).length + uses > inventory.maxSlotChar) {
      return failure('The heroes would not fit the hero bag');
    }
    for (let i = 0; i < uses; i += 1) {
      let hero;
      if (type === TYPES.HeroCard) {
        hero = summon.drawHero(config, 0, random);
      } else if ((config.FollowerCharacter || []).some((row) => row.followerId === consumable.rewardDetail)) {
        hero = { characterId: consumable.rewardDetail, star: minStar(config, consumable.rewardDetail) };
      }
      if (!hero) return failure(`"${itemId}" names no hero that can be given`);
      const card = { genId: summon.newGenId(player, hero.characterId), characterId: hero.characterId,
        star: hero.star, level: 1 };
      inventory.characterCards[card.genId] = card;
      characterCards.push(card);
    }
  } else if (type === TYPES.EquipmentChest) {
    if (Object.keys(inventory.equipmentCards).length + uses > inventory.maxSlotEquip) {
      return failure('The equipment would not fit the equipment bag');
    }
    const pieces = (config.EquipmentConfig || []).filter((row) => row.rarity === 0);
    if (pieces.length === 0) return failure('There is no Common equipment to give');
    for (let i = 0; i < uses; i += 1) {
      const piece = pieces[Math.min(pieces.length - 1, Math.floor(random() * pieces.length))];
      const card = { genId: newEquipmentGenId(player, piece.equipmentId), equipmentId: piece.equipmentId, level: 1 };
      inventory.equipmentCards[card.genId] = card;
      equipmentCards.push(card);
    }
  } else if (type === TYPES.IdleReward) {
    const [rewardId, hours] = (consumable.rewardDetail || '').split('-');
    const perUse = parseInt(hours, 10);
    if (!rewardId || !(perUse > 0)) return failure(`"${itemId}" names no idle reward`);
    const loot = idleLootOf(config, player, rewardId, perUse * 3600 * uses);
    if (loot.error) return failure(loot.error);
    if (rewardId === 'CUR3') {
      addExperience(config, player.progress, loot.amount);
      gained.CUR3 = loot.amount;
    } else {
      items[rewardId] = (items[rewardId] || 0) + loot.amount;
      gained[rewardId] = items[rewardId];
    }
  } else {
    return failure(`"${itemId}" is of a kind that cannot be used`);
  }
  items[itemId] -= spent;
  for (const card of characterCards) summon.recordInLibrary(config, player, card);
  return head({ items: gained, characterCards, equipmentCards, itemsLost: { [itemId]: items[itemId] } });
}

module.exports = { useConsumableItem, MAX_USES };
