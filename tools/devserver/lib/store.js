// The local game server's purchases: in-app purchases credited only for a receipt that the store
// signed (with the store key of this run) for the product of the row asked for, each transaction
// once; the free deals without a receipt within their purchase limit, which the deal's period
// (a day, a week, thirty days) renews; and the four item stores, whose slots are bought once per
// reset, and their paid resets, priced by the server's own counts. A purchase sent to the mail (one
// the client does not show, such as an unfinished purchase of an earlier run delivered at start-up)
// is credited by a mail in the player's mailbox, when it is claimed.
'use strict';

const crypto = require('crypto');
const mailbox = require('./mailbox');

const DAY_MS = 24 * 60 * 60 * 1000;
const STORE_TABLES = ['BlackMarketConfig', 'DungeonStoreConfig', 'HeroStoreConfig', 'GuildStoreConfig'];
const SHOP = { ShinyOre: 0, DailyDeal: 1, WeeklyDeal: 2, MonthlyDeal: 3, Subscription: 5 };
const DEAL_LISTS = { 0: 'listBundleShinyOre', 1: 'listBundleDailyDeal', 2: 'listBundleWeeklyDeal', 3: 'listBundleMonthlyDeal' };
// Each deal period: its purchase list, its reset time in the player's record and its length.
const DEAL_PERIODS = [
  ['listBundleDailyDeal', 'timeResetDaily', DAY_MS],
  ['listBundleWeeklyDeal', 'timeResetWeekly', 7 * DAY_MS],
  ['listBundleMonthlyDeal', 'timeResetMonthly', 30 * DAY_MS],
];

// The receipt errors the client knows.
const INVALID_RECEIPT = 4001021;
const RECEIPT_USED = 4001022;
const NO_MATCHING_ITEM = 4001178;
const SUBSCRIPTION_PRODUCT = 4001338;

function nextMidnight(now) {
  return (Math.floor(now / DAY_MS) + 1) * DAY_MS;
}

// "ID-amount" as [id, amount]; null for anything else.
function parseAmount(text) {
  const match = /^([^-;\s]+)-(\d+)$/.exec(typeof text === 'string' ? text.trim() : '');
  return match ? [match[1], parseInt(match[2], 10)] : null;
}

// The reward string "ID-amount;ID-amount" as a map id -> amount (repeated ids summed).
function parseReward(text) {
  const out = {};
  for (const entry of (typeof text === 'string' ? text : '').split(/[;\s]+/).filter(Boolean)) {
    const amount = parseAmount(entry);
    if (amount) out[amount[0]] = (out[amount[0]] || 0) + amount[1];
  }
  return out;
}

class Store {
  // `config`: the configuration document; `storeKey`: the store's public key (a KeyObject) that
  // signs receipts this run; `log(line)`; `offers`: the battle pass and triggered offers (their part
  // of a purchase).
  constructor({ config, storeKey, log, offers }) {
    this.config = config;
    this.offers = offers;
    this.storeKey = storeKey;
    this.log = log;
    this.usedTransactions = new Set();
  }

  // One shop per store table, in shop order, each resetting at the next midnight.
  newShops(now) {
    return STORE_TABLES.map(() => ({ resetTime: nextMidnight(now), purchasedData: {}, resetIndex: 0 }));
  }

  // Gives the player their four shops, and resets those, and the deal periods, whose reset time has
  // come.
  resetDue(player, now) {
    this.resetDeals(player.iap, now);
    if (!player.store || !Array.isArray(player.store.listShops)) player.store = { listShops: [] };
    const shops = player.store.listShops;
    while (shops.length < STORE_TABLES.length) shops.push(this.newShops(now)[0]);
    for (const shop of shops) {
      if (!(now < shop.resetTime)) {
        shop.purchasedData = {};
        shop.resetIndex = 0;
        shop.resetTime = nextMidnight(now);
      }
    }
  }

