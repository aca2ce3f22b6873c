/*
 * Registers a factory for each of three in-game tables, so that a loader is obtained when a
 * factory runs and not at registration.
 */
#include "run/track/TrackLoaders.hpp"

#include "data/table/DataGID.hpp"
#include "data/table/LoadData.hpp"
#include "run/track/PlatformDataLoader.hpp"
#include "run/track/ZibInGameConfig.hpp"

namespace zib {

void RegisterTrackLoaders()
{
    using DataType = LoadData::DataType;
    using Id = DataGID::InGameDataGID;
    // The config singleton is its own loader, so a loaded row lands where config() reads it.
    LoadData::RegisterLoader(DataType::INGAME, static_cast<int32_t>(Id::CONFING),
                             [] { return std::shared_ptr<DataLoader>(ZibInGameConfig::InstancePtr()); });
    // Each call makes a new loader, but both pattern tables write to one store.
    LoadData::RegisterLoader(DataType::INGAME, static_cast<int32_t>(Id::PLATFORM_DATA),
                             [] { return PlatformDataLoader::MakeLoader(PlatformDataLoader::Table::Stage); });
    LoadData::RegisterLoader(DataType::INGAME, static_cast<int32_t>(Id::PLATFORM_CHALLENGE_DATA),
                             [] { return PlatformDataLoader::MakeLoader(PlatformDataLoader::Table::Challenge); });
}

} // namespace zib
