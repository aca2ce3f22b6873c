#pragma once

#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "ui/frame/UIScreen.hpp"

namespace zib {

class LanguageItem;

// The language list: one row per loaded language, each named in its own language, the one in use marked.
// Choosing one stores it and restarts the game in it.
class SelectLanguagePopup final : public UIScreen {
public:
    using SelectLanaguage = engine::Event<LanguageItem&>;
    // Raised with the row the player chose (after the confirmation).
    static inline SelectLanaguage selectLanguageHandler;

    // Scene values: the rows' container and the row template (kept hidden, outside the container).
    engine::Ref<GameObject> i_objLanguageHolder;
    engine::Ref<GameObject> i_objLanguageItem;

    std::vector<engine::Ref<LanguageItem>> m_languageList;

    SelectLanguagePopup() = default;
    SelectLanguagePopup(const SelectLanguagePopup&) = delete;

    void OnClick_Close() { Close(); }
    void SetUI();
    void OnSelectLanguage(LanguageItem& item);

protected:
    void Awake() override;
    void OnOpen() override { SetUI(); }

private:
    engine::Connection m_selectConnection;
};

} // namespace zib
