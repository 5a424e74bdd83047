#pragma once

// The bodies of the polymorphic converters, included only by the source file that compiles one
// family (see SkillJson.h).

#include <cstddef>

#include "model/skills/SkillJson.h"

namespace Brennic::Game::Model {

template <class Base>
void PolymorphicConverter<Base>::Read(const Engine::Json::Value& v, std::shared_ptr<Base>& out,
                                      Engine::Json::Context& c) {
    Engine::Json::detail::ReadPolymorphic<Base>(v, out, c);
}

template <class Base>
boost::json::value PolymorphicConverter<Base>::Write(const std::shared_ptr<Base>& v,
                                                     const Engine::Json::WriteContext& c) {
    if (!v)
        return nullptr;
    return Engine::Json::detail::WritePolymorphic<Base>(*v, c);
}

template <class Base>
void PolymorphicListConverter<Base>::Read(const Engine::Json::Value& v,
                                          std::vector<std::shared_ptr<Base>>& out, Engine::Json::Context& c) {
    using List = std::vector<std::shared_ptr<Base>>;
    const Engine::Json::Value list = Engine::Json::detail::ListArray(v, Engine::Json::TypeNameOf<List>(), c);
    List read;
    read.reserve(list.Size());
    std::size_t i = 0;
    for (const Engine::Json::Value entry : list.Elements()) {
        auto scope = c.Index(i++);
        if (entry.IsNull())
            c.Fail("a list entry is null");
        std::shared_ptr<Base> made;
        PolymorphicConverter<Base>::Read(entry, made, c);
        read.push_back(std::move(made));
    }
    out = std::move(read);
}

template <class Base>
boost::json::value PolymorphicListConverter<Base>::Write(const std::vector<std::shared_ptr<Base>>& v,
                                                         const Engine::Json::WriteContext& c) {
    using List = std::vector<std::shared_ptr<Base>>;
    boost::json::array a;
    a.reserve(v.size());
    for (const auto& entry : v)
        a.push_back(PolymorphicConverter<Base>::Write(entry, c));
    return Engine::Json::detail::ListValue(std::move(a), Engine::Json::TypeNameOf<List>(), c);
}

}  // namespace Brennic::Game::Model
