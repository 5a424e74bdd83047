// HTTPS peer for the transport tests: one TLS listener on 127.0.0.1 per key and certificate pair
// given on the command line, each on a free port. Prints "PORT <index> <port>" per listener, then
// "READY". Ends when its standard input closes.
//
//   /echo          200, a JSON description of the request it received (verb, headers, body)
//   /empty         200 with an empty body
//   /status/<n>    status n with the body "status <n> body"
//   /slow          never answers
//   /bytes         200 with 256 bytes 0..255
//   /connections   200 with the number of TLS connections this listener accepted
//   /drop          reads the request, then closes the connection without a reply
//   /drops         200 with the number of requests /drop has read
//   /redirect      302 to /echo, with the body "moved"
//   /chunked/<n>   200 with n bytes "x", sent in pieces without a length
//   /sized/<n>     200 with n bytes "x" and their length
//   /after/<ms>    200 with the body "after <ms>", once ms milliseconds have passed
'use strict';
const fs = require('fs');
const https = require('https');

const pairs = process.argv.slice(2);
if (pairs.length === 0 || pairs.length % 2 !== 0) {
  console.error('usage: node https-peer.js KEY CERT [KEY CERT ...]');
  process.exit(2);
}

function handler(state) {
  return (req, res) => {
    const chunks = [];
    req.on('data', (c) => chunks.push(c));
    req.on('end', () => {
      const body = Buffer.concat(chunks);
      const path = req.url.split('?')[0];
      if (path === '/echo') {
        const reply = JSON.stringify({
          method: req.method,
          contentType: req.headers['content-type'] === undefined ? null : req.headers['content-type'],
          authorization: req.headers['authorization'] === undefined ? null : req.headers['authorization'],
          contentLength: req.headers['content-length'] === undefined ? null : req.headers['content-length'],
          custom: req.headers['x-custom'] === undefined ? null : req.headers['x-custom'],
          body: body.toString('utf8'),
        });
        res.writeHead(200, { 'Content-Type': 'application/json' });
        res.end(reply);
      } else if (path === '/empty') {
        res.writeHead(200);
        res.end();
      } else if (path.startsWith('/status/')) {
        const code = parseInt(path.substring('/status/'.length), 10);
        res.writeHead(code, { 'Content-Type': 'text/plain' });
        res.end(`status ${code} body`);
      } else if (path === '/slow') {
        // Held open until the client gives up.
      } else if (path === '/bytes') {
        const bytes = Buffer.alloc(256);
        for (let i = 0; i < 256; ++i) bytes[i] = i;
        res.writeHead(200, { 'Content-Type': 'application/octet-stream' });
        res.end(bytes);
      } else if (path === '/redirect') {
        res.writeHead(302, { 'Location': '/echo', 'Content-Type': 'text/plain' });
        res.end('moved');
      } else if (path.startsWith('/chunked/')) {
        let left = parseInt(path.substring('/chunked/'.length), 10);
        res.writeHead(200, { 'Content-Type': 'application/octet-stream' });
        while (left > 0) {
          const piece = Math.min(left, 4096);
          res.write(Buffer.alloc(piece, 'x'));
          left -= piece;
        }
        res.end();
      } else if (path.startsWith('/sized/')) {
        const bytes = Buffer.alloc(parseInt(path.substring('/sized/'.length), 10), 'x');
        res.writeHead(200, { 'Content-Type': 'application/octet-stream', 'Content-Length': bytes.length });
        res.end(bytes);
      } else if (path.startsWith('/after/')) {
        const delay = parseInt(path.substring('/after/'.length), 10);
        setTimeout(() => {
          res.writeHead(200, { 'Content-Type': 'text/plain' });
          res.end(`after ${delay}`);
        }, delay);
      } else if (path === '/drop') {
        state.drops += 1;
        req.socket.destroy();
      } else if (path === '/drops') {
        res.writeHead(200, { 'Content-Type': 'text/plain' });
        res.end(String(state.drops));
      } else if (path === '/connections') {
        res.writeHead(200, { 'Content-Type': 'text/plain' });
        res.end(String(state.connections));
      } else {
        res.writeHead(404, { 'Content-Type': 'text/plain' });
        res.end('no such path');
      }
    });
  };
}

let pending = pairs.length / 2;
for (let i = 0; i < pairs.length; i += 2) {
  const index = i / 2;
  const state = { connections: 0, drops: 0 };
  const server = https.createServer(
    { key: fs.readFileSync(pairs[i]), cert: fs.readFileSync(pairs[i + 1]) }, handler(state));
  server.keepAliveTimeout = 30000;
  server.on('secureConnection', () => { state.connections += 1; });
  server.listen(0, '127.0.0.1', () => {
    console.log(`PORT ${index} ${server.address().port}`);
    if (--pending === 0) console.log('READY');
  });
}

process.stdin.on('end', () => process.exit(0));
process.stdin.on('close', () => process.exit(0));
process.stdin.resume();
