// The dungeon: fights a day under the VIP row's allowance, counted from 0 each day, and a reward by
// the boss level the damage reaches.
'use strict';

const assert = require('node:assert/strict');
const { test } = require('node:test');
const { startServers } = require('./support');

test('a new player has the VIP allowance of dungeon fights, counted as used, from 0 each day', async (t) => {
  const servers = await startServers();
  t.after(() => servers.stop());
  const { token, data } = await servers.login('device-1');
  // Far enough in the campaign for the dungeon to unlock.
  assert.match(await servers.control('player-set u-1 lb.currentAreaStage 1007'), /^OK/);
  assert.equal(data.dungeon.currentTicket, 0, 'no fight used on the first day');
  let battleId = data.other.battleId;
  const fight = async () => {
    const reply = await servers.request('POST', '/user/end.dungeon.battle',
      { token, body: { battleId, levelReward: 0, damageDeal: 100, bossId: 'DB01' } });
    battleId = reply.json.battleId || battleId;
    return reply.json;
  };
  // VIP level 0 allows two a day.
  assert.equal((await fight()).currentTicket, 1);
  assert.equal((await fight()).currentTicket, 2);
  assert.equal((await fight()).errorMessage, 'No dungeon ticket left');

  // A new day: the report is not counted and starts the day at 0.
  assert.match(await servers.control('player-set u-1 dungeon.timeNextReset 0'), /^OK/);
  const reset = await fight();
  assert.equal(reset.isResetDungeon, true);
  assert.equal(reset.currentTicket, 0);
  assert.ok(reset.timeNextReset > Date.now());
  assert.equal((await fight()).currentTicket, 1);

  // The daily refresh starts the new day as well.
  assert.match(await servers.control('player-set u-1 dungeon.timeNextReset 0'), /^OK/);
  const refreshed = await servers.request('GET', '/user/refresh.time', { token });
  assert.equal(refreshed.json.dungeon.currentTicket, 0);
  assert.ok(refreshed.json.dungeon.timeNextReset > Date.now());
});

test('a dungeon report is paid by the boss level its damage reaches, whatever level it claims', async (t) => {
  const servers = await startServers();
  t.after(() => servers.stop());
  const { token, data } = await servers.login('device-1');
  // Far enough in the campaign for the dungeon to unlock.
  assert.match(await servers.control('player-set u-1 lb.currentAreaStage 1007'), /^OK/);
  let battleId = data.other.battleId;
  // The boss's health per level: 60000, 80000, 100000, ...; level 2's row pays CUR9-20, level 4's
  // CUR9-40, level 10's (the last) CUR9-100.
  const cases = [
    { damage: 59999, claimed: 2, shards: 0 },
    { damage: 100, claimed: 10, shards: 0 },
    { damage: 60000, claimed: 2, shards: 20 },
    { damage: 60000, claimed: 0, shards: 20 },
    { damage: 240000, claimed: 4, shards: 40 },
    { damage: 239999, claimed: 4, shards: 30 },
    { damage: 1e12, claimed: 10, shards: 100 },
  ];
  let shards = data.inventory.items.CUR9 || 0;
  for (const c of cases) {
    assert.match(await servers.control('player-set u-1 dungeon.currentTicket 0'), /^OK/);
    const reply = (await servers.request('POST', '/user/end.dungeon.battle',
      { token, body: { battleId, levelReward: c.claimed, damageDeal: c.damage, bossId: 'DB01' } })).json;
    assert.equal(reply.errorMessage, '', JSON.stringify(c));
    battleId = reply.battleId;
    shards += c.shards;
    assert.equal(reply.items.CUR9, c.shards ? shards : undefined, JSON.stringify(c));
  }
});
