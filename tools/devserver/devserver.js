// The local servers the client runs against, on loopback: the portal, the content server, the game
// server and the realtime server. Each run makes a fresh key pair and self-signed certificate for
// 127.0.0.1 (with openssl), serves the three HTTPS servers with it and writes the client's
// deployment settings (the portal address, this run's portal token and login password, and the
// pinned key) to <DIR>/deployment.json, readable by its owner only. No secret is ever printed.
//
//   node tools/devserver/devserver.js --out DIR [--control stdin]
//
// The run's store key pair (Ed25519) stands for the store vendor's: the game server checks receipts
// with its public half, and its private half, written to <DIR>/store-signing-key.pem (owner only),
// is for the scripted store that signs receipts in tests.
//
// Prints "SETTINGS <file>", then "READY" once every server listens, then a line per request
// ("REQ <server> <method> <path>") and per event of note. Stops on SIGINT or SIGTERM; with
// `--control stdin` it reads commands from its standard input, one per line, answers each with
// "CTL OK <command>" (or "CTL ERR <reason>"), and stops when the input closes:
//
//   force-disconnect [TYPE]   the realtime server sends "forceDisconnect" with disconnectType TYPE
//                             (0 maintenance, 1 update, 2 forced log-out; 2 when left out) to every
//                             connected client
//   realtime-silent EVENT     the realtime server no longer answers EVENT ("login" or "logout")
//   reject-tokens             every token issued so far stops working (the next operation is 401)
//   portal-status N           the portal's server status from now on (0, 1 or 2)
//   reply METHOD PATH STATUS FIELDS
//                             the game server answers the next METHOD PATH with HTTP STATUS and the
//                             response head merged with FIELDS (a JSON object), once, before any
//                             token check; several go out in the order given
//   player-set USER FIELD VALUE
//                             sets the dotted FIELD of player USER's document to VALUE (JSON)
//   mail-add USER FIELDS      adds a mail to player USER's mailbox from FIELDS (a JSON object: title,
//                             content, rewardsId, senderId, createdAt, expireTime, status, mailId)
//   new-player-intro N        players made from now on have the intro saved at part N (0 or more;
//                             by default the intro counts as done)
'use strict';

// A run of these servers answers some hundreds of requests: the optimising compiler's work on them
// costs more than its code saves in that time, and on a machine with one core it takes the core
// from the client it serves. Set before anything else is compiled.
require('v8').setFlagsFromString('--no-opt');

const { execFileSync } = require('child_process');
const crypto = require('crypto');
const fs = require('fs');
const http = require('http');
const https = require('https');
const path = require('path');
const readline = require('readline');
const io = require('socket.io');
const { GameServer } = require('./lib/game-server');

const root = path.resolve(__dirname, '..', '..');
const data = path.join(root, 'data');
const HOST = '127.0.0.1';
const BUNDLE_VERSION = 'local';
const STORE_PACKAGE = 'com.brennic.emberlode';

function usage() {
  console.error('usage: node devserver.js --out DIR [--control stdin]');
  process.exit(2);
}

const args = process.argv.slice(2);
let outDir = null;
let controlStdin = false;
for (let i = 0; i < args.length; i += 1) {
  if (args[i] === '--out' && i + 1 < args.length) outDir = path.resolve(args[++i]);
  else if (args[i] === '--control' && args[i + 1] === 'stdin') { controlStdin = true; i += 1; }
  else usage();
}
if (!outDir) usage();

// One line on standard output. Written straight to the stream: console.log's formatting and its
// inspector hook cost more than the request the line reports.
function log(line) {
  process.stdout.write(`${line}\n`);
}

// --- Keys and settings ------------------------------------------------------------------------

function makeCertificate(dir) {
  const key = path.join(dir, 'devserver-key.pem');
  const cert = path.join(dir, 'devserver-cert.pem');
  execFileSync('openssl', ['req', '-x509', '-newkey', 'rsa:2048', '-nodes', '-days', '2', '-subj', `/CN=${HOST}`,
    '-keyout', key, '-out', cert], { stdio: ['ignore', 'ignore', 'pipe'] });
  fs.chmodSync(key, 0o600);
  // The pin: the lowercase hexadecimal of the certificate's RSA public key in DER (PKCS #1).
  const publicKey = crypto.createPublicKey(fs.readFileSync(cert));
  const pin = publicKey.export({ type: 'pkcs1', format: 'der' }).toString('hex');
  return { key: fs.readFileSync(key), cert: fs.readFileSync(cert), pin };
}

