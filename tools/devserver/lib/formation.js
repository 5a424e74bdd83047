// The local game server's formation change: the client sends the five places of one saved
// formation (hero card ids, "main00" for the main character, "" for an empty place) and which
// formation it is ("" the campaign's, a dungeon boss id, a tower key). Rules of this server:
//   - a formation has exactly five places, each a text;
//   - the main character stands in it exactly once;
//   - every other filled place is a hero card the player owns, no card twice and no hero id twice;
//   - the formation id names the campaign, a dungeon boss of DungeonBossConfig or a tower of
//     OpenTowerConfig.
// A refused change leaves the player document as it was.
'use strict';

const SLOTS = 5;
const MAIN = 'main00';

function head(extra) {
  return Object.assign({ errorMessage: '', errorCode: 0, httpCode: 0, noticeObj: null }, extra);
}

function failure(message) {
  return head({ errorMessage: message });
}

// The reason the places cannot be a formation of `player`, or '' when they can.
function checkPlaces(places, player) {
  if (!Array.isArray(places) || places.length !== SLOTS || places.some((p) => typeof p !== 'string')) {
    return `A formation has ${SLOTS} places, each a text`;
  }
  if (places.filter((p) => p === MAIN).length !== 1) return 'A formation holds the main character once';
  const cards = player.inventory.characterCards || {};
  const heroes = new Set();
  const seen = new Set();
  for (const genId of places) {
    if (genId === '' || genId === MAIN) continue;
    if (!Object.prototype.hasOwnProperty.call(cards, genId)) return `The player owns no hero card "${genId}"`;
    if (seen.has(genId)) return `The hero card "${genId}" stands in the formation twice`;
    const heroId = cards[genId].characterId;
    if (heroes.has(heroId)) return `The hero "${heroId}" stands in the formation twice`;
    seen.add(genId);
    heroes.add(heroId);
  }
  return '';
}

function changeFormation(config, request, player) {
  const places = request.formation;
  const problem = checkPlaces(places, player);
  if (problem) return failure(problem);
  const id = typeof request.formationId === 'string' ? request.formationId : '';
  if (id === '') {
    player.formation.formationHeroes = places.slice();
  } else if ((config.DungeonBossConfig || []).some((row) => row.bossId === id)) {
    player.dungeon.formations[id] = places.slice();
  } else if ((config.OpenTowerConfig || []).some((row) => row.type === id)) {
    const infos = player.tower.towerInfos;
    if (!Object.prototype.hasOwnProperty.call(infos, id)) infos[id] = { floors: 1, lstHeroId: [] };
    infos[id].lstHeroId = places.slice();
  } else {
    return failure(`There is no formation "${id}"`);
  }
  return head();
}

module.exports = { changeFormation, checkPlaces };
