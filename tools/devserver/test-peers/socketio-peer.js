// Socket.IO 2 peer for the realtime tests, on 127.0.0.1 and a free port. Prints "PORT <port>",
// then a line per connection ("CONNECTED") and per event received ("EVENT <name> <data>").
// Ends when its standard input closes.
//
//   "echo" (data)        emits "echo" back with the same data, or acknowledges with it when asked
//   "push"               emits "pushed" {"n":1} and "forceDisconnect" {"checkId":0,"disconnectType":1}
//   "late" ({delay}, ack) acknowledges with "late" after `delay` milliseconds
//   "stats" (ack)        acknowledges with {"connections": n, "pings": n}
//   "kick"               closes the connection from the server side
//   "login", "logout" ({checkId, ...})  answer with the same event and {"checkId": checkId}, unless
//                        muted
//   "mute" ({events})    stops answering the named events on this connection
//   "say" ({name, data, delay})  emits <name> with <data> after <delay> milliseconds
'use strict';
const http = require('http');
const io = require('socket.io');

const server = http.createServer();
const sio = io(server, { serveClient: false });
const stats = { connections: 0, pings: 0 };

sio.on('connection', (socket) => {
  stats.connections += 1;
  console.log('CONNECTED');
  socket.conn.on('packet', (packet) => {
    if (packet.type === 'ping') stats.pings += 1;
  });
  socket.use((packet, next) => {
    const [name, data] = packet;
    console.log(`EVENT ${name} ${typeof data === 'function' ? '' : JSON.stringify(data)}`);
    next();
  });
  socket.on('echo', (...args) => {
    const ack = typeof args[args.length - 1] === 'function' ? args.pop() : null;
    if (ack) {
      ack(...args);
    } else {
      socket.emit('echo', ...args);
    }
  });
  socket.on('push', () => {
    socket.emit('pushed', { n: 1 });
    socket.emit('forceDisconnect', { checkId: 0, disconnectType: 1 });
  });
  socket.on('late', (data, ack) => {
    if (typeof ack === 'function') setTimeout(() => ack('late'), (data && data.delay) || 0);
  });
  socket.on('stats', (ack) => {
    if (typeof ack === 'function') ack({ connections: stats.connections, pings: stats.pings });
  });
  socket.on('kick', () => socket.disconnect(true));
  const muted = new Set();
  for (const name of ['login', 'logout']) {
    socket.on(name, (data) => {
      if (!muted.has(name)) socket.emit(name, { checkId: data && data.checkId });
    });
  }
  socket.on('mute', (data) => {
    for (const name of (data && data.events) || []) muted.add(name);
  });
  socket.on('say', (data) => {
    if (!data) return;
    setTimeout(() => socket.emit(data.name, data.data), data.delay || 0);
  });
});

server.listen(0, '127.0.0.1', () => console.log(`PORT ${server.address().port}`));

process.stdin.on('end', () => process.exit(0));
process.stdin.on('close', () => process.exit(0));
process.stdin.resume();
