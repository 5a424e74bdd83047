/*
 * Turns the races of a team into a list of buff ids and a flat list of stat bonuses. CheckTeamBuff
 * counts the races, takes the two special ones out of the count, and picks rows from what is left;
 * UpdateIdBuff then parses each picked row and appends it. The order matters: Transcended fighters
 * must be gone before the Immortal ones are shared out, and those must be added before the race
 * pattern is judged.
 */
#include "battle/logic/director/TeamBuffManager.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "battle/logic/fighter/Character.h"
#include "model/config/ConfigAll.h"
#include "platform/core/Log.h"
#include "server/rules/Utilities.h"

namespace Brennic::Game::Logic {

namespace {

using Server::Enum::RaceCharacterType;
using Server::Enum::TeamBuffCondition;

// The first row of that condition (and, for SameRace, that number of heroes), or null.
const Server::ConfigModel::TeamBuff* FirstRow(const Server::ConfigAll& config, TeamBuffCondition condition,
                                              int totalHeroes) {
    // The first matching row wins, so table order decides between duplicates. A full house ignores
    // totalHeroes, which is why its caller can pass 0.
    for (const auto& row : config.TeamBuff)
        if (row.condition == condition &&
            (condition == TeamBuffCondition::FullHouse || row.totalHeroes == totalHeroes))
            return &row;
    return nullptr;
}

}  // namespace

void TeamBuffManager::CheckTeamBuff(const std::vector<Character*>& listCharacter,
                                    const Server::ConfigAll& config) {
    ResetData();
    // Race counts, in the order each race first occurs.
    std::vector<std::pair<RaceCharacterType, int>> counts;
    for (const Character* character : listCharacter) {
        const RaceCharacterType race = character->Model.Race;
        auto it =
            std::find_if(counts.begin(), counts.end(), [race](const auto& c) { return c.first == race; });
        if (it == counts.end())
            counts.emplace_back(race, 1);
        else
            ++it->second;
    }
    auto take = [&counts](RaceCharacterType race) {
        auto it =
            std::find_if(counts.begin(), counts.end(), [race](const auto& c) { return c.first == race; });
        if (it == counts.end())
            return 0;
        const int n = it->second;
        counts.erase(it);
        return n;
    };
    auto apply = [this](const Server::ConfigModel::TeamBuff* row) {
        if (row)
            UpdateIdBuff(*row);
    };

    // These rows stack: three Transcended fighters get the rows for 1, 2 and 3, but not one for 4.
    if (const int transcended = take(RaceCharacterType::Transcended); transcended > 0)
        for (const auto& row : config.TeamBuff)
            if (row.condition == TeamBuffCondition::Transcended && row.totalHeroes <= transcended)
                UpdateIdBuff(row);

    // Immortals count as members of the largest other race; on a tie, the race met first. Races of
    // 2 and 1 with one Immortal become 3 and 1, and 2 and 2 become 3 and 2, a full house. With no
    // other race left they are looked up by their own number.
    if (const int immortal = take(RaceCharacterType::Immortal); immortal > 0) {
        if (counts.empty()) {
            apply(FirstRow(config, TeamBuffCondition::SameRace, immortal));
            return;
        }
        auto largest = std::max_element(counts.begin(), counts.end(),
                                        [](const auto& a, const auto& b) { return a.second < b.second; });
        largest->second += immortal;
    }

    auto has = [&counts](int n) {
        return std::any_of(counts.begin(), counts.end(), [n](const auto& c) { return c.second == n; });
    };
    // Three and two must be tested before three alone, or the full house would never be reached.
    if (has(5))
        apply(FirstRow(config, TeamBuffCondition::SameRace, 5));
    else if (has(4))
        apply(FirstRow(config, TeamBuffCondition::SameRace, 4));
    else if (has(3) && has(2))
        apply(FirstRow(config, TeamBuffCondition::FullHouse, 0));
    else if (has(3))
        apply(FirstRow(config, TeamBuffCondition::SameRace, 3));
}

void TeamBuffManager::UpdateIdBuff(const Server::ConfigModel::TeamBuff& teamBuff) {
    const std::vector<Model::BonusStat>* read = nullptr;
    try {
        // Parsing comes before either list is touched, so a row that throws leaves neither an id
        // nor part of its bonuses behind.
        read = &readBonuses.Of(teamBuff.stat, [](std::string_view text) {
            return Rpg::Utils::Utilities::ParseStringToListBonusStat(text);
        });
    } catch (const std::invalid_argument& error) {
        Engine::Log::Error("Team buff \"" + teamBuff.id + "\" skipped: " + error.what());
        return;
    }
    const std::vector<Model::BonusStat>& bonuses = *read;
    listIdBuff.push_back(teamBuff.id);
    listBonusStat.insert(listBonusStat.end(), bonuses.begin(), bonuses.end());
}

void TeamBuffManager::ResetData() {
    listIdBuff.clear();
    listBonusStat.clear();
}

}  // namespace Brennic::Game::Logic
