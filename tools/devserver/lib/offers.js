// The local game server's battle pass, rewarded ads and triggered offers: the pass pays every level
// the player's points reach (the premium track only with the pass bought), each level once; an ad is
// paid up to the configured number a day (the client sends no proof that an ad was watched, so the
// daily limit is all this server can hold); a triggered offer is sold while it is the player's and
// has not ended, up to its purchase limit.
'use strict';

const { parseReward } = require('./store');

const DAY_MS = 24 * 60 * 60 * 1000;
const SHOP_BATTLE_PASS = 6;
const SHOP_TRIGGER_OFFER = 7;
const NO_MATCHING_ITEM = 4001178;

function credit(player, items, totals) {
  for (const [id, amount] of Object.entries(items)) {
    player.inventory.items[id] = (player.inventory.items[id] || 0) + amount;
    totals[id] = player.inventory.items[id];
  }
}

class Offers {
  constructor({ config, log }) {
    this.config = config;
    this.log = log;
    this.adDays = new Map();  // userId -> the day (days since 1970, UTC) its ad count belongs to
  }

  // Starts a new day's ad count once the day has turned.
  resetDue(player, now) {
    const day = Math.floor(now / DAY_MS);
    if (this.adDays.get(player.userId) !== day) {
      if (this.adDays.has(player.userId)) player.other.rewardedAdWatched = 0;
      this.adDays.set(player.userId, day);
    }
  }

  // GET /user/claim.battle.pass.
  claimBattlePass(player, head, failure) {
    const levels = this.config.BattlePassConfig || [];
    const iap = player.iap;
    let reached = -1;
    levels.forEach((level, index) => {
      if (level.point <= iap.pointBattlePass) reached = index;
    });
    const normalFrom = Math.max(-1, iap.normalBattlePassClaimed) + 1;
    const premiumFrom = Math.max(-1, iap.premiumBattlePassClaimed) + 1;
    const premium = iap.isPremiumBattlePass === true;
    if (normalFrom > reached && (!premium || premiumFrom > reached)) {
      return failure('There is no battle-pass level to claim');
    }
    const reward = {};
    for (let index = normalFrom; index <= reached; index += 1) credit(player, parseReward(levels[index].normalReward), reward);
    if (premium) {
      for (let index = premiumFrom; index <= reached; index += 1) {
        credit(player, parseReward(levels[index].premiumReward), reward);
      }
      iap.premiumBattlePassClaimed = Math.max(iap.premiumBattlePassClaimed, reached);
    }
    iap.normalBattlePassClaimed = Math.max(iap.normalBattlePassClaimed, reached);
    this.log(`BATTLE-PASS ${player.userId} ${iap.normalBattlePassClaimed} ${iap.premiumBattlePassClaimed}`);
    return head({ reward, normalClaimed: iap.normalBattlePassClaimed, premiumClaimed: iap.premiumBattlePassClaimed });
  }

  // GET /user/claim.rewarded.ad.
  claimRewardedAd(player, now, head, failure) {
    this.resetDue(player, now);
    const settings = (this.config.RewardedAdsConfig || [])[0];
    if (!settings) return failure('No rewarded ads are configured');
    if (player.other.rewardedAdWatched >= settings.maxPerDay) {
      return failure(`All ${settings.maxPerDay} rewarded ads of the day have been paid`);
    }
    const itemsRemain = {};
    credit(player, parseReward(settings.reward), itemsRemain);
    player.other.rewardedAdWatched += 1;
    this.log(`AD ${player.userId} ${player.other.rewardedAdWatched}`);
    return head({ itemsRemain });
  }

  // What a purchase of `row` does besides its goods: the premium pass for the pass's row, the
  // player's record of a triggered offer for an offer's row. Returns a refusal {error, code} (the
  // offer is not the player's, or has ended) before anything changes, else null.
  checkPurchase(row, player, now) {
    if (row.shop !== SHOP_TRIGGER_OFFER) return null;
    const offer = player.iap.listTriggerOffer.find((entry) => entry.id === row.id);
    if (!offer) return { error: `The player has no offer ${row.id}`, code: NO_MATCHING_ITEM };
    if (offer.endTime > 0 && !(now < offer.endTime)) return { error: `The offer ${row.id} has ended`, code: NO_MATCHING_ITEM };
    return null;
  }

  applyPurchase(row, player) {
    const iap = player.iap;
    if (row.shop === SHOP_BATTLE_PASS) {
      iap.isPremiumBattlePass = true;
    } else if (row.shop === SHOP_TRIGGER_OFFER) {
      const offer = iap.listTriggerOffer.find((entry) => entry.id === row.id);
      offer.timePurchased += 1;
      if (offer.timePurchased >= row.timesPurchase) {
        iap.listTriggerOffer = iap.listTriggerOffer.filter((entry) => entry.id !== row.id);
      }
    }
  }
}

module.exports = { Offers };
