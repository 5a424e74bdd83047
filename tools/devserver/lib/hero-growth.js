// The local game server's hero growth: star upgrades, the blacksmith's forge and the totem. The
// client says what it wants done; every rule below is checked here against the player document and
// the configuration, and a refused operation leaves the document as it was.
//   - Star upgrade: each group is a card to raise followed by its materials. The card is owned and
//     below its rarity's highest star (StarLimit); its requirement row is the next star's row of
//     SpecialStarUpgradeConfig for Immortal and Transcended heroes (second id letter I or T), of
//     StarUpgradeConfig otherwise; the materials are exactly `quantityRequire` other owned cards at
//     `starRequire`, of the same hero (SameId) or of the same race letter (SameRace). No card serves
//     twice in one request, and no card in a totem slot or on the totem's main list is a material.
//     Materials leave the inventory and every saved formation they stood in.
//   - Forge: three different owned equipment cards of one equipment id whose next grade (the id's
//     prefix and grade + 1) is in EquipmentConfig. The new card keeps the highest level of the
//     three, capped by its rarity's maximum level; the level-ups paid for the other two are refunded
//     (EquipmentLvlUpCostConfig); a material the main character wore is replaced by the new card.
//   - Totem: a hero enters a free slot whose cooldown is over, when it is owned, not on the main
//     list and in no slot; it takes the level of the main list's last hero (capped by its own
//     maximum level) and gives it back when it leaves, after which the slot cools down for its
//     TotemSlotCost row's seconds. The next slot costs its row's totem points (CUR5) when the
//     player has them, else its premium price (CUR2); with neither it stays locked.
'use strict';

const { recordInLibrary } = require('./summon');

const MAIN = 'main00';
const RARITY_ROW = { C: 0, E: 1, L: 2 };

function head(extra) {
  return Object.assign({ errorMessage: '', errorCode: 0, httpCode: 0, noticeObj: null }, extra);
}

function failure(message) {
  return head({ errorMessage: message });
}

const own = (object, key) => typeof key === 'string' && Object.prototype.hasOwnProperty.call(object || {}, key);

function raceLetter(heroId) {
  const letter = heroId.charAt(1);
  return 'HBMIT'.includes(letter) && letter !== '' ? letter : 'H';
}

function maxStar(config, heroId) {
  const row = (config.StarLimit || [])[RARITY_ROW[heroId.charAt(0)] ?? 0];
  return row ? row.maxStar : 1;
}

function maxLevelOfHero(config, heroId) {
  const limits = config.LevelLimit || [];
  const row = limits[maxStar(config, heroId) - 1];
  return row ? row.maxLevel : 1;
}

function requirementRow(config, card) {
  const letter = raceLetter(card.characterId);
  const table = letter === 'I' || letter === 'T' ? config.SpecialStarUpgradeConfig : config.StarUpgradeConfig;
  return (table || []).find((row) => row.star === card.star + 1);
}

function totemHolds(player, genId) {
  const totem = player.totem || {};
  return (totem.mainHeroList || []).includes(genId) ||
    (totem.totemSlotList || []).some((slot) => slot.characterCardId === genId);
}

// Takes `genIds` out of every saved formation; returns which kinds changed.
function dropFromFormations(player, genIds) {
  const gone = (place) => genIds.has(place);
  const clear = (places) => {
    if (!Array.isArray(places) || !places.some(gone)) return false;
    places.forEach((place, i) => { if (gone(place)) places[i] = ''; });
    return true;
  };
  const changed = { formation: clear(player.formation.formationHeroes), dungeon: false, tower: false };
  for (const places of Object.values(player.dungeon.formations || {})) changed.dungeon = clear(places) || changed.dungeon;
  for (const info of Object.values(player.tower.towerInfos || {})) changed.tower = clear(info.lstHeroId) || changed.tower;
  return changed;
}

