/*
 * Defines the converter templates that SkillJson.h only declares. The list forms handle the array
 * and pass each entry to the single-pointer form, which hands over to the engine's polymorphic
 * reader and writer.
 */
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
void PolymorphicConverter<Base>::Write(const std::shared_ptr<Base>& v, Engine::Json::Writer& w) {
    // The engine's writer takes a reference, so an empty pointer has to be turned into null before
    // it is dereferenced.
    if (v)
        Engine::Json::detail::WritePolymorphic<Base>(*v, w);
    else
        w.Null();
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
        // The scope lasts for one pass, and the first entry has index 0.
        auto scope = c.Index(i++);
        // Checked before the entry is read, so that null never counts as a valid element.
        if (entry.IsNull())
            c.Fail("a list entry is null");
        std::shared_ptr<Base> made;
        PolymorphicConverter<Base>::Read(entry, made, c);
        read.push_back(std::move(made));
    }
    // Reached only after the last entry, so out never holds a half-read list.
    out = std::move(read);
}

template <class Base>
void PolymorphicListConverter<Base>::Write(const std::vector<std::shared_ptr<Base>>& v,
                                           Engine::Json::Writer& w) {
    using List = std::vector<std::shared_ptr<Base>>;
    w.BeginList(Engine::Json::TypeNameOf<List>(), v.size());
    for (const auto& entry : v)
        PolymorphicConverter<Base>::Write(entry, w);
    w.EndList();
}

}  // namespace Brennic::Game::Model
