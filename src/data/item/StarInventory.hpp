#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/prefs/PlayerPrefsString.hpp"
#include "library/GameNamespace.hpp"
#include "engine/core/Singleton.hpp"

namespace zib {

// The best star count reached in each stage, stored as "StarList".
class StarInventory : public engine::Singleton<StarInventory> {
    friend class engine::Singleton<StarInventory>;
public:
    static constexpr int32_t STAR_MAX = 3;

    static StarInventory& CreateInstance() { return Instance(); }
    static void DataClear();

    StarInventory(const StarInventory&) = delete;
    StarInventory& operator=(const StarInventory&) = delete;

    // 0 for a stage never played.
    int32_t GetStarCount(int32_t stage) const;
    // Keeps the best, never more than 3, and stores the list.
    void AddStar(int32_t stage, int32_t earnCount);

    std::string ToJson() const;

private:
    StarInventory();
    bool MergeJson(std::string_view text);
    int32_t* Find(int32_t stage);


    // Stage to best count, in the order first played.
    std::vector<std::pair<int32_t, int32_t>> m_dicStarCount;
    std::shared_ptr<PlayerPrefsString> m_ppstrStarList;
};

} // namespace zib
