// Requests that must fail alone: the servers answer them and go on serving everyone else.
'use strict';

const assert = require('node:assert/strict');
const { test } = require('node:test');
const { startServers } = require('./support');

const card = (genId, star) => JSON.stringify({ genId, characterId: 'CH01', star, level: 1 });

test('a star upgrade naming a card twice is refused and changes nothing', async (t) => {
  const servers = await startServers();
  t.after(() => servers.stop());
  let { token } = await servers.login('device-1');
  // A new login ends the earlier token: the test goes on with the newest.
  const cards = async () => {
    const login = await servers.login('device-1');
    token = login.token;
    return login.data.inventory.characterCards;
  };
  const cases = [
    // The card raised serves as its own material: it was deleted, and the raise threw.
    { name: 'the raised card as its material', stars: { 'HC_CH01-1': 1 }, groups: [['HC_CH01-1', 'HC_CH01-1']] },
    // One material counted twice: a raise to star 3 for one card of the two it takes.
    { name: 'a material twice in one group', stars: { 'HC_CH01-1': 2, 'HC_CH01-2': 2 },
      groups: [['HC_CH01-1', 'HC_CH01-2', 'HC_CH01-2']] },
    { name: 'a material of one group raised in another', stars: { 'HC_CH01-1': 1, 'HC_CH01-2': 1 },
      groups: [['HC_CH01-1', 'HC_CH01-2'], ['HC_CH01-2', 'HC_CH01-1']] },
  ];
  for (const c of cases) {
    for (const [genId, star] of Object.entries(c.stars)) {
      const set = `player-set u-1 inventory.characterCards.${genId} ${card(genId, star)}`;
      assert.match(await servers.control(set), /^OK/);
    }
    const reply = await servers.request('POST', '/user/star.upgrade', { token, body: { listUpgradeIds: c.groups } });
    assert.equal(reply.status, 200, c.name);
    assert.equal(reply.json.errorMessage, 'A card serves twice in one upgrade', c.name);
    const after = await cards();
    for (const [genId, star] of Object.entries(c.stars)) assert.equal(after[genId].star, star, `${c.name}: ${genId}`);
  }
  // A sound upgrade still goes through.
  const good = await servers.request('POST', '/user/star.upgrade',
    { token, body: { listUpgradeIds: [['HC_CH01-1', 'HC_CH01-2']] } });
  assert.equal(good.json.errorMessage, '');
  assert.equal(good.json.resultCharacterCards[0].star, 2);
  assert.ok(servers.alive());
});

test('a handler that throws answers 500 for its request alone', async (t) => {
  const servers = await startServers();
  t.after(() => servers.stop());
  const { token } = await servers.login('device-1');
  // A player document the dungeon operation cannot read, the dungeon unlocked.
  assert.match(await servers.control('player-set u-1 lb.currentAreaStage 1007'), /^OK/);
  assert.match(await servers.control('player-set u-1 dungeon null'), /^OK/);
  const failed = await servers.request('POST', '/user/end.dungeon.battle', { token, body: { bossId: 'DB01' } });
  assert.equal(failed.status, 500);
  assert.equal(failed.json.errorMessage, 'The server failed on this request');
  await servers.waitFor('ERROR game POST /user/end.dungeon.battle');
  const time = await servers.request('GET', '/user/date.time.now', { token });
  assert.equal(time.status, 200);
  const portal = await servers.request('GET', '/version', { server: 'portal',
    headers: { Authorization: `Bearer ${servers.settings.portalToken}` } });
  assert.equal(portal.status, 200);
  assert.ok(servers.alive());
});

test('a body above the limit is refused with 413 before it is read whole', { timeout: 30000 }, async (t) => {
  const servers = await startServers();
  t.after(() => servers.stop());
  const { token } = await servers.login('device-1');
  const chunk = Buffer.alloc(64 * 1024, 'a');

  // Declared: 600 MB, of which only the first chunk is ever sent.
  const declared = servers.open('POST', '/user/star.upgrade',
    { token, headers: { 'Content-Type': 'application/json', 'Content-Length': String(600 * 1024 * 1024) } });
  declared.req.on('error', () => {});
  declared.req.write(chunk);
  assert.equal((await declared.reply).status, 413);
  declared.req.destroy();

  // Streamed without a length: refused once it passes the limit, long before it would end.
  const streamed = servers.open('POST', '/user/star.upgrade', { token, headers: { 'Transfer-Encoding': 'chunked' } });
  streamed.req.on('error', () => {});
  let sent = 0;
  let answered = false;
  const settled = streamed.reply.then(() => { answered = true; }, () => { answered = true; });
  while (!answered && sent < 64 * 1024 * 1024) {
    const full = !streamed.req.write(chunk);
    sent += chunk.length;
    const onward = new Promise((resolve) => (full ? streamed.req.once('drain', resolve) : setImmediate(resolve)));
    await Promise.race([settled, onward]);
  }
  if (!answered) streamed.req.end();
  assert.equal((await streamed.reply).status, 413);
  assert.ok(sent < 32 * 1024 * 1024, `${sent} bytes were taken before the refusal`);
  streamed.req.destroy();
  await servers.waitFor('413 POST /user/star.upgrade', { count: 2 });

  // A body under the limit is read and answered.
  const good = await servers.request('POST', '/user/star.upgrade',
    { token, body: JSON.stringify({ listUpgradeIds: [], padding: 'x'.repeat(1024 * 1024) }) });
  assert.equal(good.status, 200);
  assert.equal(good.json.errorMessage, 'There is nothing to upgrade');
  assert.ok(servers.alive());
});
