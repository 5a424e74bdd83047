/*
 * Turns the realtime messages into JSON text and back through the shared JSON library.
 */
#include "server/realtime/SocketModels.h"

#include "platform/json/Json.h"

namespace Brennic::External::InternalSocket {

std::string ToJson(const LoginSendModel& model) {
    return Engine::Json::Write(model);
}

std::string ToJson(const LogoutSendModel& model) {
    return Engine::Json::Write(model);
}

template <class Model>
Model FromJson(std::string_view data) {
    return Engine::Json::Parse<Model>(data);
}

// The template's body is visible only in this source, so each reply type needs a line here or its
// callers fail to link.
template LoginReceiveModel FromJson<LoginReceiveModel>(std::string_view);
template LogoutReceiveModel FromJson<LogoutReceiveModel>(std::string_view);
template ForceDcReceiveModel FromJson<ForceDcReceiveModel>(std::string_view);

}  // namespace Brennic::External::InternalSocket
