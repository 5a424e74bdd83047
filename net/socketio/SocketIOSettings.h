#pragma once

#include <string>

namespace SkeinSocketIO::SocketIO {

// How the client reaches the socket server and how it watches the connection. Every duration is in
// milliseconds except the two fields named in seconds.
struct SocketIOSettings {
    // Host name of the socket server, without scheme.
    std::string url;
    // 0 leaves the port out of the address.
    int port = 0;
    // Not consulted: the address always begins "ws://".
    bool sslEnabled = false;
    // How long the realtime connection waits for a lost connection to come back; not read here.
    int reconnectTime = 0;
    // Age after which an awaited acknowledgement is dropped.
    int timeToDropAck = 0;
    // How long the ping thread waits for the pong.
    int pingTimeout = 2000;
    // Pause between the end of one ping check and the next ping.
    int pingInterval = 3000;
    // Seconds in the background after which the ping thread closes the connection.
    float autoDcBackgorundSecond = 60;
    // Seconds the realtime connection waits for the first connection; not read here.
    float connectTimeOut = 10;
};

}  // namespace SkeinSocketIO::SocketIO
