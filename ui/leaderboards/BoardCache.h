#pragma once

#include <map>
#include <utility>

#include "ui/leaderboards/LeaderBoardDefine.h"

namespace Brennic::Ui::WallOfHonor {

// The replies a leaderboard screen fetched, one per key, each fresh for ten seconds of real time;
// the screen holds it, so the replies are kept while the screen stays loaded.
template <class Key, class Value>
class BoardCache {
public:
    static constexpr double CacheSeconds = 10;

    // Whether the reply of `key` was fetched less than CacheSeconds ago.
    bool IsFresh(const Key& key) const {
        const auto found = entries_.find(key);
        return found != entries_.end() && RealNow() - found->second.lastTimeRequest < CacheSeconds;
    }
    // The kept value of `key`, fresh or not; null when none was fetched.
    const Value* Find(const Key& key) const {
        const auto found = entries_.find(key);
        return found == entries_.end() ? nullptr : &found->second.value;
    }
    // Keeps `value` as the reply of `key`, fetched now.
    void Keep(const Key& key, Value value) { entries_[key] = Entry{std::move(value), RealNow()}; }

private:
    struct Entry {
        Value value;
        double lastTimeRequest = 0;
    };
    std::map<Key, Entry> entries_;
};

}  // namespace Brennic::Ui::WallOfHonor
