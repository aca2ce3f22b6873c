#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Object.hpp"
#include "library/GameNamespace.hpp"

namespace engine {
class Text;
}

namespace zib {

// The lobby's count of ride tickets ("x3"), not a vehicle: read in its first frame and on every change.
class Vehicle final : public Component {
public:
    // Scene values.
    engine::Ref<engine::Text> i_txtVehicleAmount;

    void UpdateAmount();
    // The plate's plus: the ride-ticket popup of the store, over the hangar.
    void OnClick_BuyTickets();

protected:
    void Awake() override;
    void Start() override { UpdateAmount(); }
    void OnDestroy() override { m_listeners.clear(); }

private:
    std::vector<engine::Connection> m_listeners;
};

} // namespace zib
