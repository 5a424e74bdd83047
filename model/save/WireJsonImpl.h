#pragma once

// The definitions behind WireJson.h, for the model groups' source files only: include this, then
// instantiate with BRENNIC_WIRE_JSON(Model) for each model of the group.

#include <string>
#include <string_view>

#include "model/save/WireJson.h"
#include "platform/json/Json.h"

namespace Brennic::Server {

template <class T>
std::string ToJson(const T& model) {
    return Engine::Json::Write(model);
}

template <class T>
std::optional<T> FromJson(std::string_view text) {
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos)
        return std::nullopt;
    // A null document leaves the optional empty.
    return Engine::Json::Parse<std::optional<T>>(text);
}

}  // namespace Brennic::Server

#define BRENNIC_WIRE_JSON(Model)                                       \
    template std::string Brennic::Server::ToJson<Model>(const Model&); \
    template std::optional<Model> Brennic::Server::FromJson<Model>(std::string_view);