function randomText(alphabet, length) {
  let text = '';
  for (const byte of crypto.randomBytes(length)) text += alphabet[byte % alphabet.length];
  return text;
}

fs.mkdirSync(outDir, { recursive: true });
const tls = makeCertificate(outDir);
const portalToken = randomText('abcdefghijklmnopqrstuvwxyz0123456789', 32);
const loginPassword = randomText('0123456789', 4);
const storeKeys = crypto.generateKeyPairSync('ed25519');
const storeKeyFile = path.join(outDir, 'store-signing-key.pem');
fs.writeFileSync(storeKeyFile, storeKeys.privateKey.export({ type: 'pkcs8', format: 'pem' }), { mode: 0o600 });
fs.chmodSync(storeKeyFile, 0o600);
const config = JSON.parse(fs.readFileSync(path.join(data, 'config', 'config.json'), 'utf8'));

// --- Servers ----------------------------------------------------------------------------------

const ports = {};
let portalStatus = 2;

function origin(name) {
  return `https://${HOST}:${ports[name]}`;
}

function portalDocument() {
  return {
    api: { url: origin('game'), version: '1' },
    assetBundle: { url: `${origin('content')}/bundles`, version: BUNDLE_VERSION },
    cfgClient: {
      allConfig: `${origin('content')}/documents/config.json`,
      allSkillConfig: `${origin('content')}/documents/skills.json`,
      localizationConfig: `${origin('content')}/documents/texts.json`,
    },
    versionInfo: { androidAppId: STORE_PACKAGE, description: 'local', iosAppId: '', status: portalStatus },
    socketInfo: { host: HOST, port: ports.realtime, idleTimeToDc: 300, timeReconnect: 5 },
  };
}

function send(res, status, body, type) {
  const payload = Buffer.isBuffer(body) ? body : Buffer.from(body);
  res.writeHead(status, { 'Content-Type': type || 'application/json', 'Content-Length': payload.length });
  res.end(payload);
}

// The largest request body read: far above the largest the client sends (a store receipt, a list
// of card ids), far below what the process can hold as one string.
const MAX_BODY_BYTES = 4 * 1024 * 1024;

// A game server's refusal: the client's response head with `message`.
function refusal(message) {
  return { errorMessage: message, errorCode: 0, httpCode: 0, noticeObj: null };
}

// Answers 500 to a request whose handler threw, which alone fails: the servers go on serving.
function failed(name, req, res, error) {
  log(`ERROR ${name} ${req.method} ${pathOf(req)}: ${error && error.message}`);
  if (res.headersSent) return res.destroy();
  if (name === 'game') send(res, 500, JSON.stringify(refusal('The server failed on this request')));
  else send(res, 500, 'the server failed on this request', 'text/plain');
}

// `handler(req, res, ...)` with an exception answered by `failed`.
function guarded(name, handler) {
  return (req, res, ...rest) => {
    try {
      handler(req, res, ...rest);
    } catch (error) {
      failed(name, req, res, error);
    }
  };
}

// Reads the request body and hands it to `done` as text; a body above MAX_BODY_BYTES, declared or
// sent, is refused with 413 as soon as it shows, and the connection closes without reading the rest.
function readBody(req, res, done) {
  const tooLarge = () => {
    log(`413 ${req.method} ${pathOf(req)}`);
    res.setHeader('Connection', 'close');
    send(res, 413, JSON.stringify(refusal('The request body is too large')));
  };
  if (Number(req.headers['content-length']) > MAX_BODY_BYTES) return tooLarge();
  const chunks = [];
  let size = 0;
  req.on('data', (chunk) => {
    if (size > MAX_BODY_BYTES) return;
    size += chunk.length;
    if (size > MAX_BODY_BYTES) return tooLarge();
    chunks.push(chunk);
  });
  req.on('error', () => {});  // the client went away: there is no one to answer
  req.on('end', () => {
    if (size <= MAX_BODY_BYTES) done(req, res, Buffer.concat(chunks).toString('utf8'));
  });
}

function pathOf(req) {
  try {
    return decodeURIComponent(new URL(req.url, `https://${HOST}`).pathname);
  } catch (error) {
    return null;
  }
}

