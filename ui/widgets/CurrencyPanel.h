#pragma once

#include <cstdint>
#include <string>

#include "framework/events/IRegister.h"
#include "platform/core/Component.h"
#include "platform/core/ListenerList.h"
#include "platform/core/Object.h"

namespace Engine::UI {
class Image;
class Text;
}  // namespace Engine::UI

namespace Brennic::Ui::InGame {

// A counter of the player's count of one item (`curId`, a currency), kept up to date through the
// item-change event of the bus from the moment it wakes until it is destroyed. Counts show in the
// short form ("25K").
class CurrencyPanel final : public Engine::Component, public IRegister {
public:
    std::string curId;
    Engine::Ref<Engine::UI::Image> imgIcon;
    Engine::Ref<Engine::UI::Text> txtValue;

    void OnEvent(const EventBase& eventBase) override;
    // Shows a count of the item.
    void UpdateValueCurrency(std::int64_t totalValue);
    // Shows a value that is not the stored count (a preview); the player document is not touched.
    void SetTempValueCurrency(std::int64_t totalValue);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Subscription registration;
};

}  // namespace Brennic::Ui::InGame
