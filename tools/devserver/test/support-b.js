// Starts the local servers (devserver.js) for a test, on loopback in a temporary folder, and sends
// the game server raw HTTPS requests; and makes a game server in this process, for the rules that
// hang on the clock (the test sets the clock with node:test's mock timers).
//
//   const servers = await startServers();            t.after(() => servers.stop());
//   const { token, data } = await servers.login('device-1');
//   const reply = await servers.request('POST', '/user/switch.server', { token, body: { ... } });
//   reply.status; reply.json;
//   await servers.control('player-set u-1 lb.currentAreaStage 1009');   // 'OK player-set ...'
//
//   const game = localGame();  const { token } = game.login('device-1');
//   const [status, reply] = game.call('GET', '/user/refresh.time', token);
'use strict';

const { spawn } = require('child_process');
const fs = require('fs');
const https = require('https');
const os = require('os');
const path = require('path');
const { GameServer } = require('../lib/game-server');

const DEVSERVER = path.join(__dirname, '..', 'devserver.js');
const CONFIG = path.join(__dirname, '..', '..', '..', 'data', 'config', 'config.json');

class Servers {
  constructor(child, dir) {
    this.child = child;
    this.dir = dir;
    this.output = [];
    this.waiters = [];
    this.exited = false;
    let rest = '';
    child.stdout.on('data', (chunk) => {
      const lines = (rest + chunk).split('\n');
      rest = lines.pop();
      this.output.push(...lines);
      this.waiters = this.waiters.filter((waiter) => !waiter());
    });
    child.on('exit', () => {
      this.exited = true;
      this.waiters = this.waiters.filter((waiter) => !waiter());
    });
  }

  // The first line from `from` on that begins with `prefix`.
  waitFor(prefix, from = 0, ms = 30000) {
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => reject(new Error(`no line "${prefix}" from the servers`)), ms);
      const check = () => {
        const line = this.output.slice(from).find((l) => l.startsWith(prefix));
        if (line === undefined && !this.exited) return false;
        clearTimeout(timer);
        if (line !== undefined) resolve(line);
        else reject(new Error(`the servers ended before "${prefix}"`));
        return true;
      };
      if (!check()) this.waiters.push(check);
    });
  }

  async control(command) {
    const from = this.output.length;
    this.child.stdin.write(`${command}\n`);
    return (await this.waitFor('CTL ', from)).slice(4);
  }

  request(method, where, options = {}) {
    const headers = {};
    if (options.token) headers.Authorization = `Bearer ${options.token}`;
    const body = options.body === undefined ? undefined : JSON.stringify(options.body);
    return new Promise((resolve, reject) => {
      const req = https.request(new URL(where, this.origin), {
        method, headers, ca: this.cert, checkServerIdentity: () => undefined,
      }, (res) => {
        const chunks = [];
        res.on('data', (chunk) => chunks.push(chunk));
        res.on('end', () => {
          const text = Buffer.concat(chunks).toString('utf8');
          let json;
          try {
            json = JSON.parse(text);
          } catch (error) {
            json = undefined;
          }
          resolve({ status: res.statusCode, text, json });
        });
      });
      req.on('error', reject);
      req.end(body);
    });
  }

  async login(deviceId) {
    const reply = await this.request('POST', '/login',
      { body: { deviceId, accountTp: 'ANDROID', password: this.settings.loginPassword } });
    if (reply.status !== 200) throw new Error(`the login failed: ${reply.status} ${reply.text}`);
    return reply.json;
  }

  stop() {
    if (!this.exited) this.child.kill('SIGTERM');
    fs.rmSync(this.dir, { recursive: true, force: true });
  }
}

async function startServers() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'devserver-test-'));
  const child = spawn(process.execPath, [DEVSERVER, '--out', dir, '--control', 'stdin'],
    { stdio: ['pipe', 'pipe', 'inherit'] });
  const servers = new Servers(child, dir);
  try {
    const settingsFile = (await servers.waitFor('SETTINGS ')).slice('SETTINGS '.length);
    servers.origin = /game (https:\/\/[^,\s]+)/.exec(await servers.waitFor('portal https://'))[1];
    await servers.waitFor('READY');
    servers.settings = JSON.parse(fs.readFileSync(settingsFile, 'utf8'));
    servers.cert = fs.readFileSync(path.join(dir, 'devserver-cert.pem'));
  } catch (error) {
    servers.stop();
    throw error;
  }
  return servers;
}

// A game server of the sample configuration in this process. `call` sends one request: [status,
// reply].
function localGame() {
  const config = JSON.parse(fs.readFileSync(CONFIG, 'utf8'));
  const server = new GameServer({ config, password: '0000', portalDocument: () => ({}), storeKey: null,
    log: () => {} });
  return {
    server,
    config,
    call: (method, where, token, body) =>
      server.answer(method, where, token ? `Bearer ${token}` : undefined, body === undefined ? '' : JSON.stringify(body)),
    login(deviceId) {
      const [status, reply] = server.answer('POST', '/login', undefined,
        JSON.stringify({ deviceId, accountTp: 'ANDROID', password: '0000' }));
      if (status !== 200) throw new Error(`the login failed: ${status} ${reply.errorMessage}`);
      return reply;
    },
  };
}

module.exports = { startServers, localGame };
