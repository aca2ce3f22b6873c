#pragma once

#include <string_view>

#include "data/content/ZibInGameObjectType.hpp"
#include "library/GameNamespace.hpp"

namespace zib {

// How the row builder reads one pattern cell: a key, optionally followed by
// tokens after "_" ("B_Jc": key "B", token "Jc"). The whole cell also names a
// pattern-item row.
namespace PatternCell {

// The text before the first "_" (the whole cell without one).
std::string_view Key(std::string_view cell);
// Token `index` of the cell split at "_" (0 is the key); empty past the end.
std::string_view Token(std::string_view cell, int index);
// True when the cell names a key with a rule of its own for buses.
bool IsBusKey(std::string_view key);
// "R" and "r" are rafts; "R2" is a key of its own, not a raft.
bool IsRaftKey(std::string_view key);
// Whether the cell is placed by its pattern-item row: every cell but an empty
// one, the companion's lane mark "L", and the bus and raft keys, which have
// rules of their own. Such a cell without a row places nothing.
bool NeedsPatternItem(std::string_view cell);
// Only a cell that is exactly "R" drives; every other raft cell stands.
float RaftSpeedMultiplier(std::string_view cell);
// The trackside animation kinds whose object gets its kind told.
bool CheckMultiType(ZibInGameObjectType type);

// What a bus cell lays: "B" and "B2" two moving cars (B2 twice as fast), "SB"
// two moving cars that change lane, "BS" one standing car.
struct BusCellPlan {
    bool valid = false;
    int carCount = 0;
    float speedMultiplier = 0.0f;
    bool shifting = false;
    bool standing = false;
};
BusCellPlan PlanBus(std::string_view key);

inline constexpr float kCarLength = 10.5f;
inline constexpr float kCarHeight = 5.0f;
// A car joins the lane's last bus as its follower when its row lies closer
// than this share of a car length beyond that bus's target.
inline constexpr float kLinkReachMoving = 0.7f;
inline constexpr float kLinkReachStanding = 1.5f;
bool InLinkReach(float rowZ, float predecessorTargetZ, bool standing);

// The template of a car: "BS" takes its predecessor's type (or "BusStatic"),
// "SB" is "BusHead" at the front and "Bus" behind, "B" and "B2" "Bus.Old".
std::string_view BusTemplateName(std::string_view key, bool hasPredecessor, std::string_view predecessorType);

} // namespace PatternCell
} // namespace zib
