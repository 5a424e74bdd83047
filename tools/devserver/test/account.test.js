// The account's own operations over HTTPS: the creation screen's save, the server switch, and the
// login tokens that a new login or a switch ends.
'use strict';

const assert = require('node:assert/strict');
const { test } = require('node:test');
const { startServers } = require('./support');

const PIECES = { weaponInventoryId: 'EC_W0201-1', armorInventoryId: 'EC_A0301-1', headGearInventoryId: 'EC_H0201-1' };

test('the creation save wears owned cards only and gives a sound name once, for free', async (t) => {
  const servers = await startServers();
  t.after(() => servers.stop());
  const { token, data } = await servers.login('device-1');
  const before = data.mainCharacter;
  const save = (fields) => servers.request('POST', '/user/customize.main.character',
    { token, body: Object.assign({ faceId: '2', sexIndex: 1 }, PIECES, fields) });
  const character = async () => (await servers.request('POST', '/user/join', { token })).json.data.mainCharacter;

  const refused = [
    // Names every object inherits: they passed the ownership test, and the character wore them.
    ['an inherited name as the weapon', { weaponInventoryId: '__proto__' }, /owns no card/],
    ['the constructor as the armour', { armorInventoryId: 'constructor' }, /owns no card/],
    ['toString as the head gear', { headGearInventoryId: 'toString' }, /owns no card/],
    ['a banned word', { nickName: 'the admin' }, /banned word/],
    ['a 5,000-character name', { nickName: 'A'.repeat(5000) }, /3 to 12 characters/],
    ['markup', { nickName: '<b>Ash</b>' }, /letters, digits and spaces/],
    ['too short a name', { nickName: 'Al' }, /3 to 12 characters/],
  ];
  for (const [what, fields, message] of refused) {
    const reply = await save(Object.assign({ nickName: 'Arden' }, fields));
    assert.equal(reply.status, 200, what);
    assert.match(reply.json.errorMessage, message, what);
  }
  assert.deepEqual(await character(), before, 'a refused save changes nothing');

  const first = await save({ nickName: 'Arden' });
  assert.equal(first.json.errorMessage, '');
  // A second save sent again (a retry) keeps the name; another name goes through the paid rename.
  assert.equal((await save({ nickName: 'Arden', faceId: '3' })).json.errorMessage, '');
  assert.match((await save({ nickName: 'Brannoc' })).json.errorMessage, /changed through the profile/);
  const after = await character();
  assert.equal(after.nickName, 'Arden');
  assert.equal(after.faceId, '3');
  assert.equal(after.weaponInventoryId, PIECES.weaponInventoryId);
  assert.equal(after.renameTime, 0, 'the creation name is no rename: the first rename stays free');
});

test('a switch goes only to a server of the account list, and ends the token it was asked with', async (t) => {
  const servers = await startServers();
  t.after(() => servers.stop());
  const { token } = await servers.login('device-1');
  const list = (await servers.request('GET', '/user/all.account', { token })).json;
  assert.equal(list.serverLasted, 2);
  for (const id of [3, -7, 1.5, '1', null, undefined]) {
    const reply = await servers.request('POST', '/user/switch.server',
      { token, body: { switchServerId: id, versionId: 'local' } });
    assert.equal(reply.status, 200, String(id));
    assert.match(reply.json.errorMessage, /no server/, String(id));
  }
  const join = await servers.request('POST', '/user/join', { token });
  assert.equal(join.status, 200, 'a refused switch keeps the token');
  assert.equal(join.json.data.serverId, 0);

  const moved = await servers.request('POST', '/user/switch.server',
    { token, body: { switchServerId: 2, versionId: 'local' } });
  assert.equal(moved.json.errorMessage, '');
  assert.equal(moved.json.data.serverId, 2);
  assert.equal((await servers.request('POST', '/user/join', { token })).status, 401, 'the old token has ended');
  const fresh = await servers.request('POST', '/user/join', { token: moved.json.token });
  assert.equal(fresh.status, 200);
  assert.equal(fresh.json.data.serverId, 2);
});

test("a new login ends the account's earlier token and no other account's", async (t) => {
  const servers = await startServers();
  t.after(() => servers.stop());
  const first = (await servers.login('device-1')).token;
  const other = (await servers.login('device-2')).token;
  const second = (await servers.login('device-1')).token;
  assert.notEqual(second, first);
  const status = async (token) => (await servers.request('POST', '/user/join', { token })).status;
  assert.equal(await status(first), 401);
  assert.equal(await status(second), 200);
  assert.equal(await status(other), 200);
});
