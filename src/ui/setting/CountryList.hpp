#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "library/GameNamespace.hpp"

namespace zib {

class VScrollPanelManager;

// Every country of the country table with its flag, built on the first opening and kept.
class CountryList final : public Component {
public:
    // Scene values: the grid list and the row template (kept hidden, outside the grid).
    engine::Ref<VScrollPanelManager> i_objCountryListPanel;
    engine::Ref<GameObject> i_objCountryItem;

    bool m_bInit = false;

    void Init();
    void SetData();
};

} // namespace zib
