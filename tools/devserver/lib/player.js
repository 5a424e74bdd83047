// The player documents of the local game server: a new player made from the sample configuration's
// defaults (data/config/config.json, GameplayConfig), kept in memory for the server's life.
'use strict';

const { newQuestPart } = require('./quests-tutorial');
const { newBountyPart } = require('./bounty');

const DAY_MS = 24 * 60 * 60 * 1000;

// The pieces of the three starting classes the main-character creation offers (warrior, ranger and
// mage: weapon, armour, head gear each), which every new player owns.
const STARTING_CLASS_PIECES = ['W0101', 'A0201', 'H0101', 'W0201', 'A0301', 'H0201', 'W0501', 'A0101', 'H0301'];

function nextMidnight(now) {
  return (Math.floor(now / DAY_MS) + 1) * DAY_MS;
}

// The reward and cost string "ID-amount;ID-amount" as pairs.
function parseAmounts(text) {
  return (text || '').split(';').filter(Boolean).map((entry) => {
    const [id, amount] = entry.split('-');
    return [id, parseInt(amount, 10) || 0];
  });
}

// A new player of `userId` on server `serverId`: every item of the item table at 0 and the default
// items, the default hero in the formation beside the main character, a card of each starting class
// piece of the equipment table; a quest entry per configured quest and chain; the intro saved at
// `introPart`.
function newPlayer(config, userId, serverId, now, introPart) {
  const gameplay = (config.GameplayConfig || [])[0] || {};
  const items = {};
  for (const row of config.ItemConfig || []) items[row.itemId] = 0;
  for (const [id, amount] of parseAmounts(gameplay.defaultItem)) items[id] = (items[id] || 0) + amount;

  const characterCards = {};
  const formationHeroes = ['', '', 'main00', '', ''];
  if (gameplay.defaultFollower) {
    const genId = `HC_${gameplay.defaultFollower}-1`;
    characterCards[genId] = { genId, characterId: gameplay.defaultFollower, star: 1, level: 1 };
    formationHeroes[1] = genId;
  }
  // The main character always wears a weapon, an armour and a headgear: the default weapon and the
  // first armour and headgear of the equipment table.
  const equipmentCards = {};
  const wear = (equipmentId) => {
    if (!equipmentId) return '';
    const genId = `EC_${equipmentId}-1`;
    equipmentCards[genId] = { genId, equipmentId, level: 1 };
    return genId;
  };
  const firstOfType = (type) => ((config.EquipmentConfig || []).find((row) => row.typeEquip === type) || {}).equipmentId;
  const weaponInventoryId = wear(gameplay.defaultEquipment || firstOfType(0));
  const armorInventoryId = wear(firstOfType(1));
  const headGearInventoryId = wear(firstOfType(2));
  const known = new Set((config.EquipmentConfig || []).map((row) => row.equipmentId));
  for (const equipmentId of STARTING_CLASS_PIECES) if (known.has(equipmentId)) wear(equipmentId);
  // The first looks the creation screen offers, so that a player who never went through it is dressed.
  const firstColor = (type) => ((config.CustomizeColor || []).find((row) => row.type === type) || {}).id || '';
  const skin = firstColor(0);
  const tattooColor = ((config.TattooColor || []).find((row) => row.skinColorId === skin) || {}).tattooColorId || '';
  const midnight = nextMidnight(now);
  return {
    totem: { mainHeroList: [], totemSlotList: [] },
    quest: newQuestPart(config, now),
    formation: { formationHeroes },
    progress: {
      currentLevel: 1,
      currentExp: 0,
      // The idle loot gathers from the player's creation.
      currentIdleReward: { startIdleTime: now, remainReward: {}, totalIdleTime: now },
      currentFastReward: { getRewardCount: 0, dayResetReward: midnight },
      currentLevelVip: 0,
    },
    gacha: { gachaTimeCount: 0, noneLoopRewardIndex: 0, loopRewardIndex: -1, wishListConfig: {}, autoRetire: false },
    inventory: {
      items,
      characterCards,
      equipmentCards,
      maxSlotChar: gameplay.defaultLimitChar || 50,
      maxSlotEquip: gameplay.defaultLimitEquip || 100,
      timeBuySlotChar: 0,
    },
    mainCharacter: {
      level: 1, faceId: '1', hairId: '1', eyeColorId: firstColor(1), hairColorId: firstColor(2), skinColorId: skin,
      tattooId: '1', tattooColorId: tattooColor, weaponInventoryId, armorInventoryId, headGearInventoryId, trinketInventoryId: '',
      isShowHeadGear: true, nickName: '', avatarId: '', renameTime: 0, sexIndex: 0,
    },
    combatPower: 0,
    tower: { towerInfos: {}, resetTime: midnight + 6 * DAY_MS },
    bounty: newBountyPart(config, midnight),
    dungeon: { timeNextReset: midnight, currentTicket: 0, damageRecords: {}, formations: {} },
    store: { listShops: [] },
    library: { unlockedCharacters: {} },
    wohData: { currentReward: {} },
    createdAt: now,
    eventData: { sevenDaysLogin: { dayClaimed: 0, totalLoginDay: 1 } },
    tutorial: { features: { intro: Number.isInteger(introPart) ? introPart : 0 } },
    userId,
    linkAcctInfo: {},
    token: '',
    serverId,
    other: { battleId: '', createdAt: now, rewardedAdWatched: 0, currentVersion: 0 },
    iap: {
      listBundleShinyOre: [], listBundleDailyDeal: [], listBundleWeeklyDeal: [], listBundleMonthlyDeal: [],
      timeResetDaily: midnight, timeResetWeekly: midnight + 6 * DAY_MS, timeResetMonthly: midnight + 29 * DAY_MS,
      timeResetBattlePass: midnight + 29 * DAY_MS, isPremiumBattlePass: false, pointBattlePass: 0,
      normalBattlePassClaimed: -1, premiumBattlePassClaimed: -1, listTriggerOffer: [],
    },
    lb: { beastScore: 0, currentAreaStage: 0, humanScore: 0, machineScore: 0 },
    currRegion: 'local',
    playFabMasterId: '',
  };
}

module.exports = { newPlayer, nextMidnight };