const portal = https.createServer({ key: tls.key, cert: tls.cert }, guarded('portal', (req, res) => {
  const where = pathOf(req);
  log(`REQ portal ${req.method} ${where}`);
  if (where !== '/version' || req.method !== 'GET') {
    send(res, 404, 'no such document', 'text/plain');
  } else if (req.headers.authorization !== `Bearer ${portalToken}`) {
    send(res, 401, 'the portal token is wrong', 'text/plain');
  } else {
    send(res, 200, JSON.stringify(portalDocument()));
  }
}));

// The documents and the bundle set: nothing outside their folders is ever served.
const documents = {
  '/documents/config.json': path.join(data, 'config', 'config.json'),
  '/documents/skills.json': path.join(data, 'skills', 'SkillManager.json'),
  '/documents/texts.json': path.join(data, 'texts', 'LocalizationConfig.json'),
};
const bundles = path.join(data, 'bundles');

function contentFile(where) {
  if (documents[where]) return documents[where];
  const match = /^\/bundles\/(android|ios)\/([^/]+)\/(.+)$/.exec(where);
  if (!match || match[2] !== BUNDLE_VERSION) return null;
  const file = path.resolve(bundles, match[3]);
  return file.startsWith(bundles + path.sep) ? file : null;
}

// The bytes of each content file served so far, with the size and modification time they were read
// at: a client's start-up asks for some ninety files in a few milliseconds, and a file changed on
// the disk is read again.
const contentCache = new Map();

function contentBytes(file) {
  try {
    const stat = fs.statSync(file);
    const cached = contentCache.get(file);
    if (cached && cached.size === stat.size && cached.mtimeMs === stat.mtimeMs) return cached.bytes;
    const bytes = fs.readFileSync(file);
    contentCache.set(file, { size: stat.size, mtimeMs: stat.mtimeMs, bytes });
    return bytes;
  } catch (error) {
    contentCache.delete(file);
    return null;
  }
}

const content = https.createServer({ key: tls.key, cert: tls.cert }, guarded('content', (req, res) => {
  const where = pathOf(req);
  log(`REQ content ${req.method} ${where}`);
  const file = where && req.method === 'GET' ? contentFile(where) : null;
  const bytes = file ? contentBytes(file) : null;
  if (!bytes) send(res, 404, 'no such file', 'text/plain');
  else send(res, 200, bytes, 'application/octet-stream');
}));

const gameServer = new GameServer({ config, password: loginPassword, portalDocument, storeKey: storeKeys.publicKey,
  log });
const game = https.createServer({ key: tls.key, cert: tls.cert }, guarded('game', (req, res) => {
  const where = pathOf(req);
  readBody(req, res, guarded('game', (req, res, body) => {
    log(`REQ game ${req.method} ${where}`);
    const [status, reply] = where === null
      ? [400, refusal('bad path')]
      : gameServer.answer(req.method, where, req.headers.authorization, body);
    send(res, status, JSON.stringify(reply));
  }));
}));

const realtimeHttp = http.createServer();
const realtime = io(realtimeHttp, { serveClient: false });
const unanswered = new Set();  // realtime events the server leaves without a reply ('realtime-silent')
realtime.on('connection', (socket) => {
  log('RT connected');
  for (const name of ['login', 'logout']) {
    socket.on(name, (message) => {
      try {
        const checkId = message && Number.isInteger(message.checkId) ? message.checkId : 0;
        log(`RT ${name} ${message && typeof message.uid === 'string' ? message.uid : ''}`.trimEnd());
        if (name === 'logout') log(`RT logout fields ${Object.keys(message || {}).sort().join(',')}`);
        if (unanswered.has(name)) return;
        socket.emit(name, { checkId });
      } catch (error) {
        log(`ERROR realtime ${name}: ${error && error.message}`);  // this message alone fails
      }
    });
  }
  socket.on('disconnect', () => log('RT disconnected'));
});

function forceDisconnect(type) {
  const sockets = Object.values(realtime.sockets.sockets);
  for (const socket of sockets) socket.emit('forceDisconnect', { checkId: 0, disconnectType: type });
  return sockets.length;
}

// --- Start and stop ---------------------------------------------------------------------------

function listen(name, server) {
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(0, HOST, () => {
      ports[name] = server.address().port;
      resolve();
    });
  });
}