function starUpgrade(config, request, player) {
  const groups = request.listUpgradeIds;
  if (!Array.isArray(groups) || groups.length === 0) return failure('There is nothing to upgrade');
  const cards = player.inventory.characterCards;
  if (groups.some((group) => !Array.isArray(group) || group.length < 2)) {
    return failure('An upgrade names a card and its materials');
  }
  const named = groups.flat();
  if (named.some((id) => !own(cards, id))) return failure('The player does not own every card named');
  if (new Set(named).size !== named.length) return failure('A card serves twice in one upgrade');
  const materials = new Set();
  for (const group of groups) {
    const main = cards[group[0]];
    if (main.star >= maxStar(config, main.characterId)) return failure(`The hero card "${main.genId}" has its highest star`);
    const row = requirementRow(config, main);
    if (!row) return failure(`There is no requirement for star ${main.star + 1}`);
    const rest = group.slice(1).map((id) => cards[id]);
    if (rest.length !== row.quantityRequire) return failure(`Star ${row.star} takes ${row.quantityRequire} materials`);
    for (const material of rest) {
      if (material.star !== row.starRequire) return failure(`A material of star ${row.star} has star ${row.starRequire}`);
      const fits = row.typeRequire === 0
        ? material.characterId === main.characterId
        : raceLetter(material.characterId) === raceLetter(main.characterId);
      if (!fits) return failure(`The hero card "${material.genId}" is not a material of "${main.genId}"`);
      if (totemHolds(player, material.genId)) return failure(`The hero card "${material.genId}" is in the totem`);
      materials.add(material.genId);
    }
  }
  for (const id of materials) delete cards[id];
  const resultCharacterCards = groups.map((group) => {
    const main = cards[group[0]];
    main.star += 1;
    recordInLibrary(config, player, main);
    return { ...main };
  });
  const changed = dropFromFormations(player, materials);
  return head({
    resultCharacterCards,
    totem: player.totem,
    totemSlotPower: {},
    formation: changed.formation ? player.formation : null,
    tower: changed.tower ? player.tower : null,
    itemsRemain: {},
    itemsAdded: {},
    dungeonFormations: changed.dungeon ? player.dungeon.formations : {},
  });
}

function nextGradeId(equipmentId) {
  const grade = Number.parseInt(equipmentId.slice(3, 5), 10);
  if (!Number.isInteger(grade)) return '';
  return `${equipmentId.slice(0, 3)}${String(grade + 1).padStart(2, '0')}`;
}

function newEquipmentGenId(player, equipmentId) {
  const cards = player.inventory.equipmentCards;
  let n = Object.keys(cards).length + 1;
  while (cards[`EC_${equipmentId}-${n}`]) n += 1;
  return `EC_${equipmentId}-${n}`;
}

function blackSmith(config, request, player) {
  const ids = request.materialsEquipmentCardIds;
  const cards = player.inventory.equipmentCards;
  if (!Array.isArray(ids) || ids.length !== 3 || new Set(ids).size !== 3) return failure('A forge takes three different cards');
  if (ids.some((id) => !own(cards, id))) return failure('The player does not own every card named');
  const materials = ids.map((id) => cards[id]);
  const equipmentId = materials[0].equipmentId;
  if (materials.some((card) => card.equipmentId !== equipmentId)) return failure('A forge takes three cards of one kind');
  const rows = config.EquipmentConfig || [];
  const next = rows.find((row) => row.equipmentId === nextGradeId(equipmentId));
  if (!next) return failure(`"${equipmentId}" has no next grade`);
  const maxRow = (config.EquipmentMaxLvlConfig || []).find((row) => row.rarity === next.rarity);
  const kept = materials.reduce((best, card) => (card.level > best.level ? card : best));
  const level = Math.min(Math.max(kept.level, 1), maxRow ? maxRow.maxLevel : Math.max(kept.level, 1));
  const refunds = {};
  for (const card of materials) {
    if (card === kept) continue;
    for (const row of config.EquipmentLvlUpCostConfig || []) {
      if (row.level < 1 || row.level >= card.level) continue;
      const [item, amount] = String(row.cost || '').split('-');
      const count = Number.parseInt(amount, 10);
      if (item && Number.isInteger(count) && count > 0) refunds[item] = (refunds[item] || 0) + count;
    }
  }
  for (const id of ids) delete cards[id];
  const result = { genId: newEquipmentGenId(player, next.equipmentId), equipmentId: next.equipmentId, level };
  cards[result.genId] = result;
  let isChangeMainEquipment = false;
  const main = player.mainCharacter;
  for (const slot of ['weaponInventoryId', 'armorInventoryId', 'headGearInventoryId', 'trinketInventoryId']) {
    if (ids.includes(main[slot])) {
      main[slot] = result.genId;
      isChangeMainEquipment = true;
    }
  }
  const items = player.inventory.items;
  const refundItems = {};
  for (const [item, amount] of Object.entries(refunds)) {
    items[item] = (items[item] || 0) + amount;
    refundItems[item] = items[item];
  }
  return head({ resultEquipmentCard: result, isChangeMainEquipment, refundItems });
}