  // Empties the purchase list of each deal period that has ended and moves its reset time on by
  // whole periods past `now`.
  resetDeals(iap, now) {
    for (const [list, field, length] of DEAL_PERIODS) {
      const resetTime = iap[field];
      if (!Number.isFinite(resetTime) || now < resetTime) continue;
      iap[list] = [];
      iap[field] = resetTime + (Math.floor((now - resetTime) / length) + 1) * length;
    }
  }

  // POST /user/purchase.consumable.iap {receipt, configId, isSendToMail}.
  purchaseConsumableIap(request, player, head, failure) {
    const rows = this.config.IAPConfig || [];
    const row = rows.find((r) => r.id === request.configId);
    if (!row) return failure(`There is no IAP row "${request.configId}"`, NO_MATCHING_ITEM);
    if (row.shop === SHOP.Subscription) return failure(`${row.id} is a subscription`, SUBSCRIPTION_PRODUCT);
    const receipt = typeof request.receipt === 'string' ? request.receipt : '';
    const iap = player.iap;
    const list = DEAL_LISTS[row.shop];
    let transactionId = null;
    if (receipt === '') {
      if (row.bundleId || row.price !== 'Free') return failure(`${row.id} is sold through the store`, INVALID_RECEIPT);
      const taken = list ? iap[list].filter((id) => id === row.id).length : 0;
      if (taken >= row.timesPurchase) return failure(`The free deal ${row.id} has been taken`);
    } else {
      const verdict = this.checkReceipt(receipt, row);
      if (verdict.error) return failure(verdict.error, verdict.code);
      transactionId = verdict.transactionId;
    }

    const refusal = this.offers ? this.offers.checkPurchase(row, player, Date.now()) : null;
    if (refusal) return failure(refusal.error, refusal.code);
    const items = parseReward(row.item);
    if (row.shop === SHOP.ShinyOre && !iap.listBundleShinyOre.includes(row.id)) {
      for (const [id, amount] of Object.entries(parseReward(row.bonusReward))) items[id] = (items[id] || 0) + amount;
    }
    if (transactionId) this.usedTransactions.add(transactionId);
    if (list && (row.shop !== SHOP.ShinyOre || !iap[list].includes(row.id))) iap[list].push(row.id);
    if (this.offers) this.offers.applyPurchase(row, player);

    const reward = {};
    const toMail = request.isSendToMail === true;
    if (toMail) {
      mailbox.addMail(player, {
        title: 'Your purchase',
        content: `The goods of your purchase ${row.id}.`,
        rewardsId: Object.entries(items).map(([id, amount]) => `${id}-${amount}`).join(';'),
        senderId: 'Emberlode',
      }, Date.now());
    } else {
      for (const [id, amount] of Object.entries(items)) {
        player.inventory.items[id] = (player.inventory.items[id] || 0) + amount;
        reward[id] = player.inventory.items[id];
      }
    }
    this.updateVip(player);
    this.log(`IAP ${player.userId} ${row.id} ${toMail ? 'mailed' : 'credited'}`);
    return head({
      reward,
      iapData: iap,
      maxSlotChar: player.inventory.maxSlotChar,
      currentLevelVip: player.progress.currentLevelVip,
      bountyData: player.bounty,
    });
  }

  // {transactionId} for a receipt that the store signed for the row's product and that was never
  // used, else {error, code}.
  checkReceipt(text, row) {
    let receipt;
    try {
      receipt = JSON.parse(text);
    } catch (error) {
      return { error: 'The receipt cannot be read', code: INVALID_RECEIPT };
    }
    const fields = ['store', 'productId', 'transactionId', 'signature'];
    if (!receipt || typeof receipt !== 'object' || fields.some((f) => typeof receipt[f] !== 'string')) {
      return { error: 'The receipt cannot be read', code: INVALID_RECEIPT };
    }
    // A receipt without a transaction could never be told from its copies.
    if (receipt.transactionId === '') return { error: 'The receipt names no transaction', code: INVALID_RECEIPT };
    const message = Buffer.from(`${receipt.store}\n${receipt.productId}\n${receipt.transactionId}`);
    let valid = false;
    try {
      valid = crypto.verify(null, message, this.storeKey, Buffer.from(receipt.signature, 'base64'));
    } catch (error) {
      valid = false;
    }
    if (!valid) return { error: 'The receipt is not signed by the store', code: INVALID_RECEIPT };
    if (!row.bundleId || receipt.productId !== row.bundleId) {
      return { error: `The receipt is for another product than ${row.id}`, code: NO_MATCHING_ITEM };
    }
    if (this.usedTransactions.has(receipt.transactionId)) {
      return { error: 'The receipt has been used', code: RECEIPT_USED };
    }
    return { transactionId: receipt.transactionId };
  }

