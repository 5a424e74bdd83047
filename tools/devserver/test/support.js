// Starts the local servers (devserver.js) for a test, on loopback in a temporary folder, and sends
// them raw HTTPS requests, well-formed or not; and makes a game server in this process, for the
// rules that hang on the clock (the test sets the clock with node:test's mock timers).
//
//   const { startServers } = require('./support');
//   test('...', async (t) => {
//     const servers = await startServers();
//     t.after(() => servers.stop());
//     const { token, data } = await servers.login('device-1');         // a new player: data.userId 'u-1'
//     const reply = await servers.request('POST', '/user/star.upgrade', { token, body: { ... } });
//     reply.status; reply.json;                                        // also reply.text, reply.headers
//     await servers.control('player-set u-1 dungeon.currentTicket 2');  // 'OK player-set ...'
//     servers.alive();                                                 // the process still runs
//   });
//
// `request(method, path, options)` goes to the game server unless `options.server` names another
// ('portal', 'content'); `options.body` is sent as it is when a string or a Buffer, else as JSON;
// `options.headers` are added. `open(method, path, options)` starts a request and leaves its body to
// the test: it gives { req, reply }, `req` the request stream to write to, `reply` a promise of the
// answer as `request` gives it. `servers.lines(prefix)` are the lines the servers printed so far that
// begin with `prefix`, and `await servers.waitFor(prefix, { count })` waits for the count-th of them
// (a line may come after the answer); `servers.origins` are the servers' addresses, `servers.dir`
// their folder and `servers.settings` the deployment settings they wrote (the portal token, the
// login password, the pinned keys).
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
      for (const line of lines) this.output.push(line);
      this.waiters = this.waiters.filter((waiter) => !waiter());
    });
    child.on('exit', () => {
      this.exited = true;
      this.waiters = this.waiters.filter((waiter) => !waiter());
    });
  }

  // Resolves with the `count`th line from line `from` on that begins with `prefix`, once printed;
  // rejects when the process ends first or the line does not come within 30 s.
  waitFor(prefix, { from = 0, count = 1 } = {}) {
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => reject(new Error(`no line "${prefix}" from the servers`)), 30000);
      const check = () => {
        const line = this.output.slice(from).filter((l) => l.startsWith(prefix))[count - 1];
        if (line !== undefined || this.exited) {
          clearTimeout(timer);
          if (line !== undefined) resolve(line);
          else reject(new Error(`the servers ended before "${prefix}"`));
          return true;
        }
        return false;
      };
      if (!check()) this.waiters.push(check);
    });
  }

  lines(prefix) {
    return this.output.filter((line) => line.startsWith(prefix));
  }

  alive() {
    return !this.exited;
  }

  async control(command) {
    const from = this.output.length;
    this.child.stdin.write(`${command}\n`);
    return (await this.waitFor('CTL ', { from })).slice(4);
  }

  open(method, where, options = {}) {
    const url = new URL(where, this.origins[options.server || 'game']);
    const headers = Object.assign({}, options.headers);
    if (options.token) headers.Authorization = `Bearer ${options.token}`;
    const req = https.request(url, {
      method,
      headers,
      ca: this.cert,
      // The certificate names 127.0.0.1 only as its subject: the client pins its key instead.
      checkServerIdentity: () => undefined,
    });
    const reply = new Promise((resolve, reject) => {
      req.on('error', reject);
      req.on('response', (res) => {
        const chunks = [];
        res.on('data', (chunk) => chunks.push(chunk));
        res.on('error', reject);
        res.on('end', () => {
          const text = Buffer.concat(chunks).toString('utf8');
          let json;
          try {
            json = JSON.parse(text);
          } catch (error) {
            json = undefined;
          }
          resolve({ status: res.statusCode, headers: res.headers, text, json });
        });
      });
    });
    return { req, reply };
  }

  request(method, where, options = {}) {
    const { body } = options;
    const payload = body === undefined ? null
      : (typeof body === 'string' || Buffer.isBuffer(body) ? body : JSON.stringify(body));
    const { req, reply } = this.open(method, where, options);
    req.end(payload === null ? undefined : payload);
    return reply;
  }

  // Logs in the device `deviceId` (a new player the first time); resolves with the login's reply.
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

// Starts the servers and resolves once they are ready.
async function startServers() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'devserver-test-'));
  const child = spawn(process.execPath, [DEVSERVER, '--out', dir, '--control', 'stdin'],
    { stdio: ['pipe', 'pipe', 'inherit'] });
  const servers = new Servers(child, dir);
  try {
    const settingsFile = (await servers.waitFor('SETTINGS ')).slice('SETTINGS '.length);
    const addresses = await servers.waitFor('portal https://');
    await servers.waitFor('READY');
    servers.settings = JSON.parse(fs.readFileSync(settingsFile, 'utf8'));
    servers.cert = fs.readFileSync(path.join(dir, 'devserver-cert.pem'));
    const origin = (name) => new RegExp(`${name} (\\w+://[^,\\s]+)`).exec(addresses)[1];
    servers.origins = { portal: origin('portal'), content: origin('content'), game: origin('game'),
      realtime: origin('realtime') };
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
