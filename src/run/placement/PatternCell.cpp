/*
 * Splits pattern cells at "_" and maps their keys to fixed placement rules, keeping no state.
 * Returned views point into the caller's text or into literals, so that text must outlive them.
 */
#include "run/placement/PatternCell.hpp"

namespace zib::PatternCell {

std::string_view Key(std::string_view cell)
{
    return cell.substr(0, cell.find('_'));
}

std::string_view Token(std::string_view cell, int index)
{
    // Each pass drops one token with its "_": for "B_Jc" and index 1, "B_" goes and "Jc" is
    // returned; index 2 finds no further "_" and gives an empty view.
    for (int i = 0; i < index; ++i) {
        size_t cut = cell.find('_');
        if (cut == std::string_view::npos)
            return {};
        cell.remove_prefix(cut + 1);
    }
    return Key(cell);
}

bool IsBusKey(std::string_view key)
{
    return key == "B" || key == "B2" || key == "SB" || key == "BS";
}

bool IsRaftKey(std::string_view key)
{
    return key == "R" || key == "r";
}

bool NeedsPatternItem(std::string_view cell)
{
    if (cell.empty() || cell == "L")
        return false;
    const std::string_view key = Key(cell);
    return !IsBusKey(key) && !IsRaftKey(key);
}

float RaftSpeedMultiplier(std::string_view cell)
{
    return cell == "R" ? 1.0f : 0.0f;
}

bool CheckMultiType(ZibInGameObjectType type)
{
    return type == ZibInGameObjectType::SignL || type == ZibInGameObjectType::SignR ||
           type == ZibInGameObjectType::Sewer || type == ZibInGameObjectType::SewerUp;
}

BusCellPlan PlanBus(std::string_view key)
{
    if (key == "B" || key == "SB")
        return {true, 2, 1.0f, key == "SB", false};
    if (key == "B2")
        return {true, 2, 2.0f, false, false};
    if (key == "BS")
        return {true, 1, 0.0f, false, true};
    return {};
}

bool InLinkReach(float rowZ, float predecessorTargetZ, bool standing)
{
    // The reach is 7.35 for a moving car and 15.75 for a standing one, so a row 10 beyond the
    // target links only a standing car. A row before the target gives a negative distance and
    // links too.
    float reach = (standing ? kLinkReachStanding : kLinkReachMoving) * kCarLength;
    return rowZ - predecessorTargetZ < reach;
}

std::string_view BusTemplateName(std::string_view key, bool hasPredecessor, std::string_view predecessorType)
{
    if (key == "BS")
        return hasPredecessor && !predecessorType.empty() ? predecessorType : std::string_view("BusStatic");
    if (key == "SB")
        return hasPredecessor ? "Bus" : "BusHead";
    return "Bus.Old";
}

} // namespace zib::PatternCell