function totemSlots(player) {
  if (!player.totem) player.totem = { mainHeroList: [], totemSlotList: [] };
  if (!Array.isArray(player.totem.totemSlotList)) player.totem.totemSlotList = [];
  return player.totem.totemSlotList;
}

function addToTotem(config, request, player, now) {
  const slots = totemSlots(player);
  const index = request.slotIndex;
  if (!Number.isInteger(index) || index < 0 || index >= slots.length) return failure('There is no such totem slot');
  const slot = slots[index];
  if (slot.characterCardId) return failure('The totem slot holds a hero');
  if ((slot.cooldown || 0) > now) return failure('The totem slot is cooling down');
  const cards = player.inventory.characterCards;
  const id = request.characterCardId;
  if (!own(cards, id)) return failure('The player owns no such hero card');
  if (totemHolds(player, id)) return failure('The hero is in the totem already');
  const card = cards[id];
  const mainList = player.totem.mainHeroList || [];
  const last = cards[mainList[mainList.length - 1]];
  const level = last ? Math.min(last.level, maxLevelOfHero(config, card.characterId)) : card.level;
  slot.characterCardId = id;
  slot.originalLevel = card.level;
  slot.cooldown = 0;
  card.level = level;
  return head({ totemSlot: { ...slot }, newLevel: level });
}

function removeFromTotem(config, request, player, now) {
  const slots = totemSlots(player);
  const index = request.slotIndex;
  if (!Number.isInteger(index) || index < 0 || index >= slots.length) return failure('There is no such totem slot');
  const slot = slots[index];
  if (!slot.characterCardId) return failure('The totem slot is free');
  const id = slot.characterCardId;
  const originalLevel = slot.originalLevel;
  const card = player.inventory.characterCards[id];
  if (card) card.level = originalLevel;
  const row = (config.TotemSlotCost || [])[index];
  slot.characterCardId = '';
  slot.originalLevel = 0;
  slot.cooldown = now + (row ? row.cooldown : 0) * 1000;
  return head({ cooldown: slot.cooldown, originalLevel, characterCardId: id, dictCombatPowerFollower: {} });
}

function unlockTotemSlot(config, request, player) {
  const slots = totemSlots(player);
  const row = (config.TotemSlotCost || [])[slots.length];
  if (!row) return failure('Every totem slot is unlocked');
  const items = player.inventory.items;
  const held = (item) => items[item] || 0;
  let itemUsed = '';
  let cost = 0;
  if (held('CUR5') >= row.totemPointRequire) {
    itemUsed = 'CUR5';
    cost = row.totemPointRequire;
  } else if (held('CUR2') >= row.hardCurrencyRequire) {
    itemUsed = 'CUR2';
    cost = row.hardCurrencyRequire;
  } else {
    return head({ itemUsed: '', itemRemain: 0, isUnlocked: false });
  }
  items[itemUsed] = held(itemUsed) - cost;
  slots.push({ originalLevel: 0, characterCardId: '', cooldown: 0 });
  return head({ itemUsed, itemRemain: items[itemUsed], isUnlocked: true });
}

function operations(server) {
  return {
    'POST /user/star.upgrade': (request, player) => starUpgrade(server.config, request, player),
    'POST /user/black.smith': (request, player) => blackSmith(server.config, request, player),
    'POST /user/add.to.totem': (request, player) => addToTotem(server.config, request, player, Date.now()),
    'POST /user/remove.from.totem': (request, player) => removeFromTotem(server.config, request, player, Date.now()),
    'POST /user/unlock.totem.slot': (request, player) => unlockTotemSlot(server.config, request, player),
  };
}

module.exports = {
  operations, starUpgrade, blackSmith, addToTotem, removeFromTotem, unlockTotemSlot, nextGradeId, maxLevelOfHero,
};
