#pragma once

#include <memory>

#include "data/prefs/PlayerPrefsDateTime.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/DateTime.hpp"
#include "engine/core/Object.hpp"
#include "library/GameNamespace.hpp"

namespace engine {
class Transform;
}

namespace zib {

// The event package rows of a store page. Every package's sale window starts on one stored date: the first
// time the player's store showed packages.
class EventProductList final : public Component {
public:
    // Scene value: the row template (kept hidden, outside the holder).
    engine::Ref<GameObject> i_objSource_EventProductItem;
    engine::Ref<engine::Transform> m_tfmHolder;

    // Creates the stored date on first use (now), reads it afterwards, then one row per package under `holder`.
    void SetData(engine::Transform* holder);

    // The stored register date (the current UTC time before any list was built).
    static DateTime EventProductRegisterDateTime();

private:
    static inline std::shared_ptr<PlayerPrefsDateTime> m_ppdtEventProductRegisterDateTime;
};

} // namespace zib
