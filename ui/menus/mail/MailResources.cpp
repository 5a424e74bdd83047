/*
 * Builds the two mail screens and the row template in code and registers them with the world. The
 * reward cell template is loaded first, then captured by the row template and by the single-mail
 * scene, so both draw rewards from the same source. Each builder creates the child objects, then
 * hands references to them to the component that drives them. The controllers hook their buttons
 * in OnAwake through those references, so the references have to be filled before it runs.
 */
#include "ui/menus/mail/MailResources.h"

#include <string>

#include "framework/scenes/Global.h"
#include "framework/ui/ScreenParts.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "ui/menus/mail/InboxManager.h"
#include "ui/menus/mail/MailItemView.h"
#include "ui/menus/mail/PopupMailItem.h"
#include "ui/menus/mail/PopupMailbox.h"

namespace Brennic::Ui::Mail {

namespace {

using Engine::GameObject;
using Global = Game::Constant::Global;
using namespace Screen;

// One mail row: a button with Title, CreatedAt, ExpireAt, Status and Items (its reward cells).
Engine::TemplatePtr MailRow(const Engine::TemplatePtr& cell) {
    // The cell template is captured by value, so the builder does not depend on the caller's
    // variable when it runs after MailRow has returned.
    return Engine::MakeUITemplate("MailItemView", [cell](GameObject& root) {
        root.AddComponent<Engine::UI::Image>();
        auto& button = root.AddComponent<Engine::UI::Button>();
        Engine::UI::Text& title = AddText("Title", root.transform());
        Engine::UI::Text& created = AddText("CreatedAt", root.transform());
        Engine::UI::Text& expire = AddText("ExpireAt", root.transform());
        Engine::UI::Image& status = AddImage("Status", root.transform());
        GameObject& items = AddPanel("Items", root.transform());
        // The row component is added once its labels, icon and item panel exist, and is then
        // pointed at them. MailItemView skips a label or icon whose reference is empty, so a
        // forgotten assignment here shows up as a part that stays blank and not as an error.
        auto& row = root.AddComponent<MailItemView>();
        row.title = &title;
        row.createdAt = &created;
        row.expireAt = &expire;
        row.statusIcon = &status;
        row.itemsContent = &items.transform();
        row.cellTemplate = cell;
        // The tap listener holds a checked reference and not a raw pointer, so a tap that arrives
        // after the row is gone does nothing.
        Engine::Ref<MailItemView> self(&row);
        button.onClick.AddListener([self] {
            if (self)
                self->OnClick();
        });
    });
}

// "s_popupMailbox": Canvas with Box holding Close, ClaimAll, DeleteAll and Scroll/Content (the rows).
void BuildMailbox(const Engine::TemplatePtr& row) {
    // Builds the mailbox list without any rows. PopupMailbox creates those later from rowTemplate
    // when it is given mails.
    ScreenFrame frame = BuildScreenFrame(Global::SceneName::PopupMailbox);
    GameObject& box = AddImage("Box", frame.canvas->transform()).gameObject();
    Engine::UI::Button& close = AddButton("Close", box.transform(), "X");
    Engine::UI::Button& claimAll = AddButton("ClaimAll", box.transform(), "Claim all");
    Engine::UI::Button& deleteAll = AddButton("DeleteAll", box.transform(), "Delete all");
    GameObject& scrollObject = AddPanel("Scroll", box.transform());
    auto& scroll = scrollObject.AddComponent<Engine::UI::ScrollRect>();
    scroll.horizontal = false;
    GameObject& content = AddPanel("Content", scrollObject.transform());
    // The scroll area moves the same Content object that becomes rowParent below. The two must
    // stay the same object, or new rows would land outside the part that scrolls.
    scroll.content = &Rect(content);

    auto& popup = AttachController<PopupMailbox>(frame);
    popup.closeButton = &close;
    popup.claimAllButton = &claimAll;
    popup.deleteAllButton = &deleteAll;
    popup.rowTemplate = row;
    popup.rowParent = &content.transform();
    popup.scrollItemsRect = &scroll;
}

// "s_popupMailItem": Canvas with Box holding Title, Content, Sender, Expire, Items (the reward
// cells), Claim, Delete and Close.
void BuildMailItem(const Engine::TemplatePtr& cell) {
    // Builds the single-mail screen with empty labels, which PopupMailItem fills in SetData. The
    // button captions are fixed here and are not looked up as localized texts.
    ScreenFrame frame = BuildScreenFrame(Global::SceneName::PopupMailItem);
    GameObject& box = AddImage("Box", frame.canvas->transform()).gameObject();
    Engine::UI::Text& title = AddText("Title", box.transform());
    // Content is the label for the mail's text here, whereas in the mailbox scene that name
    // belongs to the parent of the rows.
    Engine::UI::Text& text = AddText("Content", box.transform());
    Engine::UI::Text& sender = AddText("Sender", box.transform());
    Engine::UI::Text& expire = AddText("Expire", box.transform());
    GameObject& items = AddPanel("Items", box.transform());
    Engine::UI::Button& claim = AddButton("Claim", box.transform(), "Claim");
    Engine::UI::Button& remove = AddButton("Delete", box.transform(), "Delete");
    Engine::UI::Button& close = AddButton("Close", box.transform(), "X");

    auto& popup = AttachController<PopupMailItem>(frame);
    popup.title = &title;
    popup.content = &text;
    popup.sender = &sender;
    popup.expire = &expire;
    popup.itemsContent = &items.transform();
    popup.cellTemplate = cell;
    popup.claimButton = &claim;
    popup.deleteButton = &remove;
    popup.closeButton = &close;
}

}  // namespace

// The scene lambdas copy the template handles, so they stay usable after this function returns. If
// the cell template is empty, the rows and the popup still work, because both UpdateItems methods
// then stop before making reward cells.
void RegisterMailScenes(Engine::World& world) {
    InboxManager::AddStartupHook(world);
    Engine::TemplatePtr cell = world.resources().LoadTemplate("InventoryItem");
    Engine::TemplatePtr row = MailRow(cell);
    world.RegisterScene(std::string(Global::SceneName::PopupMailbox), [row] { BuildMailbox(row); });
    world.RegisterScene(std::string(Global::SceneName::PopupMailItem), [cell] { BuildMailItem(cell); });
}

}  // namespace Brennic::Ui::Mail
