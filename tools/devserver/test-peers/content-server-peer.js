// Content-server peer for the asset tests: one TLS listener on 127.0.0.1 that serves the files of a
// folder (the manifest and the bundles) below a path prefix. Prints "PORT <port>" and "READY"; ends
// when its standard input closes.
//
//   node content-server-peer.js KEY CERT FOLDER [PREFIX]
//
//   <PREFIX>/<path>      200 with the file FOLDER/<path>, 404 when there is none (nothing outside
//                        FOLDER is ever served)
//   /_control?path=P&mode=M[&times=N][&ms=D]
//                        the next N requests of <PREFIX>/P (all of them without `times`; P "*" for
//                        every file without a rule of its own) misbehave:
//                          cut       the first half of the file only, with a matching length
//                          foreign   a file that is not a bundle
//                          status    status D (500 unless given) with a text body
//                          drop      the connection is closed without an answer
//                          delay     the file, after D milliseconds
//                          normal    the file (ends an earlier rule)
//   /_events             200, JSON: every request of a file so far, in order, as
//                        {"event": "start" | "end", "path": P}
//   /_reset              200; forgets the rules and the events
'use strict';
const fs = require('fs');
const https = require('https');
const path = require('path');

const [keyFile, certFile, folderArg, prefixArg] = process.argv.slice(2);
if (!keyFile || !certFile || !folderArg) {
  console.error('usage: node content-server-peer.js KEY CERT FOLDER [PREFIX]');
  process.exit(2);
}
const folder = path.resolve(folderArg);
const prefix = (prefixArg || '').replace(/\/+$/, '');

let rules = new Map();  // path -> {mode, times, ms}
let events = [];

function ruleFor(file) {
  const key = rules.has(file) ? file : '*';
  const rule = rules.get(key);
  if (!rule) return null;
  if (rule.times !== undefined) {
    rule.times -= 1;
    if (rule.times <= 0) rules.delete(key);
  }
  return rule.mode === 'normal' ? null : rule;
}

function reply(res, status, body, type) {
  res.writeHead(status, { 'Content-Type': type || 'text/plain', 'Content-Length': Buffer.byteLength(body) });
  res.end(body);
}

function serveFile(req, res, relative) {
  const target = path.resolve(folder, relative);
  if (target !== folder && !target.startsWith(folder + path.sep)) {
    reply(res, 404, 'outside the content folder');
    return;
  }
  events.push({ event: 'start', path: relative });
  const finish = () => events.push({ event: 'end', path: relative });
  const rule = ruleFor(relative);
  fs.readFile(target, (error, data) => {
    if (error) {
      finish();
      reply(res, 404, 'no such file');
      return;
    }
    if (rule && rule.mode === 'drop') {
      finish();
      req.socket.destroy();
      return;
    }
    if (rule && rule.mode === 'status') {
      finish();
      reply(res, rule.ms || 500, `status ${rule.ms || 500} body`);
      return;
    }
    let body = data;
    if (rule && rule.mode === 'cut') body = data.subarray(0, Math.floor(data.length / 2));
    if (rule && rule.mode === 'foreign') body = Buffer.from('PK\u0003\u0004 this is a zip archive, not a bundle');
    const send = () => {
      finish();
      res.writeHead(200, { 'Content-Type': 'application/octet-stream', 'Content-Length': body.length });
      res.end(body);
    };
    if (rule && rule.mode === 'delay') setTimeout(send, rule.ms || 100);
    else send();
  });
}

const server = https.createServer(
  { key: fs.readFileSync(keyFile), cert: fs.readFileSync(certFile) },
  (req, res) => {
    const url = new URL(req.url, 'https://127.0.0.1');
    let pathname;
    try {
      pathname = decodeURIComponent(url.pathname);
    } catch (error) {
      reply(res, 400, 'bad path');
      return;
    }
    if (pathname === '/_control') {
      const file = url.searchParams.get('path') || '';
      const times = url.searchParams.get('times');
      const ms = url.searchParams.get('ms');
      rules.set(file, {
        mode: url.searchParams.get('mode') || 'normal',
        times: times === null ? undefined : parseInt(times, 10),
        ms: ms === null ? undefined : parseInt(ms, 10),
      });
      reply(res, 200, 'ok');
    } else if (pathname === '/_events') {
      reply(res, 200, JSON.stringify(events), 'application/json');
    } else if (pathname === '/_reset') {
      rules = new Map();
      events = [];
      reply(res, 200, 'ok');
    } else if (pathname.startsWith(prefix + '/')) {
      serveFile(req, res, pathname.substring(prefix.length + 1));
    } else {
      reply(res, 404, 'no such path');
    }
  });
server.keepAliveTimeout = 30000;
server.listen(0, '127.0.0.1', () => {
  console.log(`PORT ${server.address().port}`);
  console.log('READY');
});

process.stdin.on('end', () => process.exit(0));
process.stdin.on('close', () => process.exit(0));
process.stdin.resume();
