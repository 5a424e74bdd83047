#pragma once

#include <string>
#include <vector>

#include "model/config/ConfigAll.h"
#include "tests/support/Texts.h"
#include "tests/ui/herowidgets/HeroTest.h"

#include "ui/battle/BattleResources.h"

namespace Brennic::Ui::InGame::Testing {

// The hero widgets' world with the battle widgets and a TeamBuff table of ten rows "TB0".."TB9"
// (rows 0 to 3 by race, 4 to 9 Transcended), with the attack bonuses "0.1" to "0.9" and "0.10".
class BattleWidgetTest : public HeroTest {
protected:
    BattleWidgetTest() {
        RegisterBattleWidgets(world());
        auto& config = const_cast<Server::ConfigAll&>(*server().DataConfigs);
        for (int i = 0; i < 10; ++i) {
            Server::ConfigModel::TeamBuff row;
            row.id = "TB" + std::to_string(i);
            row.totalHeroes = 3;
            row.condition = i < 4 ? Server::Enum::TeamBuffCondition::SameRace
                                  : Server::Enum::TeamBuffCondition::Transcended;
            row.stat = "Attack-0." + std::to_string(i + 1);
            config.TeamBuff.push_back(row);
        }
        config.PrepareData();
        Brennic::Testing::AddTexts(texts, {{"STRING_ATK", "ATK"}});
    }
};

}  // namespace Brennic::Ui::InGame::Testing
