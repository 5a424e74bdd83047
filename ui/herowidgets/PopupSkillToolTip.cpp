/*
 * Fills the skill tooltip with a name, a description and a coloured list of levels. ShowSkill
 * sorts ids by shape: those starting with A or W go to ShowCharacterSkill, the rest are read as an
 * owner, a hyphen, a kind letter and a level digit. Texts come from localization keys assembled
 * from those pieces. For the second shape, the skill tables decide which levels are listed, and
 * the gameplay table, read at the first opening, supplies the unlock levels shown beside locked
 * ones.
 */
#include "ui/herowidgets/PopupSkillToolTip.h"

#include <algorithm>
#include <charconv>
#include <regex>

#include "framework/localization/LocalizationManager.h"
#include "framework/scenes/Global.h"
#include "framework/ui/UiTexts.h"
#include "model/config/ConfigAll.h"
#include "model/skills/SkillManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/text/Format.h"
#include "platform/ui/Text.h"
#include "server/manager/ServerManager.h"
#include "ui/widgets/CellParts.h"

namespace Brennic::Ui::InGame {

namespace {

// In the level lists grey marks levels not reached yet, white those already passed and cyan the
// current one. Each opening tag needs a kEnd after its text.
constexpr const char* kGrey = "<color=#aaaaaa>";
constexpr const char* kWhite = "<color=white>";
constexpr const char* kCyan = "<color=#00ffff>";
constexpr const char* kEnd = "</color>";

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

void SetShown(const Engine::Ref<Engine::GameObject>& object, bool shown) {
    if (Engine::GameObject* target = object.Get())
        target->SetActive(shown);
}

// Reads a list such as "1;20;40" into 1, 20 and 40, keeping the order, since UnlockLevel looks
// levels up by position.
std::vector<int> ReadLevels(const std::string& text, const char* column) {
    std::vector<int> levels;
    levels.reserve(3);
    size_t start = 0;
    while (start <= text.size()) {
        // A search that finds no semicolon returns npos, which the minimum turns into the end of
        // the text. The last piece then moves start past the size, and the loop ends.
        const size_t end = std::min(text.find(';', start), text.size());
        const std::string_view piece(text.data() + start, end - start);
        int value = 0;
        const auto [rest, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
        // The number must fill the whole piece, so "12a" is reported and skipped. Empty pieces,
        // such as the one after a trailing semicolon, are dropped silently.
        if (error == std::errc() && rest == piece.data() + piece.size())
            levels.push_back(value);
        else if (!piece.empty())
            Engine::Log::Warning(std::string("PopupSkillToolTip: GameplayConfig.") + column + " holds \"" +
                                 std::string(piece) + "\", which is not a level; it is skipped");
        start = end + 1;
    }
    return levels;
}

}  // namespace

std::string PopupSkillToolTip::SceneName() const {
    return std::string(Game::Constant::Global::SceneName::SkillToolTip);
}

void PopupSkillToolTip::OnActive(std::shared_ptr<Rpg::SceneManager::Data> data) {
    IsAsyncComplete = true;
    if (!isInitialized) {
        // The unlock levels are appended to their vectors, so reading them at every opening would
        // repeat them.
        isInitialized = true;
        ReadUnlockLevels();
    }
    ShowSkill(DataAs<SkillToolTipData>(data)->SkillId);
}

void PopupSkillToolTip::ReadUnlockLevels() {
    const Server::ConfigAll* config = CellParts::Config();
    if (!config || config->GameplayConfig.empty()) {
        Engine::Log::Warning("PopupSkillToolTip: there is no gameplay table; no unlock levels are shown");
        return;
    }
    const auto& row = config->GameplayConfig.front();
    for (int level : ReadLevels(row.levelActiveSkill, "levelActiveSkill"))
        levelUnlockActives.push_back(level);
    for (int level : ReadLevels(row.levelPassiveSkill, "levelPassiveSkill"))
        levelUnlockPassives.push_back(level);
}

// Index 0 stands for skill level 1. A level beyond the configured list gives 0.
int PopupSkillToolTip::UnlockLevel(bool isPassive, size_t index) const {
    const std::vector<int>& levels = isPassive ? levelUnlockPassives : levelUnlockActives;
    return index < levels.size() ? levels[index] : 0;
}

void PopupSkillToolTip::ShowSkill(const std::string& skillId) {
    // Shown again first, because a boss skill or an unreadable id in an earlier opening may have
    // hidden it.
    SetShown(nextLevelPanel, true);
    if (!skillId.empty() && (skillId[0] == 'A' || skillId[0] == 'W')) {
        ShowCharacterSkill(skillId);
        return;
    }
    const size_t hyphen = skillId.find('-');
    // The hyphen must be followed by a kind letter and a digit. An id that fails is shown raw as
    // the name, with the other texts emptied so that nothing of the last skill remains.
    if (hyphen == std::string::npos || hyphen + 2 >= skillId.size() || !IsDigit(skillId[hyphen + 2]) ||
        skillId.size() < 3) {
        Engine::Log::Warning("PopupSkillToolTip: the skill id \"" + skillId + "\" does not parse");
        CellParts::SetText(skillNameText, skillId);
        CellParts::SetText(skillDescriptionText, "");
        CellParts::SetText(nextLevelDescriptionText, "");
        SetShown(passive, false);
        SetShown(nextLevelPanel, false);
        return;
    }
    // For "H01-P2" the letter P means passive, the level is 2, and dropping the last three
    // characters leaves the owner "H01". Any letter other than P counts as active.
    const bool isPassive = skillId[hyphen + 1] == 'P';
    const int level = skillId[hyphen + 2] - '0';
    const std::string owner = skillId.substr(0, skillId.size() - 3);
    const bool isBoss = skillId[0] == 'B';

    std::vector<std::pair<std::string, int>> levels;  // id and level of each level the document has
    const Server::ServerManager* server = Server::ServerManager::Instance();
    const Server::SkillManager* skills = server ? server->SkillManager.get() : nullptr;
    // Tries every possible level and keeps those the skill tables know, so a skill with fewer
    // levels gets a shorter list. Without a skill manager the list stays empty.
    for (int k = 1; k <= MaxLevelCharacterSkill; ++k) {
        std::string id = Engine::Text::Format(isPassive ? "{0}-P{1}" : "{0}-A{1}", owner, k);
        const bool present = skills && (isPassive ? skills->DictPassiveSkill.contains(id)
                                                  : skills->DictActiveSkill.contains(id));
        if (present)
            levels.emplace_back(std::move(id), k);
    }

    CellParts::SetText(skillNameText, GetNameText(owner, level, isPassive));
    // A boss skill is described at its own level. Other skills are described at level 1, since
    // their further levels are listed below. Level 0 means not unlocked: the text turns grey and
    // gains the level at which the skill opens.
    const std::string description = GetDescriptionText(owner, isBoss ? level : 1, isPassive);
    CellParts::SetText(skillDescriptionText,
                       level != 0 ? HighlightNumbers(description)
                                  : kGrey + description + kEnd + GetUnlockTipText(UnlockLevel(isPassive, 0)));
    SetShown(passive, isPassive);
    if (isBoss) {
        SetShown(nextLevelPanel, false);
        return;
    }
    std::string next;
    for (const auto& [id, k] : levels) {
        const std::string text = GetDescriptionText(owner, k, isPassive);
        // At level 2 of 3, the first line is white, the second cyan and the third grey, with the
        // unlock level at index 2 added to the grey one.
        if (level < k)
            next += kGrey + text + kEnd +
                    GetUnlockTipText(UnlockLevel(isPassive, static_cast<size_t>(k - 1))) + "\n";
        else
            next += (k < level ? kWhite : kCyan) + text + kEnd + "\n";
    }
    CellParts::SetText(nextLevelDescriptionText, next);
}

void PopupSkillToolTip::ShowCharacterSkill(const std::string& skillId) {
    // Here the first letter sets the kind, and A means passive; in the hyphenated ids handled by
    // ShowSkill, an A after the hyphen means active.
    const bool isPassive = skillId[0] == 'A';
    const char last = skillId.back();
    if (!IsDigit(last))
        Engine::Log::Warning("PopupSkillToolTip: the equipment skill id \"" + skillId +
                             "\" ends without its level");
    const int level = IsDigit(last) ? last - '0' : 0;
    // Localization keys use underscores: "W01-2" becomes "W01_2", its name key is
    // "SKILL_ACTIVE_W01_2", and the stem "W01_" takes each listed level in turn.
    std::string key = skillId;
    std::replace(key.begin(), key.end(), '-', '_');
    const std::string kind = isPassive ? "PASSIVE_" : "ACTIVE_";
    CellParts::SetText(skillNameText, Engine::Text::Format("{0} ({1}{2})", Localize("SKILL_" + kind + key),
                                                           Localize("STRING_LV"), level));
    SetShown(passive, isPassive);
    const std::string description = Localize("DESC_SKILL_" + kind + key);
    CellParts::SetText(skillDescriptionText,
                       level != 0 ? HighlightNumbers(description) : kGrey + description + kEnd);
    const std::string stem = key.substr(0, key.size() - 1);
    std::string next;
    // Starts at level 2, so level 1 gets no line. Levels are not checked against the skill tables
    // here.
    for (int k = 2; k <= MaxLevelMainCharacterSkill; ++k) {
        next += level < k ? kGrey : (k < level ? kWhite : kCyan);
        next += Localize(Engine::Text::Format("{0}{1}{2}", "DESC_SKILL_" + kind, stem, k));
        next += kEnd;
        next += "\n";
    }
    CellParts::SetText(nextLevelDescriptionText, next);
}

// A locked skill has level 0 but no text of its own, so it borrows the key of level 1 while the
// suffix still shows 0. Boss names carry no level suffix.
std::string PopupSkillToolTip::GetNameText(const std::string& characterId, int level, bool isPassive) {
    const std::string key = Engine::Text::Format(
        isPassive ? "SKILL_PASSIVE_{0}_P{1}" : "SKILL_ACTIVE_{0}_A{1}", characterId, level == 0 ? 1 : level);
    const std::string name = Localize(key);
    if (!characterId.empty() && characterId[0] == 'B')
        return name;
    return Engine::Text::Format("{0} ({1}{2})", name, Localize("STRING_LV"), level);
}

std::string PopupSkillToolTip::GetDescriptionText(const std::string& characterId, int level, bool isPassive) {
    return Localize(
        Engine::Text::Format(isPassive ? "DESC_SKILL_PASSIVE_{0}_P{1}" : "DESC_SKILL_ACTIVE_{0}_A{1}",
                             characterId, level == 0 ? 1 : level));
}

std::string PopupSkillToolTip::GetUnlockTipText(int level) {
    const LocalizationManager* texts = LocalizationManager::Instance();
    // Without a localization manager the tip is formatted from whatever Localize returns for the
    // key.
    const std::string tip = texts ? texts->GetStringFormat("DESC_SKILL_LEVEL_TIP", level)
                                  : Engine::Text::Format(Localize("DESC_SKILL_LEVEL_TIP"), level);
    return "<color=red>(" + tip + ")</color>";
}

std::string PopupSkillToolTip::HighlightNumbers(const std::string& text) {
    // Static, so the pattern is compiled once and not at every tooltip. In the replacement, $&
    // stands for the whole match, which keeps the number itself unchanged inside the green tag.
    static const std::regex number{std::string(NumberRegex)};
    return std::regex_replace(text, number, "<color=green>$&</color>");
}

}  // namespace Brennic::Ui::InGame
