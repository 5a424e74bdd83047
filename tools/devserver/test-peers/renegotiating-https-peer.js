// HTTPS peer that renegotiates: a TLS 1.2 listener on 127.0.0.1 and a free port that answers the
// first request on each connection at once and, before answering any later request on the same
// connection, asks the client for a new handshake (answering only once it is done). Prints
// "PORT <port>", then "CONNECTION <n>" per TLS connection, "RENEGOTIATING <n>" per attempt and
// "RENEGOTIATED <n>" per attempt the client went along with. Every answer is 200 with the
// connection's number as its body. Ends when its standard input closes.
//
//   node renegotiating-https-peer.js KEY CERT
'use strict';
const fs = require('fs');
const https = require('https');

const [keyFile, certFile] = process.argv.slice(2);
if (!keyFile || !certFile) {
  console.error('usage: node renegotiating-https-peer.js KEY CERT');
  process.exit(2);
}

let connections = 0;
const server = https.createServer(
  { key: fs.readFileSync(keyFile), cert: fs.readFileSync(certFile), maxVersion: 'TLSv1.2' },
  (req, res) => {
    const socket = req.socket;
    const answer = () => {
      res.writeHead(200, { 'Content-Type': 'text/plain' });
      res.end(String(socket.connectionNumber));
    };
    req.resume();
    req.on('end', () => {
      socket.requests = (socket.requests || 0) + 1;
      if (socket.requests === 1) return answer();
      console.log(`RENEGOTIATING ${socket.connectionNumber}`);
      socket.renegotiate({ rejectUnauthorized: false }, (err) => {
        if (err) {
          socket.destroy();
          return;
        }
        console.log(`RENEGOTIATED ${socket.connectionNumber}`);
        answer();
      });
    });
  });
server.keepAliveTimeout = 30000;
server.on('secureConnection', (socket) => {
  connections += 1;
  socket.connectionNumber = connections;
  // A refused renegotiation ends the connection with an error.
  socket.on('error', () => socket.destroy());
  console.log(`CONNECTION ${connections}`);
});
server.listen(0, '127.0.0.1', () => console.log(`PORT ${server.address().port}`));

process.stdin.on('end', () => process.exit(0));
process.stdin.on('close', () => process.exit(0));
process.stdin.resume();
