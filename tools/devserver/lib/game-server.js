// The local game server: the operations the client makes, over player documents kept in memory.
// Each operation is one entry of `operations` ("METHOD /path" -> handler(request, player) giving the
// reply; /login alone gives [status, reply]); a test can queue replies of its own (`script`) and set
// fields of a player document (`setPlayerField`) through the devserver's control commands.
// Every reply is the client's response head ("errorMessage", "errorCode", "httpCode", "noticeObj")
// followed by the operation's own fields. Operations under /user/ need the bearer token of a login;
// a missing, unknown or rejected token is answered with HTTP 401 and the signed-out code, which
// sends the client down its restart road.
'use strict';

const crypto = require('crypto');
const { newPlayer, nextMidnight } = require('./player');
const battleResults = require('./battle-results');
const account = require('./account');
const leaderboards = require('./leaderboards');
const { Store } = require('./store');
const summon = require('./summon');
const idle = require('./idle');
const questsTutorial = require('./quests-tutorial');
const formation = require('./formation');
const { Offers } = require('./offers');
const quests = require('./quests');
const heroGrowth = require('./hero-growth');
const inventory = require('./inventory');
const heroes = require('./heroes');
const rewards = require('./rewards');
const mailbox = require('./mailbox');
const bounty = require('./bounty');
const features = require('./features');

const SIGNED_OUT = 401000;

function head(extra) {
  return Object.assign({ errorMessage: '', errorCode: 0, httpCode: 0, noticeObj: null }, extra);
}

function failure(message, errorCode) {
  return head({ errorMessage: message, errorCode: errorCode || 0 });
}

// The refusal `text` as a reply, or null when there is none.
function lockedOut(text) {
  return text ? failure(text) : null;
}

class GameServer {
  // `config`: the parsed configuration document; `password`: the login password of this run;
  // `portalDocument()`: the portal's version document (the switch reply's addresses); `storeKey`:
  // the public key of the store that signs this run's receipts; `log(line)`.
  constructor({ config, password, portalDocument, storeKey, log }) {
    this.config = config;
    this.password = password;
    this.portalDocument = portalDocument;
    this.log = log;
    this.players = new Map();   // account key -> player document
    this.tokens = new Map();    // token -> account key
    this.nextUser = 1;
    this.offers = new Offers({ config, log });
    this.store = new Store({ config, storeKey, log, offers: this.offers });
    this.scripted = new Map();  // "METHOD /path" -> [status, reply] queued by a test, oldest first
    // The intro part a new player is saved at: done, until every screen the intro leads through is
    // served (a run or a test that plays the intro sets it with `new-player-intro`).
    this.newPlayerIntro = questsTutorial.introDonePart(config);
    this.operations = {
      'POST /login': (request) => this.login(request),
      'POST /user/join': (request, player) => head({ data: player }),
      'POST /user/switch.server': (request, player) => this.switchServer(request, player),
      'GET /user/refresh.time': (request, player) => this.store.resetDue(player, Date.now()) ||
        this.offers.resetDue(player, Date.now()) || rewards.countLoginDay(player, Date.now()) || head({
        quest: questsTutorial.refreshQuestPart(this.config, player, Date.now()),
        tower: player.tower,
        bounty: bounty.refreshDue(this.config, player, Date.now(), nextMidnight(Date.now())),
        dungeon: battleResults.dungeonOfToday(player, Date.now()),
        fastReward: player.progress.currentFastReward,
        store: player.store,
        sevenDaysLogin: player.eventData.sevenDaysLogin,
        iapData: player.iap,
        rewardedAdWatched: player.other.rewardedAdWatched,
      }),
      'GET /user/date.time.now': () => head({ now: Date.now() }),
      'POST /user/customize.main.character': (request, player) => this.customize(request, player),
      'POST /user/end.boss.battle': (request, player) => battleResults.endBossBattle(this.config, request, player),
      'POST /user/end.dungeon.battle': (request, player) =>
        lockedOut(features.featureRefusal(this.config, player, 'dungeon')) ||
        battleResults.endDungeonBattle(this.config, request, player, Date.now()),
      'POST /user/end.tower.battle': (request, player) =>
        lockedOut(features.towerRefusal(this.config, player, request.towerType, Date.now())) ||
        battleResults.endTowerBattle(this.config, request, player, Date.now()),
      'POST /user/purchase.consumable.iap': (request, player) =>
        this.store.purchaseConsumableIap(request, player, head, failure),
      'POST /user/store.purchase': (request, player) =>
        this.store.storePurchase(request, player, Date.now(), head, failure),
      'POST /user/store.refresh': (request, player) =>
        this.store.storeRefresh(request, player, Date.now(), head, failure),
      'POST /user/gacha': (request, player) => summon.gacha(this.config, request, player),
      'GET /user/claim.gacha.reward': (request, player) => summon.claimGachaReward(this.config, request, player),
      'POST /user/update.gacha.wishList': (request, player) => summon.updateWishList(this.config, request, player),
      'GET /user/claim.idle.reward': (request, player) =>
        idle.claimIdleReward(this.config, player, Date.now(), this.log),
      'POST /user/set.completed.tutorial': (request, player) =>
        questsTutorial.setCompletedTutorial(this.config, request, player, Date.now()),
      'POST /user/change.formation': (request, player) => formation.changeFormation(this.config, request, player),
      'GET /user/claim.battle.pass': (request, player) => this.offers.claimBattlePass(player, head, failure),
      'GET /user/claim.rewarded.ad': (request, player) =>
        this.offers.claimRewardedAd(player, Date.now(), head, failure),
      'POST /user/sync.daily.quest.data': (request, player) => quests.syncGroup(this.config, request, player, false),
      'POST /user/sync.weekly.quest.data': (request, player) => quests.syncGroup(this.config, request, player, true),
      'POST /user/sync.campaign.quest.data': (request, player) =>
        quests.syncCampaign(this.config, request, player, (p) => this.store.updateVip(p)),
      'POST /user/consumableitem': (request, player) => inventory.useConsumableItem(this.config, request, player),
    };
    // Each area's operations, one module a line.
    Object.assign(this.operations,
      account.operations(this),
      leaderboards.operations(this),
      heroGrowth.operations(this),
      heroes.operations(this),
      rewards.operations(this),
      mailbox.operations(this),
      bounty.operations(this));
  }

