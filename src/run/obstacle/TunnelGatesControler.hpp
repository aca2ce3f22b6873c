#pragma once

#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/math/Vector3.hpp"
#include "library/GameNamespace.hpp"

namespace zib {

// The gates of a tunnel piece: in the opening mode one gate stands open (from
// z 2000 on all start closed) and another opens as the player comes; in the
// closing mode all stand open and one closes. The piece choice reads the open
// gate when it spawns the piece.
class TunnelGatesControler : public Component {
public:
    TunnelGatesControler() = default;
    TunnelGatesControler(const TunnelGatesControler& other);

    // Scene values.
    std::vector<Ref<Animator>> m_gateAnimators;
    bool opeationMode = false; // true: the gates close; false: they open

    Vector3 platformPos;
    bool operating = false;
    int level = 0;
    int operatingGateIndex = -1;
    int openGateIndex = -1;

    // Called when its piece is spawned, with the piece's start position.
    void Init(Vector3 p);
    // Moves the operating gate once the player is close enough; Update feeds it
    // the player's arrival time at the gates.
    void UpdateGates(float arrival);

protected:
    void Update() override;

private:
    void PlayAll(std::string_view state);
    void PlayGate(int index, std::string_view state);
};

} // namespace zib
