#pragma once

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "data/content/PatternItemData.hpp"
#include "data/content/ZibInGameObjectType.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Routine.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/pool/PooledObject.hpp"
#include "library/GameNamespace.hpp"
#include "run/placement/CoinShapes.hpp"
#include "run/track/PlatformDataLoader.hpp"

namespace zib {

class Bus;
class PlatformNode;
class ZibInGameObject;
class ZibRunnerController;

// The placement half of the row builder: turns pattern rows into track
// objects on the live pieces and lays the run's coin shapes (coin lines, jump
// arcs, coins on buses and benches, the jetpack's trail and the spring's
// sheet). Every object comes from the pool "Default" by template name and is
// placed in track coordinates. `PlatformBuilder` (the queues and the piece
// choice) derives from it and hands it the rows.
class PlatformBuilderPlacement : public Component {
public:
    // One placed row: where it lies, its three cells and the buses laid in it.
    struct PlatformObject {
        float m_z = 0.0f;
        std::array<std::string, 3> m_objectsName;
        std::array<SpawnHandle, 3> m_objs;
    };

    static constexpr float coinGap = CoinShapes::kCoinGap;
    static constexpr float coinGapJump = CoinShapes::kCoinGapJump;

    PlatformBuilderPlacement() = default;
    PlatformBuilderPlacement(const PlatformBuilderPlacement& other) : Component(other) {}

    // Placed rows in placement order (ascending z); the front goes as pieces
    // behind the player are disposed. A vector: once it has grown to a window
    // of rows, placing and disposing rows allocates nothing.
    std::vector<PlatformObject> m_platformObjects;
    float jetpackStartingZ = 0.0f;
    float jetpackEndingTime = 0.0f;

    // Starts the row placement routine for a run.
    void PlacePattern();
    // Spawns itemData's template under parent (default: the newest piece) and
    // places it; none when itemData is none or names no template.
    ZibInGameObject* AddItem(const PatternItemData* itemData, Vector3 pos, ZibInGameObjectType type = {},
                             Transform* parent = nullptr, bool isChildCoin = false);
    void AddToPlatform(GameObject* object, Transform* parent, Vector3 pos, bool isChildCoin, bool yIsUp);
    // Places the item once the newest piece reaches beyond pos.z.
    void AddItemWhenReady(const PatternItemData* itemData, Vector3 pos, ZibInGameObjectType type);
    void AddCoin(const PatternItemData* itemData, Vector3 coinPos, float jumpLength, float obstacleZ);
    // A coin arc; start returns the position after its last coin. half is not used.
    void PlaceJumpCoins(Vector3& start, float half, Transform* parent);
    float GetJumpLength(float z) const;
    void SetBus(PlatformNode* piece, std::string_view cell, int lane, Vector3 pos, PlatformObject& rowRecord);
    static bool CheckMultiType(ZibInGameObjectType type);
    // The jetpack's trail (type Jetpack) or the spring's sheet (type Spring).
    void AddSpecialCoinPattern(Vector3 start, ZibInGameObjectType type, float duration, Transform* parent = nullptr);
    void UpdateJetpackDuration(float remains);
    float GetJetpackEndingZ(const ZibRunnerController* runner) const;
    void AddBonusItemSet(Vector3 pos, ZibInGameObjectType type, Transform* parent);
    // Forgets the placed rows below z (their piece was disposed).
    void Dispose(float z);

    // The lane's last bus, when it is still that spawn and not being destroyed.
    Bus* LastBus(int lane) const;
    float obstacleZ() const { return m_obstacleZ; }

protected:
    // Places the coins that waited for the track to reach them. A class that
    // derives and has its own Update calls this one.
    void Update() override;
    // Stops every placement routine and forgets the rows, the lane buses and
    // the distance; the track reset calls it.
    void ResetPlacement();
    // The next row to place (none: the rows have run out); nextRow the one
    // after it. Both stay valid until the next call.
    virtual const PlatformDataLoader::Row* GetPlatformRowData(PlatformNode* piece, bool justChanged,
                                                             const PlatformDataLoader::Row*& nextRow) = 0;

private:
    Routine PlacePatternRoutine();
    Routine JetpackRoutine(Vector3 start);
    Routine SpringRoutine(Vector3 start, Transform* parent);
    // False when the track was reset while the row was being placed.
    bool PlaceRow(PlatformNode* piece, const PlatformDataLoader::Row& row, const PlatformDataLoader::Row* nextRow);
    void PlaceCell(PlatformNode* piece, int lane, const std::string& cell, const std::string& nextCell,
                   size_t record);
    void PlaceCoinSet(Vector3 pos);
    // The piece a row at z goes on: the one that begins there on a border.
    static PlatformNode* PieceForRow(float z);
    static PlatformNode* Newest();

    struct Pending {
        const PatternItemData* item = nullptr;
        Vector3 pos;
        ZibInGameObjectType type = ZibInGameObjectType::None;
    };

    float m_obstacleZ = 0.0f;
    // Counts track resets: a reset from inside a spawn callback must not let
    // the placement that was running go on into the new track.
    uint32_t m_resetGeneration = 0;
    std::array<SpawnHandle, 3> m_lastBus;
    // Coins of a line waiting for the newest piece to reach them; a list kept
    // across frames instead of a routine per coin, so laying them allocates nothing.
    std::vector<Pending> m_pending;
    std::vector<Vector3> m_shape; // reused for every coin shape
    // Cells that named no pattern item, logged once each.
    std::set<std::string, std::less<>> m_unknownCells;
};

} // namespace zib
