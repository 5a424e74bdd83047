// The local game server's account operations: the profile's name and avatar, linking a Google
// account, the player's accounts on the servers and gift codes. Rules of this server (not of any
// other):
//   - a name is 3 to 12 characters of ASCII letters, digits and spaces with at least one letter or
//     digit, and no blank-separated piece of it is a ban word (exact, case-sensitive); the first
//     rename is free, every later one costs FeatureConstant.profileRenameCost, taken from the
//     player's own count;
//   - an avatar is "CHAR_" and a hero of the configuration's hero table;
//   - a link needs a server auth code; a Google identity (the code stands for it here) links one
//     player only, and the codes themselves are never kept or printed;
//   - the servers are S1 to S3 (indexes 0 to 2) and the player has its one account on its current
//     server; a switch goes to one of them only;
//   - the gift codes are this server's own (GIFT_CODES), each redeemed once per player.
'use strict';

const crypto = require('crypto');

const NEWEST_SERVER = 2;
const AVATAR_PREFIX = 'CHAR_';
const GIFT_CODES = {
  EMBERLODE: 'CUR2-100;CUR1-500',
  WELCOME: 'CUR2-50',
};

function head(extra) {
  return Object.assign({ errorMessage: '', errorCode: 0, httpCode: 0, noticeObj: null }, extra);
}

function failure(message) {
  return head({ errorMessage: message });
}

function parseAmounts(text) {
  return (text || '').split(';').filter(Boolean).map((entry) => {
    const [id, amount] = entry.split('-');
    return [id, parseInt(amount, 10) || 0];
  });
}

function nameRefusal(config, name) {
  if (typeof name !== 'string' || name.length < 3 || name.length > 12) return 'A name has 3 to 12 characters';
  if (!/^[a-zA-Z0-9 ]*$/.test(name) || !/[a-zA-Z0-9]/.test(name)) return 'A name has letters, digits and spaces only';
  const banned = new Set((config.BanWords || []).map((row) => row.word));
  if (name.split(' ').some((piece) => banned.has(piece))) return 'The name holds a banned word';
  return '';
}

// Whether `serverId` is one of the servers the account list offers.
function isOfferedServer(serverId) {
  return Number.isInteger(serverId) && serverId >= 0 && serverId <= NEWEST_SERVER;
}

function renameCost(config) {
  const text = ((config.FeatureConstant || [])[0] || {}).profileRenameCost || '';
  const [id, amount] = text.split('-');
  return [id || '', parseInt(amount, 10) || 0];
}

function identity(code) {
  return crypto.createHash('sha256').update(code).digest('hex');
}

// The handlers of these operations for `server` (a GameServer): "METHOD /path" -> handler.
function operations(server) {
  const linkedIdentities = new Map();  // identity digest -> userId
  const redeemed = new Map();          // userId -> Set of codes
  return {
    'POST /user/change.profile.name': (request, player) => {
      const name = request.profileName;
      const refusal = nameRefusal(server.config, name);
      if (refusal) return failure(refusal);
      const character = player.mainCharacter;
      const itemsRemain = {};
      if (character.renameTime >= 1) {
        const [id, amount] = renameCost(server.config);
        const owned = player.inventory.items[id] || 0;
        if (owned < amount) return failure(`A rename costs ${amount} ${id}`);
        player.inventory.items[id] = owned - amount;
        itemsRemain[id] = player.inventory.items[id];
      }
      character.nickName = name;
      character.renameTime = (character.renameTime || 0) + 1;
      server.log(`RENAMED ${player.userId} ${character.renameTime}`);
      return head({ itemsRemain, renameTime: character.renameTime });
    },
    'POST /user/change.avatar': (request, player) => {
      const avatarId = request.avatarId;
      const heroes = new Set((server.config.FollowerCharacter || []).map((row) => row.followerId));
      if (typeof avatarId !== 'string' || !avatarId.startsWith(AVATAR_PREFIX) ||
          !heroes.has(avatarId.slice(AVATAR_PREFIX.length))) {
        return failure('The avatar names no hero of the configuration');
      }
      player.mainCharacter.avatarId = avatarId;
      return head();
    },
    'POST /user/link.gg': (request, player) => {
      const code = request.serverAuthCode;
      if (typeof code !== 'string' || code === '') return failure('A link needs a server auth code');
      const who = identity(code);
      const holder = linkedIdentities.get(who);
      if (holder !== undefined && holder !== player.userId) {
        server.log(`LINK REFUSED ${player.userId}`);
        return head({ isSuccess: false });
      }
      linkedIdentities.set(who, player.userId);
      player.linkAcctInfo = Object.assign({}, player.linkAcctInfo, { GG: true });
      server.log(`LINKED ${player.userId}`);
      return head({ isSuccess: true });
    },
    'GET /user/all.account': (request, player) => head({
      lstUserInfo: [{
        avatarId: player.mainCharacter.avatarId,
        currentLevel: player.progress.currentLevel,
        nickName: player.mainCharacter.nickName,
        userId: player.userId,
        serverId: player.serverId,
      }],
      serverLasted: NEWEST_SERVER,
    }),
    'POST /user/gift.code': (request, player) => {
      const code = typeof request.giftCode === 'string' ? request.giftCode : '';
      if (code === '') return failure('A gift code is needed');
      if (!Object.prototype.hasOwnProperty.call(GIFT_CODES, code)) {
        return head({ itemsRewarded: {}, itemsRemain: {}, invalid: 'GIFTCODE_INVALID' });
      }
      const used = redeemed.get(player.userId) || new Set();
      if (used.has(code)) return head({ itemsRewarded: {}, itemsRemain: {}, invalid: 'GIFTCODE_USED' });
      used.add(code);
      redeemed.set(player.userId, used);
      const itemsRewarded = {};
      const itemsRemain = {};
      for (const [id, amount] of parseAmounts(GIFT_CODES[code])) {
        player.inventory.items[id] = (player.inventory.items[id] || 0) + amount;
        itemsRewarded[id] = (itemsRewarded[id] || 0) + amount;
        itemsRemain[id] = player.inventory.items[id];
      }
      server.log(`GIFT ${player.userId} ${code}`);
      return head({ itemsRewarded, itemsRemain, invalid: '' });
    },
  };
}

module.exports = { operations, nameRefusal, isOfferedServer, GIFT_CODES };