function writeSettings() {
  const file = path.join(outDir, 'deployment.json');
  const settings = {
    portalUrl: origin('portal'),
    portalToken,
    loginPassword,
    pinnedKeys: { cdn: tls.pin, portal: tls.pin, logic: [tls.pin, '', '', ''] },
    storePackageId: STORE_PACKAGE,
    realtimeHost: '',
  };
  fs.writeFileSync(file, JSON.stringify(settings, null, 2) + '\n', { mode: 0o600 });
  fs.chmodSync(file, 0o600);
  return file;
}

let stopping = false;
function stop() {
  if (stopping) return;
  stopping = true;
  realtime.close();
  for (const server of [portal, content, game]) server.close();
  setTimeout(() => process.exit(0), 200).unref();
}

// The JSON text of a control command's argument, or undefined when it is not JSON.
function parseJson(text) {
  try {
    return JSON.parse(text);
  } catch (error) {
    return undefined;
  }
}

function control(line) {
  const words = line.trim().split(/\s+/);
  const [command, argument] = words;
  if (!command) return;
  const log = (answer) => console.log(`CTL ${answer}`);
  if (command === 'force-disconnect') {
    const type = argument === undefined ? 2 : parseInt(argument, 10);
    if (!Number.isInteger(type)) return log(`ERR force-disconnect takes a number, not ${argument}`);
    log(`OK force-disconnect ${type} to ${forceDisconnect(type)} client(s)`);
  } else if (command === 'realtime-silent') {
    if (argument !== 'login' && argument !== 'logout') return log('ERR realtime-silent takes login or logout');
    unanswered.add(argument);
    log(`OK realtime-silent ${argument}`);
  } else if (command === 'reject-tokens') {
    log(`OK reject-tokens (${gameServer.rejectTokens()} token(s))`);
  } else if (command === 'portal-status') {
    const status = parseInt(argument, 10);
    if (![0, 1, 2].includes(status)) return log(`ERR portal-status takes 0, 1 or 2, not ${argument}`);
    portalStatus = status;
    log(`OK portal-status ${status}`);
  } else if (command === 'reply') {
    const [, method, where, statusText] = words;
    const status = parseInt(statusText, 10);
    const rest = words.slice(4).join(' ');
    const fields = rest ? parseJson(rest) : {};
    if (!method || !where || !(status >= 100 && status <= 599)) {
      return log('ERR reply takes METHOD PATH STATUS [FIELDS]');
    }
    if (fields === null || typeof fields !== 'object' || Array.isArray(fields)) {
      return log('ERR reply FIELDS must be a JSON object');
    }
    log(`OK reply ${method} ${where} ${status} (${gameServer.script(method, where, status, fields)} waiting)`);
  } else if (command === 'mail-add') {
    const [, user] = words;
    const fields = parseJson(words.slice(2).join(' '));
    if (!user || fields === null || typeof fields !== 'object' || Array.isArray(fields)) {
      return log('ERR mail-add takes USER FIELDS (a JSON object)');
    }
    const mailId = gameServer.addMail(user, fields);
    if (!mailId) return log(`ERR mail-add: no player ${user}`);
    log(`OK mail-add ${user} ${mailId}`);
  } else if (command === 'new-player-intro') {
    const part = parseInt(argument, 10);
    if (!(part >= 0) || String(part) !== argument) return log(`ERR new-player-intro takes a part, not ${argument}`);
    gameServer.newPlayerIntro = part;
    log(`OK new-player-intro ${part}`);
  } else if (command === 'player-set') {
    const [, user, field] = words;
    const value = parseJson(words.slice(3).join(' '));
    if (!user || !field || value === undefined) return log('ERR player-set takes USER FIELD VALUE (JSON)');
    if (!gameServer.setPlayerField(user, field, value)) {
      return log(`ERR player-set: no field ${field} of player ${user}`);
    }
    log(`OK player-set ${user} ${field}`);
  } else {
    log(`ERR unknown command ${command}`);
  }
}

Promise.all([listen('portal', portal), listen('content', content), listen('game', game),
  listen('realtime', realtimeHttp)]).then(() => {
  log(`SETTINGS ${writeSettings()}`);
  log(`portal ${origin('portal')}, content ${origin('content')}, game ${origin('game')}, ` +
      `realtime ws://${HOST}:${ports.realtime}`);
  log('READY');
  if (controlStdin) {
    const input = readline.createInterface({ input: process.stdin });
    input.on('line', control);
    input.on('close', stop);
  }
}, (error) => {
  console.error(`devserver: ${error.message}`);
  process.exit(1);
});

process.on('SIGINT', stop);
process.on('SIGTERM', stop);
