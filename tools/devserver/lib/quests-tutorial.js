// The local game server's quest part and tutorial save, over a player document:
//   - a player's quest part holds an entry per configured daily and weekly quest and one per
//     campaign chain (by its enumeration name); the daily refresh starts a group afresh once its
//     reset time has passed and fills in the entries a document lacks;
//   - the tutorial save takes "intro" or a feature name; a saved step never goes down, and the
//     intro's completion (its last part done) grants the configuration's FinishTutorial offers once.
'use strict';

const DAY_MS = 24 * 60 * 60 * 1000;
const CHAINS = ['CompleteStage', 'CompleteArena', 'ReachHeroLevel', 'ReachPlayerLevel', 'ReachVIPLevel'];
const FINISH_TUTORIAL = 0;

function head(extra) {
  return Object.assign({ errorMessage: '', errorCode: 0, httpCode: 0, noticeObj: null }, extra);
}

function failure(message) {
  return head({ errorMessage: message });
}

function nextMidnight(now) {
  return (Math.floor(now / DAY_MS) + 1) * DAY_MS;
}

// A group with an entry (0, not claimed) for every quest of `rows` that it lacks.
function fillGroup(group, rows) {
  const progress = Object.assign(Object.create(null), group.progress || {});
  for (const row of rows || []) {
    const id = String(row.id);
    if (!progress[id]) progress[id] = { acquireNumber: 0, isClaimed: false };
  }
  group.progress = Object.assign({}, progress);
  if (!Array.isArray(group.claimReward)) group.claimReward = [];
  return group;
}

// A fresh group: every quest at 0, no chest claimed, resetting at `resetTime`.
function freshGroup(rows, resetTime) {
  return fillGroup({ progress: {}, claimReward: [], resetTime }, rows);
}

// The quest part of a new player.
function newQuestPart(config, now) {
  const midnight = nextMidnight(now);
  const campaignQuest = {};
  for (const chain of CHAINS) campaignQuest[chain] = 0;
  return {
    campaignQuest,
    dailyQuest: freshGroup(config.DailyQuestConfig, midnight),
    weeklyQuest: freshGroup(config.WeeklyQuestConfig, midnight + 6 * DAY_MS),
  };
}

// The daily refresh of the quest part: groups whose reset time has passed start afresh (the weekly
// one a week on), and every configured entry is present.
function refreshQuestPart(config, player, now) {
  const quest = player.quest || (player.quest = newQuestPart(config, now));
  if (!quest.dailyQuest || !(quest.dailyQuest.resetTime > now)) {
    quest.dailyQuest = freshGroup(config.DailyQuestConfig, nextMidnight(now));
  }
  if (!quest.weeklyQuest || !(quest.weeklyQuest.resetTime > now)) {
    quest.weeklyQuest = freshGroup(config.WeeklyQuestConfig, nextMidnight(now) + 6 * DAY_MS);
  }
  fillGroup(quest.dailyQuest, config.DailyQuestConfig);
  fillGroup(quest.weeklyQuest, config.WeeklyQuestConfig);
  if (!quest.campaignQuest || typeof quest.campaignQuest !== 'object') quest.campaignQuest = {};
  for (const chain of CHAINS) {
    if (!Number.isInteger(quest.campaignQuest[chain])) quest.campaignQuest[chain] = 0;
  }
  return quest;
}

// The part after the intro's last one: (last step id + 1000) / 1000, as the client reckons it.
function introDonePart(config) {
  const rows = config.IntroTutorialConfig || [];
  if (rows.length === 0) return 1;
  return Math.floor((rows[rows.length - 1].partId + 1000) / 1000);
}

// POST /user/set.completed.tutorial: { part, feature }.
function setCompletedTutorial(config, request, player, now) {
  const { part, feature } = request;
  if (typeof feature !== 'string' || feature === '' || feature === '__proto__') {
    return failure('The tutorial save names no feature');
  }
  if (!Number.isInteger(part) || part < 0) return failure(`The tutorial save of ${feature} has no step`);
  const isIntro = feature === 'intro';
  if (!isIntro && !(config.StageTriggerTutorialConfig || []).some((row) =>
    String(row.featurePartId).split('-')[0] === feature)) {
    return failure(`There is no tutorial "${feature}"`);
  }
  const features = player.tutorial.features;
  const saved = Number.isInteger(features[feature]) ? features[feature] : 0;
  if (part > saved) features[feature] = part;
  const iap = player.iap;
  if (isIntro && part >= introDonePart(config) && saved < introDonePart(config)) {
    for (const offer of config.TriggerOfferConfig || []) {
      if (offer.trigger !== FINISH_TUTORIAL) continue;
      if (iap.listTriggerOffer.some((entry) => entry.id === offer.id)) continue;
      const endTime = offer.duration > 0 ? now + Math.round(offer.duration * 1000) : 0;
      iap.listTriggerOffer.push({ id: offer.id, timePurchased: 0, endTime });
    }
  }
  return head({ listTriggerOffer: iap.listTriggerOffer });
}

module.exports = { newQuestPart, refreshQuestPart, setCompletedTutorial, introDonePart };