  // The VIP level of the player's VIP points ("CUR11"), and the hero slots its bonus adds.
  updateVip(player) {
    const levels = this.config.VipConfig || [];
    const points = player.inventory.items.CUR11 || 0;
    let level = 0;
    for (const row of levels) if (row.point <= points && row.vip > level) level = row.vip;
    const bonus = (vip) => ((levels.find((row) => row.vip === vip) || {}).bonusHeroInventory || 0);
    const before = player.progress.currentLevelVip || 0;
    if (level !== before) {
      player.inventory.maxSlotChar += bonus(level) - bonus(before);
      player.progress.currentLevelVip = level;
    }
  }

  shopOf(request, player, now, failure) {
    const index = request.shopIndex;
    if (!Number.isInteger(index) || index < 0 || index >= STORE_TABLES.length) {
      return { error: failure(`There is no shop ${index}`) };
    }
    this.resetDue(player, now);
    return { index, shop: player.store.listShops[index] };
  }

  // POST /user/store.purchase {shopIndex, slotId}.
  storePurchase(request, player, now, head, failure) {
    const { index, shop, error } = this.shopOf(request, player, now, failure);
    if (error) return error;
    const slot = (this.config[STORE_TABLES[index]] || []).find((row) => row.id === request.slotId);
    const item = slot && parseAmount(slot.item);
    const price = slot && parseAmount(slot.price);
    if (!slot || !item || !price) return failure(`Shop ${index} has no slot ${request.slotId}`);
    if (shop.purchasedData[slot.id]) return failure(`Slot ${slot.id} of shop ${index} is sold until the reset`);
    const items = player.inventory.items;
    if ((items[price[0]] || 0) < price[1]) return failure(`Not enough ${price[0]}`);
    items[price[0]] = (items[price[0]] || 0) - price[1];
    items[item[0]] = (items[item[0]] || 0) + item[1];
    shop.purchasedData[slot.id] = 1;
    this.log(`STORE ${player.userId} ${index} ${slot.id}`);
    return head({
      itemsPurchased: { [item[0]]: items[item[0]] },
      itemsRemain: { [price[0]]: items[price[0]] },
      shopIndex: index,
      slotId: slot.id,
    });
  }

  // POST /user/store.refresh {shopIndex}: the paid reset, priced by the shop's reset count.
  storeRefresh(request, player, now, head, failure) {
    const { index, shop, error } = this.shopOf(request, player, now, failure);
    if (error) return error;
    const row = (this.config.StoreRefreshConfig || [])[index];
    const prices = row && typeof row.refreshPrice === 'string' ? row.refreshPrice.split('|').filter(Boolean) : [];
    const price = prices.length ? parseAmount(prices[Math.min(shop.resetIndex, prices.length - 1)]) : null;
    if (!price) return failure(`Shop ${index} has no reset price`);
    const items = player.inventory.items;
    if ((items[price[0]] || 0) < price[1]) return failure(`Not enough ${price[0]}`);
    items[price[0]] = (items[price[0]] || 0) - price[1];
    shop.purchasedData = {};
    shop.resetIndex += 1;
    this.log(`STORE-RESET ${player.userId} ${index} ${shop.resetIndex}`);
    return head({ shopIndex: index, shopPurchasedData: {}, itemsRemain: { [price[0]]: items[price[0]] },
      resetIndex: shop.resetIndex });
  }
}

module.exports = { Store, parseAmount, parseReward };
