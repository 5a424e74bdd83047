#pragma once

#include <string>

namespace Brennic::External::Profile {

// One object kept in a local file.
template <class T>
class ILocalPersistentService {
public:
    virtual ~ILocalPersistentService() = default;
    virtual void Load() = 0;
    virtual void Save() = 0;
    virtual void Renew() = 0;
    virtual T& Get() = 0;
    virtual std::string ToRaw() const = 0;
    virtual void SetRaw(const std::string& content) = 0;
};

}  // namespace Brennic::External::Profile
