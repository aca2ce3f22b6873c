#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <set>

#include "library/GameNamespace.hpp"
#include "library/usertask/UserTask.hpp"
#include "library/util/EnumNames.hpp"

namespace zib {

// One mission of a set: a counted goal that can also be skipped by paying
// or by watching an ad. Its task index is its position in the set (0..2).
class Mission : public UserTask {
public:
    enum class SkipType : int32_t { DIA = 1, COIN = 2, ADS = 3 };
    static constexpr std::array<EnumName<SkipType>, 3> kSkipTypeNames{{
        {"DIA", SkipType::DIA},
        {"COIN", SkipType::COIN},
        {"ADS", SkipType::ADS},
    }};

    Mission(int32_t index, int64_t completeCount, int32_t eventTypeID,
            std::optional<std::set<int32_t>> eventTargetItemIDList, PROGRESS_TYPE progressType,
            int32_t resetEventTypeIDList, int32_t skipPrice, SkipType skipType)
        : UserTask(index, completeCount, eventTypeID, std::move(eventTargetItemIDList), progressType,
                   resetEventTypeIDList),
          m_skipPrice(skipPrice), m_skipType(skipType)
    {
    }

    int32_t SkipPrice() const { return m_skipPrice; }
    SkipType eSkipType() const { return m_skipType; }

private:
    int32_t m_skipPrice;
    SkipType m_skipType;
};

} // namespace zib
