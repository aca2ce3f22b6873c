#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "library/GameNamespace.hpp"
#include "library/util/EnumNames.hpp"
#include "engine/core/Singleton.hpp"

namespace zib {

class PlayerPrefsString;

// The boxes waiting to be opened, newest on top. Every queued box is also a
// T_RANDOM_BOX in the inventory, and the queue is stored with the player's
// progress, so unopened boxes survive a restart and the count the store
// shows is the count that can be opened.
class MysteryBoxManager : public engine::Singleton<MysteryBoxManager> {
    friend class engine::Singleton<MysteryBoxManager>;
public:
    enum class MysteryBoxType : int32_t { COMMON = 0, AD = 1 };
    enum class SuperMysteryBoxType : int32_t { COMMON = 0 };
    static constexpr std::array<EnumName<MysteryBoxType>, 2> kMysteryBoxTypeNames{{
        {"COMMON", MysteryBoxType::COMMON},
        {"AD", MysteryBoxType::AD},
    }};
    static constexpr std::array<EnumName<SuperMysteryBoxType>, 1> kSuperMysteryBoxTypeNames{{
        {"COMMON", SuperMysteryBoxType::COMMON},
    }};

    class MysteryBoxReward {
    public:
        int32_t ItemID = 0;
        int32_t ItemCount = 0;
    };

    // Stored boxes beyond this are taken as COMMON; it bounds the stored text.
    static constexpr size_t kMaxListedBoxes = 1000;


    // Queues count boxes of one type and adds them to the inventory.
    void PushMysteryBox(MysteryBoxType eType, int64_t count = 1);
    // Opens the box queued last: one box leaves the inventory, the drawn
    // reward enters it. None, with nothing changed, when no box is queued or
    // the lottery draws nothing.
    std::optional<MysteryBoxReward> PopMysteryBox();
    // Boxes waiting: the inventory's count of T_RANDOM_BOX.
    int64_t QueuedCount() const;
    // The type the next PopMysteryBox opens (COMMON for an empty queue).
    MysteryBoxType PeekType() const;

    // Reads the stored queue again; the table pass calls it, so a restart
    // after a cloud load works on the restored queue.
    void Reload();

    // The stored form: the listed types oldest first, as decimal values
    // joined by ",". Unknown entries are dropped.
    static std::string Serialize(const std::vector<MysteryBoxType>& types);
    static std::vector<MysteryBoxType> Parse(std::string_view text);

private:
    MysteryBoxManager();

    // Drops listed types beyond the inventory's count, oldest first.
    void Sync();
    void Store();

    std::shared_ptr<PlayerPrefsString> m_ppstrMysteryBoxQueue;
    // Listed types, oldest first; boxes the inventory holds beyond these are
    // COMMON boxes below them (boxes that came as rewards, or past the cap).
    std::vector<MysteryBoxType> m_stackMysteryBoxType;
};

} // namespace zib
