// Purchases through the store: receipts signed with this run's store key, and a purchase sent to
// the mail.
'use strict';

const assert = require('node:assert/strict');
const crypto = require('node:crypto');
const fs = require('node:fs');
const path = require('node:path');
const { test } = require('node:test');
const { startServers } = require('./support');

const INVALID_RECEIPT = 4001021;

// A receipt the store signs for the small ore pack with `transactionId`.
function receipt(servers, transactionId) {
  const key = crypto.createPrivateKey(fs.readFileSync(path.join(servers.dir, 'store-signing-key.pem')));
  const fields = { store: 'GooglePlay', productId: 'emberlode.ore.small', transactionId };
  const message = Buffer.from(`${fields.store}\n${fields.productId}\n${fields.transactionId}`);
  return JSON.stringify({ ...fields, signature: crypto.sign(null, message, key).toString('base64') });
}

test('a purchase sent to the mail comes as a mail whose claim credits it once', async (t) => {
  const servers = await startServers();
  t.after(() => servers.stop());
  let { token, data } = await servers.login('device-1');
  const gems = data.inventory.items.CUR2;
  // A new login ends the earlier token: the test goes on with the newest.
  const document = async () => ({ token, data } = await servers.login('device-1')).data;
  const bought = await servers.request('POST', '/user/purchase.consumable.iap',
    { token, body: { receipt: receipt(servers, 'T-1'), configId: 'ore_small', isSendToMail: true } });
  assert.equal(bought.json.errorMessage, '');
  assert.deepEqual(bought.json.reward, {});
  assert.deepEqual(bought.json.iapData.listBundleShinyOre, ['ore_small']);
  assert.equal((await document()).inventory.items.CUR2, gems, 'nothing credited yet');

  const box = (await servers.request('GET', '/user/mailbox', { token })).json.mailbox.items;
  const mails = Object.values(box).filter((mail) => mail.rewardsId === 'CUR2-120');
  assert.equal(mails.length, 1, 'the pack and its first-purchase bonus in one mail');
  const { mailId } = mails[0];
  const claim = () => servers.request('POST', '/user/mailbox', { token, body: { claimeditemIds: [mailId] } });
  assert.deepEqual((await claim()).json.items, { CUR2: 120 });
  assert.deepEqual((await claim()).json.items, {}, 'a claimed mail credits nothing more');
  assert.equal((await document()).inventory.items.CUR2, gems + 120);
});

test('a signed receipt without a transaction id is refused every time', async (t) => {
  const servers = await startServers();
  t.after(() => servers.stop());
  const { token, data } = await servers.login('device-1');
  for (let i = 0; i < 2; i += 1) {
    const reply = await servers.request('POST', '/user/purchase.consumable.iap',
      { token, body: { receipt: receipt(servers, ''), configId: 'ore_small', isSendToMail: false } });
    assert.equal(reply.json.errorCode, INVALID_RECEIPT);
  }
  const relogin = await servers.login('device-1');
  const after = relogin.data;
  assert.equal(after.inventory.items.CUR2, data.inventory.items.CUR2);
  assert.deepEqual(after.iap.listBundleShinyOre, []);
  // The same pack with a transaction id is credited.
  const good = await servers.request('POST', '/user/purchase.consumable.iap',
    { token: relogin.token, body: { receipt: receipt(servers, 'T-2'), configId: 'ore_small', isSendToMail: false } });
  assert.equal(good.json.reward.CUR2, data.inventory.items.CUR2 + 120);
});
