/*
 * Keeps a mixer's groups in a flat list, with the tree expressed by slash-separated paths, and its
 * exposed parameters in a map by name. Parameter calls work only on names passed to
 * ExposeParameter before.
 */
#include "platform/media/AudioMixer.h"

namespace Engine {

AudioMixerGroupPtr AudioMixer::AddGroup(std::string name, const AudioMixerGroupPtr& parent) {
    std::string path = parent ? parent->path() + "/" + name : name;
    // The group holds its mixer weakly, since the mixer owns the group and a strong pointer back
    // would keep both alive forever.
    auto group = std::make_shared<AudioMixerGroup>(std::move(name), std::move(path), weak_from_this());
    groups_.push_back(group);
    return group;
}

std::vector<AudioMixerGroupPtr> AudioMixer::FindMatchingGroups(std::string_view subPath) const {
    std::vector<AudioMixerGroupPtr> found;
    for (const AudioMixerGroupPtr& group : groups_) {
        const std::string& path = group->path();
        // The prefix must end at a whole name: "Master" matches "Master" and "Master/Fx" but not
        // "MasterFx". An empty `subPath` matches every group.
        if (path.compare(0, subPath.size(), subPath) == 0 &&
            (path.size() == subPath.size() || subPath.empty() || path[subPath.size()] == '/')) {
            found.push_back(group);
        }
    }
    return found;
}

void AudioMixer::ExposeParameter(std::string name, float defaultValue) {
    // Exposing a name again replaces its default and also resets its current value.
    parameters_.insert_or_assign(std::move(name), Parameter{defaultValue, defaultValue});
}

bool AudioMixer::SetFloat(std::string_view name, float value) {
    auto it = parameters_.find(name);
    if (it == parameters_.end())
        return false;
    it->second.value = value;
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& value) const {
    auto it = parameters_.find(name);
    if (it == parameters_.end())
        return false;
    value = it->second.value;
    return true;
}

bool AudioMixer::ClearFloat(std::string_view name) {
    auto it = parameters_.find(name);
    if (it == parameters_.end())
        return false;
    it->second.value = it->second.defaultValue;
    return true;
}

}  // namespace Engine
