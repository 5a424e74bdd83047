/*
 * Fills one tower entry and runs its countdown. `SetDataTower` drives the rest: it reads the
 * configuration and the save through `ServerManager`, writes the name, and then takes one of three
 * routes, which are an open tower with a tap handler and countdown, a closed tower with its
 * opening days, or race towers still locked. `ShowRemainTime` and `Update` share `isStartCooldown`
 * and `currentCountDownValueInSeconds`: the first computes the span and raises the flag, the
 * second counts down and fires `onCountdownEnded`. The free functions derive floor counts, days
 * and text keys from the configuration.
 */
#include "ui/battle/TowerItem.h"

#include <cctype>
#include <charconv>
#include <memory>
#include <string_view>

#include "framework/localization/LocalizationManager.h"
#include "framework/scenes/Global.h"
#include "framework/scenes/SceneManager.h"
#include "framework/ui/UiTexts.h"
#include "model/config/ConfigAll.h"
#include "platform/core/DateTime.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Task.h"
#include "platform/core/World.h"
#include "platform/text/Format.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "server/clock/TimeManager.h"
#include "server/manager/ServerManager.h"
#include "server/rules/Utilities.h"
#include "ui/battle/SceneFloor.h"
#include "ui/widgets/CountdownText.h"

namespace Brennic::Ui::InGame {

namespace {

using Global = Game::Constant::Global;
using Game::Define::TowerType;

// Indexed by the day numbers of `TowerOpenDays`, with Sunday at 0; each word completes a text key,
// so day 1 gives "STRING_MONDAY".
constexpr const char* kWeekdays[] = {"SUNDAY",   "MONDAY", "TUESDAY", "WEDNESDAY",
                                     "THURSDAY", "FRIDAY", "SATURDAY"};

void SetShown(Engine::GameObject* object, bool shown) {
    if (object)
        object->SetActive(shown);
}

// Switches the whole object that carries the component, not the component alone; an unset
// reference is ignored.
template <class T>
void SetShown(const Engine::Ref<T>& ref, bool shown) {
    if (T* target = ref.Get())
        SetShown(&target->gameObject(), shown);
}

// Overload resolution prefers this non-template form for object references, which would otherwise
// reach the template and its call to `gameObject()`.
void SetShown(const Engine::Ref<Engine::GameObject>& ref, bool shown) {
    SetShown(ref.Get(), shown);
}

void SetText(const Engine::Ref<Engine::UI::Text>& text, std::string value) {
    if (Engine::UI::Text* target = text.Get())
        target->text = std::move(value);
}

}  // namespace

int TowerFloorCount(const Server::ConfigAll& config, const std::string& key) {
    // The dash belongs to the prefix so that a key which begins another key is not counted with
    // it: for key "a", the rows "a-1", "a-2" and "ab-1" give 2.
    const std::string prefix = key + "-";
    int count = 0;
    for (const auto& row : config.TowerConfig)
        count += row.id.starts_with(prefix) ? 1 : 0;
    return count;
}

std::vector<int> TowerOpenDays(const Server::ConfigAll& config, const std::string& key) {
    std::vector<int> days;
    const auto* row = config.OpenTowerConfigRef.Find(key);
    if (!row)
        return days;
    std::string_view text = row->dayOpen;
    size_t start = 0;
    // The test is `<=` so that an empty last entry is still read: "1;" gives {1, -1}, and an empty
    // text gives {-1}, unlike a missing row, which gives an empty list.
    while (start <= text.size()) {
        const size_t end = std::min(text.find(';', start), text.size());
        const std::string_view entry = text.substr(start, end - start);
        int day = -1;
        const auto [rest, error] = std::from_chars(entry.data(), entry.data() + entry.size(), day);
        // The number must fill the entire entry, so "1;x;3" gives {1, -1, 3} and "2a" counts as
        // -1; positions in the result match positions in the row.
        days.push_back(error == std::errc() && rest == entry.data() + entry.size() ? day : -1);
        start = end + 1;
    }
    return days;
}

std::string TowerTextName(TowerType type) {
    std::string name = Game::Define::TowerTypeKey(type);
    // The cast to `unsigned char` is needed because `std::toupper` is undefined for negative
    // `char` values.
    for (char& c : name)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

void TowerItem::SetDataTower(bool isOpen) {
    const Server::ServerManager* manager = Server::ServerManager::Instance();
    const Server::ConfigAll* config = manager ? manager->DataConfigs.get() : nullptr;
    const Server::SaveModel::User* user = manager ? manager->SaveData.get() : nullptr;
    // Without configuration or save the entry keeps its earlier look and listeners, since nothing
    // has been touched yet.
    if (!config || !user)
        return;
    const std::string key = Game::Define::TowerTypeKey(towerType);
    SetText(txtName, Localize("TITLE_TOWER_" + TowerTextName(towerType)));
    Engine::UI::Button* button = btnClick.Get();
    // Clearing first keeps repeated calls from stacking handlers, and leaves a closed or locked
    // entry with no handler from a time when it was open.
    if (button)
        button->onClick.RemoveAllListeners();
    // Stops a countdown left from an earlier call; only the open route can start it again.
    isStartCooldown = false;

    bool raceTowersOpen = false;
    // A missing unlock row surfaces as `std::out_of_range`; catching it keeps the flag false, so
    // one absent row does not stop the entry from being filled.
    try {
        raceTowersOpen = Rpg::Utils::Utilities::CheckUnlockFeature(*config, "raceTower");
    } catch (const std::out_of_range&) {
        Engine::Log::Warning("TowerItem: no unlock row for \"raceTower\"; the race towers count as locked");
    }
    // The general tower passes without the race tower unlock.
    if (towerType == TowerType::All || raceTowersOpen) {
        SetShown(txtFloors, true);
        SetShown(iconLock, false);
        SetShown(txtOpenDay, !isOpen);
        // A tower without a progress record counts as 0 floors. The smaller of the two numbers is
        // shown, so 15 saved floors against 12 configured rows read as 12.
        const auto info = user->tower.towerInfos.find(key);
        const int floors = info == user->tower.towerInfos.end() ? 0 : info->second.floors;
        SetText(txtFloors, Engine::Text::Format("{0} {1}", Localize("STRING_FLOORS"),
                                                std::min(TowerFloorCount(*config, key), floors)));
        SetLockView(!isOpen);
        if (isOpen) {
            if (button) {
                // The handler tests its own reference before use instead of relying on a bare
                // `this`.
                Engine::Ref<TowerItem> self(this);
                button->onClick.AddListener([self] {
                    if (self)
                        self->OnClickTower(false);
                });
            }
            ShowRemainTime();
            return;
        }
        std::string days;
        const std::vector<int> open = TowerOpenDays(*config, key);
        for (size_t i = 0; i < open.size(); ++i) {
            if (i > 0)
                days += "/";
            // The range test guards the index into the seven weekday names, as `TowerOpenDays` can
            // return -1 or a number above 6.
            if (open[i] >= 0 && open[i] <= 6)
                days += Localize(std::string("STRING_") + kWeekdays[open[i]]);
        }
        SetShown(txtRemainTime, false);
        SetText(txtOpenDay, Localize("STRING_OPEN_EVERY") + " " + days);
        return;
    }
    SetShown(txtFloors, false);
    SetShown(txtRemainTime, false);
    SetShown(iconLock, true);
    SetShown(txtOpenDay, true);
    const auto* unlock = config->UnlockConfigRef.Find("raceTower");
    LocalizationManager* texts = LocalizationManager::Instance();
    // A missing row gives a requirement of 0 here, matching the locked result chosen in the catch
    // above.
    const int require = unlock ? unlock->require : 0;
    SetText(txtOpenDay, texts ? texts->GetStringFormat("STRING_REQUIRE_UNLOCK_RACETOWER", require)
                              : Engine::Text::Format("STRING_REQUIRE_UNLOCK_RACETOWER {0}", require));
}

void TowerItem::SetLockView(bool isLock) {
    SetShown(lockObj, isLock);
    SetShown(titleObj, !isLock);
}

void TowerItem::ShowRemainTime() {
    // Lowered first, so that each early return below leaves the countdown stopped.
    isStartCooldown = false;
    if (towerType == TowerType::All) {
        SetShown(txtRemainTime, false);
        return;
    }
    SetShown(txtRemainTime, true);
    const Server::ServerManager* manager = Server::ServerManager::Instance();
    const Server::SaveModel::User* user = manager ? manager->SaveData.get() : nullptr;
    const Server::TimeManager* time = Server::TimeManager::Instance();
    if (!user || !time)
        return;
    const int64_t reset = Engine::DateTime::FromUnixMilliseconds(user->tower.resetTime);
    // Both times are in ticks; the division is done in floating point to keep the fraction of a
    // second that `Update` then counts down.
    currentCountDownValueInSeconds = static_cast<double>(reset - time->GetDateTimeNow()) /
                                     static_cast<double>(Engine::DateTime::TicksPerSecond);
    SetText(txtRemainTime, CountdownText(Localize("STRING_REMAIN_TIME"), currentCountDownValueInSeconds));
    // A reset already due waits for the next refresh of the document; the countdown shows zero.
    isStartCooldown = currentCountDownValueInSeconds > 0;
}

void TowerItem::Update() {
    if (!isStartCooldown)
        return;
    // Unscaled time keeps the countdown running at real speed when the game's time scale changes.
    // The clock is not read again until the next `ShowRemainTime`.
    currentCountDownValueInSeconds -= GetWorld().time().unscaledDeltaTime;
    SetText(txtRemainTime, CountdownText(Localize("STRING_REMAIN_TIME"), currentCountDownValueInSeconds));
    if (currentCountDownValueInSeconds <= 0) {
        // Lowered before the callback, so the callback runs once per countdown, and a new
        // countdown it may start on this item is not switched off afterwards.
        isStartCooldown = false;
        if (onCountdownEnded)
            onCountdownEnded();
    }
}

void TowerItem::OnClickTower(bool /*isForceOpen*/) {
    auto* screens = Rpg::SceneManager::SceneManager::Instance();
    // Both the scene manager and a registered floor scene are required; otherwise the tap is
    // logged and has no other effect.
    if (!screens || !GetWorld().HasScene(Global::SceneName::Floor)) {
        Engine::Log::Warning("TowerItem: there is no floor list to open");
        return;
    }
    // Carries the tower type to the floor scene, which is how one scene serves all the towers. The
    // opening task is not awaited.
    auto data = std::make_shared<SceneFloor::SceneFloorData>();
    data->TowerType = towerType;
    Engine::Forget(screens->AsyncView(Global::SceneName::Floor, true, std::move(data), true));
}

}  // namespace Brennic::Ui::InGame
