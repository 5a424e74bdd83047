/*
 * Answers whether a feature is open and what it requires, from its row in the unlock table. Every
 * question goes through one lookup that logs a missing row, so the callers only choose their
 * fallback: locked, or a requirement of 0.
 */
#include "ui/menus/FeatureLock.h"

#include "framework/ui/UiTexts.h"
#include "model/config/ConfigAll.h"
#include "platform/core/Log.h"
#include "platform/text/Format.h"
#include "server/manager/ServerManager.h"
#include "server/rules/Utilities.h"

namespace Brennic::Ui::MainMenu {

namespace {

const Server::ConfigModel::UnlockConfig* UnlockRow(std::string_view feature) {
    const Server::ServerManager* manager = Server::ServerManager::Instance();
    const Server::ConfigAll* config = manager ? manager->DataConfigs.get() : nullptr;
    const auto* row = config ? config->UnlockConfigRef.Find(feature) : nullptr;
    if (!row)
        Engine::Log::Warning("no unlock row for the feature \"" + std::string(feature) +
                             "\"; it stays locked");
    return row;
}

}  // namespace

bool IsFeatureUnlocked(std::string_view feature) {
    if (!UnlockRow(feature))
        return false;
    // The manager and its configuration are dereferenced unchecked because the row just found can
    // only have come from them.
    return Rpg::Utils::Utilities::CheckUnlockFeature(*Server::ServerManager::Instance()->DataConfigs,
                                                     feature);
}

int FeatureRequirement(std::string_view feature) {
    const auto* row = UnlockRow(feature);
    return row ? row->require : 0;
}

std::string RequirementText(std::string_view textKey, std::string_view feature) {
    // Without a row the text is still built, with 0 as the number.
    return Engine::Text::Format(Localize(textKey), FeatureRequirement(feature));
}

}  // namespace Brennic::Ui::MainMenu
