// A scripted Engine.IO 3 peer for the realtime tests: a bare WebSocket server on 127.0.0.1 and a
// free port that sends the frames it is given to each client that connects, so that tests can
// send what a real server never would. Prints "PORT <port>", "CONNECTED" per connection and
// "RECV <text>" for every frame it receives. With "dropFirst" it closes the first connection once
// its frames are sent and keeps the later ones; "dropFirst": "reset" cuts it abruptly instead (a
// TCP reset, no closing handshake). With "repeat" it sends that frame every "repeatMs"
// milliseconds on each connection. Ends when its standard input closes.
//
//   node engineio-raw-peer.js '{"frames": ["0{...}", "2", ...], "answerPings": true, "dropFirst": false}'
'use strict';
const WebSocket = require('ws');

const script = JSON.parse(process.argv[2] || '{}');
const frames = script.frames || [];
const answerPings = script.answerPings !== false;
let connections = 0;

const wss = new WebSocket.Server({ host: '127.0.0.1', port: 0, path: '/socket.io/' });
wss.on('listening', () => console.log(`PORT ${wss.address().port}`));
wss.on('connection', (ws) => {
  connections += 1;
  console.log('CONNECTED');
  ws.on('message', (data) => {
    const text = data.toString();
    console.log(`RECV ${text}`);
    if (answerPings && text === '2') ws.send('3');
  });
  for (const frame of frames) ws.send(frame);
  if (script.repeat) {
    const timer = setInterval(() => ws.send(script.repeat), script.repeatMs || 50);
    ws.on('close', () => clearInterval(timer));
  }
  if (script.dropFirst === 'reset' && connections === 1) ws._socket.resetAndDestroy();
  else if (script.dropFirst && connections === 1) ws.close();
});

process.stdin.on('end', () => process.exit(0));
process.stdin.on('close', () => process.exit(0));
process.stdin.resume();
