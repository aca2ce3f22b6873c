/*
 * Lists the loaded languages and applies the one the player confirms. Awake subscribes to the
 * static event that the rows raise, and each opening refreshes the rows through SetUI. A choice
 * then runs in a fixed order: mark the row, store the language, write the store, drop the
 * subscription and restart.
 */
#include "ui/setting/SelectLanguagePopup.hpp"

#include <string>

#include "data/constant/PlayerPrefsKey.hpp"
#include "data/prefs/PlayerPrefsManager.hpp"
#include "engine/core/Transform.hpp"
#include "library/localization/LocalizationManager.hpp"
#include "library/util/GameObjectTool.hpp"
#include "ui/setting/LanguageItem.hpp"
#include "ui/setting/Setting.hpp"

namespace zib {

void SelectLanguagePopup::Awake()
{
    // The connection goes with the popup: a restart that destroys it leaves no handler behind.
    m_selectConnection = selectLanguageHandler.Subscribe([this](LanguageItem& item) { OnSelectLanguage(item); });
    if (i_objLanguageItem)
        i_objLanguageItem->SetActive(false);
    UIScreen::Awake();
}

void SelectLanguagePopup::SetUI()
{
    const LocalizationManager& phrases = LocalizationManager::Instance();
    const std::vector<std::string> languages = phrases.GetLanguageList();
    // Rows are kept between openings and only the shortfall is made: with 3 rows and 5 languages,
    // two are added.
    while (m_languageList.size() < languages.size()) {
        GameObject* row = GameObjectTool::CreateAndAttach(
            i_objLanguageItem.get(), i_objLanguageHolder ? i_objLanguageHolder->transform() : nullptr, true);
        auto* item = row ? row->GetComponent<LanguageItem>() : nullptr;
        // Without this exit the list would never grow and the loop would not end.
        if (!item)
            break;
        row->SetName("Language" + std::to_string(m_languageList.size()));
        m_languageList.emplace_back(item);
    }
    const std::string_view current = phrases.Language();
    // Bounded by both sizes, since row creation may have stopped early or an earlier opening may
    // have made more rows than there are languages now.
    for (size_t i = 0; i < m_languageList.size() && i < languages.size(); ++i)
        if (LanguageItem* item = m_languageList[i].get())
            item->SetUI(languages[i] == current ? LanguageItem::State::Enable : LanguageItem::State::Disable,
                        languages[i]);
}

void SelectLanguagePopup::OnSelectLanguage(LanguageItem& selected)
{
    // Only the look changes here; the captions stay as SetUI left them.
    for (const auto& item : m_languageList)
        if (item)
            item->StateButton(item.get() == &selected ? LanguageItem::State::Enable : LanguageItem::State::Disable);
    PlayerPrefsManager& prefs = PlayerPrefsManager::Instance();
    prefs.SetString(PlayerPrefsKey::SELECT_LANGUAGE, selected.currentLanguageText);
    // Everything a run held back is written too: the restart reads the store again.
    prefs.SaveAllForce();
    // Dropped before the restart, so another choice raised in the meantime no longer reaches this
    // popup.
    m_selectConnection = {};
    Setting::ReStart();
}

} // namespace zib
