// Scripted server for the server-client tests, playing the game server, the portal and the content
// server: one TLS listener on 127.0.0.1 with the key and certificate given on the command line, on
// a free port. Prints "PORT <port>", then "READY". Ends when its standard input closes.
//
// The test picks each reply through the base address it gives the client: the first segments of
// the path say what to answer, the rest is the operation's own path.
//
//   /reply/<status>/<body>/<operation path>         answers at once
//   /delay/<ms>/<status>/<body>/<operation path>    answers after <ms> milliseconds
//   /hang/<operation path>                          never answers
//   /seq/<name>/<script>/<operation path>           answers the script's replies in turn, one per
//                                                   request to that name, the last one repeated;
//                                                   <script> is a JSON list of [status, body] pairs
//   /file/<file>/<operation path>                   answers 200 with a file of the repository (its
//                                                   path from the root), or 404 when it is missing
//   /dir/<folder>/<path>                            answers 200 with the file <path> of a folder of
//                                                   the repository, or 404 when it is missing
//
// <body>, <script>, <file> and <folder> are in base64url ("-" for an empty body). A status of 0 in a script
// closes the connection without an answer. Every request is printed as
//   REQ {"id":n,"method":"POST","path":"/user/level.up","query":"a=1","contentType":...,"authorization":...,"body":"..."}
// and a request that the client gives up on before it was answered as
//   ABORT <id> <milliseconds since it arrived>
'use strict';
const fs = require('fs');
const https = require('https');
const path = require('path');

const root = path.resolve(__dirname, '..', '..', '..');
const sequences = new Map();

if (process.argv.length !== 4) {
  console.error('usage: node game-server-peer.js KEY CERT');
  process.exit(2);
}

function decode(segment) {
  return segment === '-' ? '' : Buffer.from(segment, 'base64url').toString('utf8');
}

let nextId = 0;

function handle(req, res) {
  const chunks = [];
  req.on('data', (c) => chunks.push(c));
  req.on('end', () => {
    const id = ++nextId;
    const arrived = Date.now();
    const [pathPart, query = null] = req.url.split(/\?(.*)/s);
    const segments = pathPart.split('/').slice(1);
    let status = 200;
    let body = '';
    let delay = 0;
    let hang = false;
    let rest = [];
    if (segments[0] === 'reply' && segments.length >= 3) {
      status = parseInt(segments[1], 10);
      body = decode(segments[2]);
      rest = segments.slice(3);
    } else if (segments[0] === 'delay' && segments.length >= 4) {
      delay = parseInt(segments[1], 10);
      status = parseInt(segments[2], 10);
      body = decode(segments[3]);
      rest = segments.slice(4);
    } else if (segments[0] === 'hang') {
      hang = true;
      rest = segments.slice(1);
    } else if (segments[0] === 'seq' && segments.length >= 3) {
      const script = JSON.parse(decode(segments[2]));
      const turn = sequences.get(segments[1]) || 0;
      sequences.set(segments[1], turn + 1);
      [status, body] = script[Math.min(turn, script.length - 1)];
      rest = segments.slice(3);
    } else if (segments[0] === 'file' && segments.length >= 2) {
      const file = path.resolve(root, decode(segments[1]));
      if (file.startsWith(root + path.sep) && fs.existsSync(file)) {
        body = fs.readFileSync(file, 'utf8');
      } else {
        status = 404;
        body = 'no such file';
      }
      rest = segments.slice(2);
    } else if (segments[0] === 'dir' && segments.length >= 3) {
      const folder = path.resolve(root, decode(segments[1]));
      const file = path.resolve(folder, segments.slice(2).map(decodeURIComponent).join('/'));
      if (folder.startsWith(root + path.sep) && file.startsWith(folder + path.sep) && fs.existsSync(file)) {
        body = fs.readFileSync(file);
      } else {
        status = 404;
        body = 'no such file';
      }
      rest = segments.slice(2);
    } else {
      status = 404;
      body = 'no such script';
      rest = segments;
    }
    const header = (name) => (req.headers[name] === undefined ? null : req.headers[name]);
    console.log('REQ ' + JSON.stringify({
      id,
      method: req.method,
      path: '/' + rest.join('/'),
      query,
      contentType: header('content-type'),
      authorization: header('authorization'),
      body: Buffer.concat(chunks).toString('utf8'),
    }));
    let answered = false;
    res.on('close', () => {
      if (!answered) console.log(`ABORT ${id} ${Date.now() - arrived}`);
    });
    if (hang) return;
    if (status === 0) {
      req.socket.destroy();
      return;
    }
    setTimeout(() => {
      answered = true;
      res.writeHead(status, { 'Content-Type': 'application/json' });
      res.end(body);
    }, delay);
  });
}

const server = https.createServer(
  { key: fs.readFileSync(process.argv[2]), cert: fs.readFileSync(process.argv[3]) }, handle);
server.keepAliveTimeout = 30000;
server.listen(0, '127.0.0.1', () => {
  console.log(`PORT ${server.address().port}`);
  console.log('READY');
});

process.stdin.on('end', () => process.exit(0));
process.stdin.on('close', () => process.exit(0));
process.stdin.resume();
