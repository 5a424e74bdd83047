// The local game server's feature locks, as the client's screens apply them: a feature opens once
// the stage the player is to fight next reaches its UnlockConfig row's `require` (a feature without
// a row stays locked); every tower needs "generalTower", a race tower "raceTower" as well, and a
// tower is fought on the weekdays (UTC, 0 is Sunday) of its OpenTowerConfig row only.
'use strict';

const { nextAreaStage } = require('./progress');

const DAY_MS = 24 * 60 * 60 * 1000;
const ALL_TOWER = 'all';

function unlocked(config, player, feature) {
  const row = (config.UnlockConfig || []).find((r) => r.feature === feature);
  return Boolean(row) && nextAreaStage(config, player.lb.currentAreaStage) >= row.require;
}

// '' when the player may play `feature`, else the refusal.
function featureRefusal(config, player, feature) {
  return unlocked(config, player, feature) ? '' : `The feature ${feature} is not unlocked yet`;
}

// The weekday of `now` (Unix milliseconds) on the server's clock, 0 for Sunday.
function weekday(now) {
  return (Math.floor(now / DAY_MS) + 4) % 7;  // 1970-01-01 was a Thursday
}

// '' when the player may fight tower `type` at `now`, else the refusal. A type without an
// OpenTowerConfig row is left to the tower's own check.
function towerRefusal(config, player, type, now) {
  const row = (config.OpenTowerConfig || []).find((r) => r.type === type);
  if (!row) return '';
  const locked = featureRefusal(config, player, 'generalTower') ||
    (type === ALL_TOWER ? '' : featureRefusal(config, player, 'raceTower'));
  if (locked) return locked;
  const days = String(row.dayOpen || '').split(';').map((text) => text.trim());
  return days.includes(String(weekday(now))) ? '' : `The tower ${type} is closed today`;
}

module.exports = { unlocked, featureRefusal, towerRefusal, weekday };