  // Queues a reply for the next request of `method` `path`: it is answered with `status` and the
  // response head merged with `fields`, in place of the operation and before any token check, once;
  // replies queued for one operation go out in the order they were queued. Returns how many wait.
  script(method, path, status, fields) {
    const key = `${method} ${path}`;
    const queue = this.scripted.get(key) || [];
    queue.push([status, head(fields)]);
    this.scripted.set(key, queue);
    return queue.length;
  }

  // Sets the field at the dotted `where` (e.g. "progress.currentLevel") of the player `userId`'s
  // document to `value`, making missing objects on the way. Returns false when there is no such
  // player or the way runs through a value that is not an object.
  setPlayerField(userId, where, value) {
    const player = [...this.players.values()].find((p) => p.userId === userId);
    const names = where.split('.');
    const unsafe = (name) => name === '' || name === '__proto__' || name === 'constructor' || name === 'prototype';
    if (!player || names.some(unsafe)) return false;
    let target = player;
    for (const name of names.slice(0, -1)) {
      if (target[name] === undefined) target[name] = {};
      target = target[name];
      if (target === null || typeof target !== 'object' || Array.isArray(target)) return false;
    }
    target[names[names.length - 1]] = value;
    return true;
  }

  // Adds a mail (its fields as the mailbox sends them) to the player `userId`'s mailbox; returns its
  // id, or null when there is no such player.
  addMail(userId, fields) {
    const player = [...this.players.values()].find((p) => p.userId === userId);
    return player ? mailbox.addMail(player, fields, Date.now()) : null;
  }

  // Every token issued so far stops working: the next operation of each client is answered 401.
  rejectTokens() {
    const count = this.tokens.size;
    this.tokens.clear();
    return count;
  }

