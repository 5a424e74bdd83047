// The rules that hang on the server's clock and the player's progress: the seven-day login's days,
// the free deals' periods, and the feature locks and tower days that hold back the tower, dungeon
// and bounty rewards. Each runs a game server in this process under a mocked clock.
'use strict';

const assert = require('node:assert/strict');
const { test, mock } = require('node:test');
const { localGame } = require('./support');

const DAY_MS = 24 * 60 * 60 * 1000;
const MONDAY = Date.UTC(2026, 11, 28, 9);  // human tower open (days 0;1;4)
const TUESDAY = MONDAY + DAY_MS;           // human tower closed

function clockAt(t, now) {
  mock.timers.enable({ apis: ['Date'], now });
  t.after(() => mock.timers.reset());
}

test('a login day counts once per server day, by a login or the daily refresh', (t) => {
  clockAt(t, MONDAY);
  const game = localGame();
  let { token } = game.login('device-1');
  const claim = () => game.call('GET', '/user/claim.event.seven.day', token)[1];
  const days = () => game.call('GET', '/user/refresh.time', token)[1].sevenDaysLogin;

  assert.equal(claim().errorMessage, '');
  assert.match(claim().errorMessage, /not reached/);
  token = game.login('device-1').token;
  assert.deepEqual(days(), { dayClaimed: 1, totalLoginDay: 1 }, 'the day of the creation counts once');

  mock.timers.tick(DAY_MS);
  assert.deepEqual(days(), { dayClaimed: 1, totalLoginDay: 2 }, 'the daily refresh of a new day');
  token = game.login('device-1').token;
  assert.equal(days().totalLoginDay, 2, 'a login on the same day');
  assert.equal(claim().errorMessage, '');

  mock.timers.tick(3 * DAY_MS);  // days away count as no login days
  token = game.login('device-1').token;
  assert.equal(days().totalLoginDay, 3);
  assert.equal(claim().sevenDayLogin.dayClaimed, 3);
});

test('a free deal is free once per period, and the daily refresh starts the next', (t) => {
  clockAt(t, MONDAY);
  const game = localGame();
  const { token } = game.login('device-1');
  const take = () => game.call('POST', '/user/purchase.consumable.iap', token,
    { receipt: '', configId: 'daily_free', isSendToMail: false })[1];
  const iap = () => game.call('GET', '/user/refresh.time', token)[1].iapData;
  const midnight = Date.UTC(2026, 11, 29);

  assert.equal(take().errorMessage, '');
  assert.match(take().errorMessage, /has been taken/);
  assert.deepEqual(iap().listBundleDailyDeal, ['daily_free']);
  assert.equal(iap().timeResetDaily, midnight);

  mock.timers.setTime(midnight + 1000);
  const renewed = iap();
  assert.deepEqual(renewed.listBundleDailyDeal, []);
  assert.equal(renewed.timeResetDaily, midnight + DAY_MS);
  assert.equal(renewed.timeResetWeekly, midnight + 6 * DAY_MS, 'the week has not ended');
  assert.equal(take().errorMessage, '');
  assert.match(take().errorMessage, /has been taken/);

  // Days away: the next reset is the first midnight ahead, not a day after the missed one.
  mock.timers.setTime(midnight + 10 * DAY_MS + 5);
  const later = iap();
  assert.deepEqual(later.listBundleDailyDeal, []);
  assert.deepEqual(later.listBundleWeeklyDeal, []);
  assert.equal(later.timeResetDaily, midnight + 11 * DAY_MS);
  assert.equal(later.timeResetWeekly, midnight + 13 * DAY_MS);
});

test('tower, dungeon and bounty pay nothing before their feature unlocks, and a tower nothing on a closed day', (t) => {
  clockAt(t, MONDAY);
  const game = localGame();
  const { token, data } = game.login('device-1');
  const player = game.server.players.get('ANDROID:device-1');
  const stage = (cleared) => assert.ok(game.server.setPlayerField(data.userId, 'lb.currentAreaStage', cleared));
  const tower = (type) => game.call('POST', '/user/end.tower.battle', token,
    { towerType: type, floor: (player.tower.towerInfos[type] || { floors: 1 }).floors, isWin: true,
      battleId: player.other.battleId })[1];
  const dungeon = () => game.call('POST', '/user/end.dungeon.battle', token,
    { bossId: 'DB01', damageDeal: 100, levelReward: 0, battleId: player.other.battleId })[1];
  const claimBounty = () => game.call('POST', '/user/claim.bounty.quest', token,
    { bountyQuestId: Number(Object.keys(player.bounty.quests)[0]) })[1];
  const startBounty = () => game.call('POST', '/user/start.bounty.quest', token,
    { bountyQuestId: Number(Object.keys(player.bounty.quests)[0]), characterCardIds: ['HC_CH01-1'] })[1];

  // A new player: the next stage is 1001; the dungeon opens at 1008, the bounty board at 1009, the
  // towers at 2002 and the race towers at 2004.
  const items = JSON.stringify(player.inventory.items);
  for (const [what, reply] of [['the all tower', tower('all')], ['the human tower', tower('human')],
    ['the dungeon', dungeon()], ['a bounty dispatch', startBounty()], ['a bounty claim', claimBounty()]]) {
    assert.match(reply.errorMessage, /is not unlocked yet/, what);
  }
  assert.equal(JSON.stringify(player.inventory.items), items, 'nothing was paid');
  assert.deepEqual(player.tower.towerInfos, {});

  stage(1007);  // the next stage 1008: the dungeon only
  assert.doesNotMatch(dungeon().errorMessage, /unlocked/);
  assert.match(startBounty().errorMessage, /bounty is not unlocked yet/);
  stage(1008);
  assert.equal(startBounty().errorMessage, '');
  stage(2001);  // the next stage 2002: the all tower, not the race towers
  assert.equal(tower('all').errorMessage, '');
  assert.match(tower('human').errorMessage, /raceTower is not unlocked yet/);
  stage(2003);
  assert.equal(tower('human').errorMessage, '', 'the human tower on a Monday');
  assert.equal(player.tower.towerInfos.human.floors, 2);

  mock.timers.setTime(TUESDAY);
  player.tower.resetTime = TUESDAY + 7 * DAY_MS;  // a week of the towers that has not ended
  const before = JSON.stringify(player.inventory.items);
  assert.match(tower('human').errorMessage, /closed today/);
  assert.equal(player.tower.towerInfos.human.floors, 2);
  assert.equal(JSON.stringify(player.inventory.items), before);
  assert.equal(tower('beast').errorMessage, '', 'the beast tower on a Tuesday');
  assert.equal(tower('all').errorMessage, '', 'the all tower every day');
});
