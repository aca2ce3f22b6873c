#pragma once

#include <cstdint>
#include <tuple>
#include <utility>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/ui/Sprite.hpp"
#include "library/GameNamespace.hpp"

namespace engine {
class RectTransform;
}

namespace zib {

class TopNotification;

// One queued banner: the values its panel shows, taken when the event came. Each kind of banner nests its own
// entry class in its panel's class.
class TopNotificationData {
public:
    virtual ~TopNotificationData() = default;
    // Fills the entry's panel with the entry's values and returns it (none when the panel is gone).
    virtual TopNotification* SetData() { return nullptr; }
};

// A banner panel that slides down from above the screen's top edge, stays a moment and slides back. Each kind
// of banner is a panel of its own with its own positions and times.
class TopNotification : public Component {
public:
    // Scene values: the hidden y (above the screen), the shown y, seconds per slide and seconds of each wait.
    float i_fTop_Y = 160.0f;
    float i_fBottom_Y = -24.0f;
    float i_fMoveTime = 0.3f;
    float i_fWaitTime = 1.5f;

    engine::RectTransform* Rect() const;
    // The picture of an item of the item table (none for an id the table lacks).
    static Sprite ItemIcon(int32_t itemId);
};

// The entry of a panel kind: the panel and the values it shows, handed to the panel's SetData when the entry
// plays. Each panel names its entry class after its event (DailyMissionWord::TopNotificationData_ObtainOneLetter).
template <class Panel, class... Values>
class TopNotificationEntry final : public TopNotificationData {
public:
    explicit TopNotificationEntry(Panel* panel, Values... values) : m_panel(panel), m_values(std::move(values)...) {}

    TopNotification* SetData() override
    {
        if (!m_panel)
            return nullptr;
        std::apply([this](const Values&... v) { m_panel->SetData(v...); }, m_values);
        return m_panel.get();
    }

    const std::tuple<Values...>& values() const { return m_values; }

private:
    Ref<Panel> m_panel;
    std::tuple<Values...> m_values;
};

} // namespace zib