  // Answers one request: [status, reply object].
  answer(method, path, authorization, bodyText) {
    let request = {};
    if (bodyText) {
      try {
        request = JSON.parse(bodyText);
      } catch (error) {
        return [400, failure('The request body is not JSON')];
      }
      if (request === null || typeof request !== 'object') request = {};
    }
    const queued = this.scripted.get(`${method} ${path}`);
    if (queued && queued.length) {
      this.log(`SCRIPTED ${method} ${path}`);
      return queued.shift();
    }
    const operation = this.operations[`${method} ${path}`];
    if (path === '/login') {
      if (!operation) return [405, failure(`/login takes POST, not ${method}`)];
      return operation(request);
    }
    if (!path.startsWith('/user/')) return [404, failure(`There is no operation ${path}`)];
    const account = this.accountOf(authorization);
    if (!account) {
      this.log(`401 ${method} ${path}`);
      return [401, failure('The login has ended', SIGNED_OUT)];
    }
    if (!operation) return [400, failure(`The local game server does not answer ${method} ${path} yet`)];
    return [200, operation(request, this.players.get(account))];
  }

  accountOf(authorization) {
    const match = /^Bearer (\S+)$/.exec(authorization || '');
    return match ? this.tokens.get(match[1]) : undefined;
  }

  login(request) {
    if (request.password !== this.password) return [403, failure('The login password is wrong')];
    const type = typeof request.accountTp === 'string' ? request.accountTp : 'ANDROID';
    const id = type === 'ANDROID' ? request.deviceId : request.accountId;
    if (typeof id !== 'string' || id === '') return [400, failure(`A ${type} login names no account`)];
    const account = `${type}:${id}`;
    let player = this.players.get(account);
    const fresh = !player;
    if (fresh) {
      player = newPlayer(this.config, `u-${this.nextUser++}`, 0, Date.now(), this.newPlayerIntro);
      this.players.set(account, player);
    }
    this.store.resetDue(player, Date.now());
    this.offers.resetDue(player, Date.now());
    rewards.countLoginDay(player, Date.now());
    const token = this.issueToken(account);
    this.log(`LOGIN ${player.userId} ${fresh ? 'new' : 'known'}`);
    return [200, head({ token, data: player })];
  }

  // The creation screen's save: the looks, the name and the three pieces the main character wears,
  // which must be cards the player owns. The name follows the profile's name rule and is given here
  // once, for free: a saved name is changed through the profile's (priced) rename only.
  customize(request, player) {
    const character = player.mainCharacter;
    const wearing = {};
    for (const field of ['weaponInventoryId', 'armorInventoryId', 'headGearInventoryId']) {
      const genId = request[field];
      if (typeof genId !== 'string' || !Object.hasOwn(player.inventory.equipmentCards, genId)) {
        return failure(`The player owns no card "${typeof genId === 'string' ? genId : ''}" for ${field}`);
      }
      wearing[field] = genId;
    }
    const name = request.nickName;
    if (typeof name === 'string' && name !== character.nickName) {
      if (character.nickName) return failure('The name is changed through the profile');
      const refusal = account.nameRefusal(this.config, name);
      if (refusal) return failure(refusal);
    }
    Object.assign(character, wearing);
    for (const field of ['faceId', 'hairId', 'eyeColorId', 'hairColorId', 'skinColorId', 'tattooId', 'tattooColorId',
      'nickName']) {
      if (typeof request[field] === 'string') character[field] = request[field];
    }
    if (request.sexIndex === 0 || request.sexIndex === 1) character.sexIndex = request.sexIndex;
    this.log(`CUSTOMIZED ${player.userId} ${wearing.weaponInventoryId} ${wearing.armorInventoryId} ` +
             `${wearing.headGearInventoryId}`);
    return head();
  }

  switchServer(request, player) {
    const target = request.switchServerId;
    if (!account.isOfferedServer(target)) return failure(`There is no server ${JSON.stringify(target)} to switch to`);
    player.serverId = target;
    const token = this.issueToken([...this.players.entries()].find(([, p]) => p === player)[0]);
    return head({ data: player, token, apiInfo: this.portalDocument() });
  }

  // A new token for `account`; the account's earlier tokens end with it.
  issueToken(account) {
    for (const [token, holder] of this.tokens) if (holder === account) this.tokens.delete(token);
    const token = crypto.randomBytes(24).toString('hex');
    this.tokens.set(token, account);
    return token;
  }
}

module.exports = { GameServer };
