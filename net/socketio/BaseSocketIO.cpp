/*
 * Guards the connection id with a mutex, because a receive thread writes it while others read it.
 */
#include "net/socketio/BaseSocketIO.h"

namespace SkeinSocketIO::SocketIO {

std::string BaseSocketIO::SocketID() const {
    std::lock_guard lock(socketIdMutex_);
    return socketId_;
}

void BaseSocketIO::SetSocketID(std::string id) {
    std::lock_guard lock(socketIdMutex_);
    socketId_ = std::move(id);
}

}  // namespace SkeinSocketIO::SocketIO
