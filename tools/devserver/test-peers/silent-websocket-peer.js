// A WebSocket peer that goes silent: a plain TCP server on 127.0.0.1 and a free port that completes
// the WebSocket upgrade of each connection, sends the text frames it is given, and from then on
// reads without ever answering: no close, no pong, and it never ends a connection itself. Prints
// "PORT <port>", then "CONNECTED" per connection, "CLOSE-FRAME" and "PING-FRAME" per close and ping
// frame received, "RECV <text>" per text frame and "ENDED" when the client has ended a connection.
// With "drop", it drops each connection a tenth of a second after the upgrade instead of going
// silent: "reset" cuts it abruptly (a TCP reset), "end" half-closes it (it sends its end and goes on
// reading); it prints "DROPPED" then. Ends when its standard input closes.
//
//   node silent-websocket-peer.js '{"frames": ["0{...}", "40"], "drop": "reset"}'
'use strict';
const crypto = require('crypto');
const net = require('net');

const script = JSON.parse(process.argv[2] || '{}');
const frames = script.frames || [];
const drop = script.drop || '';

function textFrame(text) {
  const payload = Buffer.from(text);
  let header;
  if (payload.length < 126) {
    header = Buffer.from([0x81, payload.length]);
  } else if (payload.length < 65536) {
    header = Buffer.alloc(4);
    header[0] = 0x81;
    header[1] = 126;
    header.writeUInt16BE(payload.length, 2);
  } else {
    header = Buffer.alloc(10);
    header[0] = 0x81;
    header[1] = 127;
    header.writeBigUInt64BE(BigInt(payload.length), 2);
  }
  return Buffer.concat([header, payload]);
}

// Reads the client's frames from `buffer`; returns what is left of an incomplete one.
function readFrames(buffer) {
  for (;;) {
    if (buffer.length < 2) return buffer;
    const opcode = buffer[0] & 0x0f;
    const masked = (buffer[1] & 0x80) !== 0;
    let length = buffer[1] & 0x7f;
    let offset = 2;
    if (length === 126) {
      if (buffer.length < 4) return buffer;
      length = buffer.readUInt16BE(2);
      offset = 4;
    } else if (length === 127) {
      if (buffer.length < 10) return buffer;
      length = Number(buffer.readBigUInt64BE(2));
      offset = 10;
    }
    const mask = masked ? buffer.subarray(offset, offset + 4) : null;
    if (masked) offset += 4;
    if (buffer.length < offset + length) return buffer;
    const payload = Buffer.from(buffer.subarray(offset, offset + length));
    if (mask) for (let i = 0; i < payload.length; ++i) payload[i] ^= mask[i % 4];
    if (opcode === 0x8) console.log('CLOSE-FRAME');
    else if (opcode === 0x9) console.log('PING-FRAME');
    else if (opcode === 0x1) console.log(`RECV ${payload.toString()}`);
    buffer = buffer.subarray(offset + length);
  }
}

const server = net.createServer((socket) => {
  let pending = Buffer.alloc(0);
  let upgraded = false;
  socket.on('data', (chunk) => {
    pending = Buffer.concat([pending, chunk]);
    if (!upgraded) {
      const end = pending.indexOf('\r\n\r\n');
      if (end < 0) return;
      const key = /sec-websocket-key:\s*(\S+)/i.exec(pending.subarray(0, end).toString());
      const accept = crypto.createHash('sha1')
        .update((key ? key[1] : '') + '258EAFA5-E914-47DA-95CA-C5AB0DC85B11').digest('base64');
      socket.write('HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n' +
                   `Sec-WebSocket-Accept: ${accept}\r\n\r\n`);
      upgraded = true;
      console.log('CONNECTED');
      for (const frame of frames) socket.write(textFrame(frame));
      pending = pending.subarray(end + 4);
      if (drop) {
        setTimeout(() => {
          if (drop === 'reset') socket.resetAndDestroy();
          else socket.end();
          console.log('DROPPED');
        }, 100);
      }
    }
    pending = readFrames(pending);
  });
  socket.on('error', () => {});
  socket.on('close', () => console.log('ENDED'));
});
server.listen(0, '127.0.0.1', () => console.log(`PORT ${server.address().port}`));

process.stdin.on('end', () => process.exit(0));
process.stdin.on('close', () => process.exit(0));
process.stdin.resume();
