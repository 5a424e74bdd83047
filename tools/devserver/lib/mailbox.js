// The local game server's mailbox. Rules of this server (not of any other):
//   - every player's mailbox starts with a welcome mail carrying a reward;
//   - GET answers the mails that are not deleted; POST applies reads (unread mails only), claims
//     (mails with rewards, not yet claimed, not expired: their rewards are credited and the mail is
//     claimed) and deletions (expired mails, read mails without rewards and claimed ones), ignoring
//     ids it does not hold or whose mail cannot take the change, and answers the mailbox, the
//     amounts the claims credited and the account's level, experience and VIP level (with the
//     hero-bag size and the bounty part when VIP points were credited);
//   - CUR3 is account experience, CUR11 VIP points (the VIP level is the highest VipConfig row whose
//     `point` the points reach).
'use strict';

const { credit } = require('./rewards');

const DAY_MS = 24 * 60 * 60 * 1000;
const STATUS = { unread: 1, read: 2, claimed: 3, deleted: 4 };

function head(extra) {
  return Object.assign({ errorMessage: '', errorCode: 0, httpCode: 0, noticeObj: null }, extra);
}

function failure(message) {
  return head({ errorMessage: message });
}

// The player's mailbox, made with the welcome mail on first use.
function mailboxOf(player, now) {
  if (!player.mailbox || typeof player.mailbox.items !== 'object' || player.mailbox.items === null) {
    player.mailbox = { items: {}, nextId: 1 };
    addMail(player, {
      title: 'Welcome to Emberlode',
      content: 'A small gift to start your journey. Good luck out there!',
      rewardsId: 'CUR2-100;CUR1-1000',
      senderId: 'Emberlode',
    }, now);
  }
  return player.mailbox;
}

// Adds a mail to the player's mailbox from the fields given (title, content, rewardsId, senderId,
// createdAt, expireTime, status); returns its id.
function addMail(player, fields, now) {
  const box = player.mailbox && player.mailbox.items ? player.mailbox : mailboxOf(player, now);
  const mailId = typeof fields.mailId === 'string' && fields.mailId ? fields.mailId : `mail-${box.nextId++}`;
  box.items[mailId] = {
    mailId,
    title: typeof fields.title === 'string' ? fields.title : '',
    content: typeof fields.content === 'string' ? fields.content : '',
    rewardsId: typeof fields.rewardsId === 'string' ? fields.rewardsId : '',
    createdAt: Number.isInteger(fields.createdAt) ? fields.createdAt : now,
    expireTime: Number.isInteger(fields.expireTime) ? fields.expireTime : 30 * DAY_MS,
    status: Number.isInteger(fields.status) ? fields.status : STATUS.unread,
    senderId: typeof fields.senderId === 'string' ? fields.senderId : '',
  };
  return mailId;
}

function expired(mail, now) {
  return mail.createdAt + mail.expireTime < now;
}

function shown(player, now) {
  const items = {};
  for (const [id, mail] of Object.entries(mailboxOf(player, now).items)) {
    if (mail.status !== STATUS.deleted) items[id] = mail;
  }
  return { items, count: Object.keys(items).length };
}

function ids(list) {
  return Array.isArray(list) ? list.filter((id) => typeof id === 'string') : [];
}

function rewardsOf(text) {
  return (text || '').split(';').filter(Boolean).map((entry) => {
    const [id, amount] = entry.split('-');
    return [id, parseInt(amount, 10)];
  }).filter(([id, amount]) => id && Number.isInteger(amount) && amount > 0);
}

function vipLevel(config, points) {
  let level = 0;
  (config.VipConfig || []).forEach((row, index) => {
    if ((row.point || 0) <= points) level = index;
  });
  return level;
}

function update(config, request, player, now, log) {
  const box = mailboxOf(player, now).items;
  for (const id of ids(request.readItemIds)) {
    const mail = box[id];
    if (mail && mail.status === STATUS.unread) mail.status = STATUS.read;
  }
  const items = {};
  const claimed = [];
  for (const id of ids(request.claimeditemIds)) {
    const mail = box[id];
    const rewards = mail ? rewardsOf(mail.rewardsId) : [];
    if (!mail || !mail.rewardsId || mail.status > STATUS.read || expired(mail, now)) continue;
    for (const [item, amount] of rewards) {
      credit(config, player, item, amount);
      items[item] = (items[item] || 0) + amount;
    }
    mail.status = STATUS.claimed;
    claimed.push(id);
  }
  for (const id of ids(request.deletedItemIds)) {
    const mail = box[id];
    if (!mail) continue;
    const deletable = expired(mail, now) || (mail.rewardsId ? mail.status >= STATUS.claimed : mail.status >= STATUS.read);
    if (deletable) mail.status = STATUS.deleted;
  }
  const reply = {
    mailbox: shown(player, now),
    items,
    claimed,
    currentLevel: player.progress.currentLevel,
    currentExp: player.progress.currentExp,
    currentVip: player.progress.currentLevelVip,
  };
  if (items.CUR11) {
    player.progress.currentLevelVip = vipLevel(config, player.inventory.items.CUR11 || 0);
    reply.currentVip = player.progress.currentLevelVip;
    reply.maxSlotChar = player.inventory.maxSlotChar;
    reply.bounty = player.bounty;
  }
  log(`MAIL ${player.userId} claimed ${claimed.join(' ') || 'none'}`);
  return head(reply);
}

function operations(server) {
  return {
    'GET /user/mailbox': (request, player) => head({ mailbox: shown(player, Date.now()) }),
    'POST /user/mailbox': (request, player) => update(server.config, request, player, Date.now(), server.log),
  };
}

module.exports = { operations, addMail, mailboxOf };
