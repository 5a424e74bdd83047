#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "framework/profile/ILocalPersistentService.h"
#include "platform/core/Files.h"
#include "platform/core/World.h"
#include "platform/json/Json.h"

namespace Brennic::External::Profile {

// One object of type T stored as plain JSON (public fields by name, no type tags, one line) in the
// file at a full path. Nothing in the game uses it yet. Main thread only.
template <class T>
class LocalPersistentService final : public ILocalPersistentService<T> {
public:
    explicit LocalPersistentService(std::string fullPath) : _fullPath(std::move(fullPath)) {}
    LocalPersistentService(std::string fullPath, const std::string& content)
        : _fullPath(std::move(fullPath)) {
        SetRaw(content);
    }

    // Called with each new default object made by `Renew`, before it is saved.
    std::function<void(T&)> OnInitDefaultValue;

    // Nothing when an object is held; a missing file renews it; otherwise reads the file (throws
    // Engine::Json::Error when it cannot be read).
    void Load() override {
        if (_obj)
            return;
        Engine::Files& files = Engine::World::Current().files();
        if (!files.Exists(_fullPath)) {
            Renew();
            return;
        }
        std::optional<std::string> text = files.ReadText(_fullPath);
        if (!text)
            throw std::runtime_error("LocalPersistentService: cannot read " + _fullPath);
        _obj = Engine::Json::Parse<T>(*text);
    }

    // Writes the held object (atomically); nothing when none is held.
    void Save() override {
        if (!_obj)
            return;
        Engine::World::Current().files().WriteText(_fullPath, Engine::Json::Write(*_obj));
    }

    void Renew() override {
        _obj.emplace();
        if (OnInitDefaultValue)
            OnInitDefaultValue(*_obj);
        Save();
    }

    // Throws std::logic_error when no object is held.
    T& Get() override {
        if (!_obj)
            throw std::logic_error("LocalPersistentService: no object is held; Load it first");
        return *_obj;
    }

    std::string ToRaw() const override { return _obj ? Engine::Json::Write(*_obj) : "null"; }

    // Reads `content` into a new object, holds it and saves it; throws Engine::Json::Error on bad
    // content, keeping what was held.
    void SetRaw(const std::string& content) override {
        _obj = Engine::Json::Parse<T>(content);
        Save();
    }

private:
    std::optional<T> _obj;
    std::string _fullPath;
};

}  // namespace Brennic::External::Profile
