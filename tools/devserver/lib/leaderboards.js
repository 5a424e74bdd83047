// The local game server's leaderboards and progression rewards, over the players it keeps. Rules of
// this server (not of any other):
//   - the four boards "normalLb:currentAreaStage", "normalLb:humanScore", "normalLb:beastScore" and
//     "normalLb:machineScore" rank the players by their `lb` value, highest first (earlier players
//     first on a tie); a player with nothing above 0 is not ranked (rank 0); a list holds the top 100;
//   - milestone n of a progression (StageProgression by `stage`, the race tables by `score`) is
//     occupied by the first player seen at or beyond it, and stays theirs;
//   - once occupied, every player may claim a milestone's reward, one after the other from the first,
//     each once: the server picks the next one and pays its reward.
'use strict';

const BOARD_TYPE = 'normalLb';
const BOARDS = ['currentAreaStage', 'humanScore', 'beastScore', 'machineScore'];
const LIST_SIZE = 100;
const PROGRESSIONS = {
  humanProgression: { table: 'HumanProgression', column: 'score', value: (p) => p.lb.humanScore },
  beastProgression: { table: 'BeastProgression', column: 'score', value: (p) => p.lb.beastScore },
  machineProgression: { table: 'MachineProgression', column: 'score', value: (p) => p.lb.machineScore },
  stageProgression: { table: 'StageProgression', column: 'stage', value: (p) => p.lb.currentAreaStage },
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

function pointOf(player, board) {
  const value = (player.lb || {})[board];
  return Number.isInteger(value) ? value : 0;
}

function row(player, rank, point) {
  return {
    rank,
    nickName: player.mainCharacter.nickName,
    currentLevel: player.progress.currentLevel,
    userId: player.userId,
    avatarId: player.mainCharacter.avatarId,
    point,
  };
}

// The handlers of these operations for `server` (a GameServer): "METHOD /path" -> handler.
function operations(server) {
  const occupants = new Map();  // progression type -> list of occupants, milestone order
  const players = () => [...server.players.values()];

  function ranking(board) {
    return players()
      .map((player, order) => ({ player, order, point: pointOf(player, board) }))
      .filter((entry) => entry.point > 0)
      .sort((a, b) => b.point - a.point || a.order - b.order);
  }

  // The occupants of a progression after seating every player who has reached a free milestone.
  function seated(type) {
    const progression = PROGRESSIONS[type];
    const milestones = server.config[progression.table] || [];
    const list = occupants.get(type) || [];
    const now = Date.now();
    while (list.length < milestones.length) {
      const need = milestones[list.length][progression.column];
      const first = players().find((player) => (progression.value(player) || 0) >= need);
      if (!first) break;
      list.push({
        userId: first.userId,
        nickName: first.mainCharacter.nickName,
        currentLevel: first.progress.currentLevel,
        avatarId: first.mainCharacter.avatarId,
        timestamp: now,
      });
    }
    occupants.set(type, list);
    return list;
  }

  function claimed(player, type) {
    const value = ((player.wohData || {}).currentReward || {})[type];
    return Number.isInteger(value) ? value : -1;
  }

  return {
    'GET /user/all.top1.lb': () => {
      const data = {};
      for (const board of BOARDS) {
        const [leader] = ranking(board);
        if (leader) data[`${BOARD_TYPE}:${board}`] = row(leader.player, 1, leader.point);
      }
      return head({ data });
    },
    'POST /user/lb.detail': (request, player) => {
      const name = typeof request.lbName === 'string' ? request.lbName : '';
      const board = BOARDS.find((b) => `${BOARD_TYPE}:${b}` === name);
      if (!board) return failure(`There is no leaderboard "${name.slice(0, 40)}"`);
      const ranked = ranking(board);
      const listLb = ranked.slice(0, LIST_SIZE).map((entry, i) => row(entry.player, i + 1, entry.point));
      const self = ranked.findIndex((entry) => entry.player === player);
      return head({ listLb, selfRank: self < 0 ? 0 : self + 1 });
    },
    'GET /user/progression.check.unclaimed.reward': (request, player) => {
      const data = {};
      for (const type of Object.keys(PROGRESSIONS)) data[type] = seated(type).length - 1 > claimed(player, type);
      return head({ data });
    },
    'POST /user/status.progression': (request) => {
      const type = request.progressionName;
      if (!Object.prototype.hasOwnProperty.call(PROGRESSIONS, type)) return failure('There is no such progression');
      const data = {};
      seated(type).forEach((occupant, n) => { data[String(n)] = occupant; });
      return head({ data });
    },
    'POST /user/progression.reward': (request, player) => {
      const type = request.progressionName;
      if (!Object.prototype.hasOwnProperty.call(PROGRESSIONS, type)) return failure('There is no such progression');
      const next = claimed(player, type) + 1;
      if (next >= seated(type).length) return failure('No milestone reward is waiting');
      const milestone = server.config[PROGRESSIONS[type].table][next];
      const itemsGet = {};
      for (const [id, amount] of parseAmounts(milestone.reward)) {
        player.inventory.items[id] = (player.inventory.items[id] || 0) + amount;
        itemsGet[id] = player.inventory.items[id];
      }
      player.wohData = player.wohData || {};
      player.wohData.currentReward = Object.assign({}, player.wohData.currentReward, { [type]: next });
      server.log(`MILESTONE ${player.userId} ${type} ${next}`);
      return head({ itemsGet, currentReward: player.wohData.currentReward });
    },
  };
}

module.exports = { operations };
