#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class AudioMixer;

// An output group of a mixer, which audio sources route their sound to.
class AudioMixerGroup {
public:
    AudioMixerGroup(std::string name, std::string path, std::weak_ptr<AudioMixer> mixer)
        : name_(std::move(name)), path_(std::move(path)), mixer_(std::move(mixer)) {}

    const std::string& name() const { return name_; }
    // "Master/Fx": the names from the mixer's first group down to this one.
    const std::string& path() const { return path_; }
    std::shared_ptr<AudioMixer> audioMixer() const { return mixer_.lock(); }

private:
    std::string name_;
    std::string path_;
    std::weak_ptr<AudioMixer> mixer_;
};

using AudioMixerGroupPtr = std::shared_ptr<AudioMixerGroup>;

// A mixer asset as state: a tree of groups and the parameters it exposes to code (levels in
// decibels, for example), each with a default value.
class AudioMixer : public std::enable_shared_from_this<AudioMixer> {
public:
    static std::shared_ptr<AudioMixer> Create(std::string name) {
        return std::shared_ptr<AudioMixer>(new AudioMixer(std::move(name)));
    }

    const std::string& name() const { return name_; }

    // Adds a group under `parent` (the top when none).
    AudioMixerGroupPtr AddGroup(std::string name, const AudioMixerGroupPtr& parent = nullptr);
    // The groups whose path starts with `subPath` ("Master" gives every group under it), in order.
    std::vector<AudioMixerGroupPtr> FindMatchingGroups(std::string_view subPath) const;

    void ExposeParameter(std::string name, float defaultValue);
    // False (and nothing changes) for a parameter that is not exposed.
    bool SetFloat(std::string_view name, float value);
    bool GetFloat(std::string_view name, float& value) const;
    // Back to the default value.
    bool ClearFloat(std::string_view name);

private:
    explicit AudioMixer(std::string name) : name_(std::move(name)) {}

    struct Parameter {
        float defaultValue = 0;
        float value = 0;
    };
    std::string name_;
    std::vector<AudioMixerGroupPtr> groups_;
    std::map<std::string, Parameter, std::less<>> parameters_;
};

}  // namespace Engine
