/*
 * Apart from the two listener tags and the set of names already reported, these functions keep no
 * state. An icon takes two steps: RewardItem turns a table's name into an item id, then
 * ShowItemIcon turns that id, or its absence, into a sprite. ListenToItem hands its connections to
 * the caller, who decides how long the refreshes go on.
 */
#include "ui/lobby/LobbyWidgetSupport.hpp"

#include <set>

#include "data/item/Inventory.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/Image.hpp"
#include "run/resources/ResourceManager.hpp"
#include "ui/frame/PopupManager.hpp"
#include "ui/frame/ScreenFronts.hpp"
#include "engine/ui/Text.hpp"
#include "library/localization/LocalizationManager.hpp"

namespace zib::LobbyWidget {

namespace {

// One tag per event kind, so a widget's add and consume listeners of one item are two listeners.
char s_addTag = 0;
char s_consumeTag = 0;

} // namespace

void SetText(const engine::Ref<engine::Text>& text, std::string_view value)
{
    if (text)
        text->SetText(value);
}

std::string Phrase(std::string_view id) { return LocalizationManager::Instance().GetText("UI", id); }

int64_t Count(ITEM_PREDEFINED_ID id) { return Inventory::Instance().GetItemCount(id); }

std::optional<int32_t> RewardItem(std::string_view name)
{
    // NULL_ is passed over even when the cell spells its name, so that name ends like an unknown
    // one, logged and without an id.
    for (const auto& n : kItemPredefinedIdNames)
        if (n.name == name && n.value != ITEM_PREDEFINED_ID::NULL_)
            return static_cast<int32_t>(n.value);
    static std::set<std::string, std::less<>> s_reported;
    // The second value is true just for a name not yet in the set, so a widget that refreshes
    // often doesn't flood the log.
    if (s_reported.insert(std::string(name)).second)
        Log::Error("the reward item \"", name, "\" names no item; its icon is left out");
    return std::nullopt;
}

void ShowItemIcon(const engine::Ref<engine::Image>& image, std::optional<int32_t> item)
{
    if (!image)
        return;
    engine::Sprite icon = item ? ResourceManager::Instance().GetIcon(*item) : engine::Sprite();
    // The icon is tested before the next line moves it away; the other order would test a
    // moved-from sprite.
    image->SetEnabled(static_cast<bool>(icon));
    image->SetSprite(std::move(icon));
}

void OpenPopup(const Ref<GameObject>& popup, std::string_view what)
{
    if (IPopupFront* front = PopupManager::Find<IPopupFront>(popup))
        front->Open();
    else
        Log::Error("the ", what, " popup is not in this scene");
}

void ListenToItem(std::vector<engine::Connection>& out, const void* owner, ITEM_PREDEFINED_ID id, bool consumes,
                  std::function<void()> refresh)
{
    InventoryEventManager& events = Inventory::Instance().EventManager();
    // Each listener holds its own copy of refresh, so whatever refresh captures must outlive the
    // connections.
    const auto listener = [refresh](Item&, int64_t) { refresh(); };
    const int32_t item = static_cast<int32_t>(id);
    out.push_back(events.AddListener(InventoryEventType::ADD, item, {owner, &s_addTag}, listener));
    if (consumes)
        out.push_back(events.AddListener(InventoryEventType::CONSUME, item, {owner, &s_consumeTag}, listener));
}

} // namespace zib::LobbyWidget
