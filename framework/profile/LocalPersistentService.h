#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>

#include "framework/profile/ILocalPersistentService.h"
#include "platform/core/Files.h"
#include "platform/json/Json.h"

namespace Brennic::External::Profile {

// One object of type T stored as plain JSON (public fields by name, no type tags, one line) in the
// file at a full path on disk (not a name inside the data folder). Nothing in the game uses it yet.
// Main thread only.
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
        std::error_code missing;
        if (!std::filesystem::exists(_fullPath, missing)) {
            Renew();
            return;
        }
        std::ifstream in(_fullPath, std::ios::binary);
        std::ostringstream text;
        if (in)
            text << in.rdbuf();
        if (!in || in.bad())
            throw std::runtime_error("LocalPersistentService: cannot read " + _fullPath);
        _obj = Engine::Json::Parse<T>(text.str());
    }

    // Writes the held object (atomically); nothing when none is held.
    void Save() override {
        if (!_obj)
            return;
        Engine::Files::WriteAtomic(_fullPath, Engine::Json::Write(*_obj));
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
