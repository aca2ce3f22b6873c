#include "app/startup/Boot.hpp"

#include <algorithm>
#include <cstdio>

#include "app/services/DeviceNetwork.hpp"
#include "app/startup/TableLoaders.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/LogFile.hpp"
#include "engine/core/Paths.hpp"
#include "engine/core/Settings.hpp"
#include "engine/storage/AtomicFile.hpp"
#include "engine/storage/KeyValueStore.hpp"

namespace zib {

bool BootProcess(const CommandLine& cl)
{
    if (!cl.dataDir.empty())
        engine::Paths::SetDataDir(cl.dataDir);
    // Settings read the data folder's file too, so the folder comes first.
    engine::Settings::Load();
    if (!engine::Paths::EnsureDataDir()) {
        std::fprintf(stderr, "zibrun: cannot create the data folder %s; progress could not be kept\n",
                     engine::Paths::DataDir().c_str());
        return false;
    }
    // Every log line goes to the data folder's log file; the terminal shows warnings and errors unless the
    // player asked for everything.
    engine::Log::SetMinimumLevel(cl.verbose ? engine::LogLevel::Debug : engine::LogLevel::Warning);
    engine::LogFile::Options logOptions;
    logOptions.file = engine::Paths::DataDir() / kLogFileName;
    logOptions.maxBytes = static_cast<uint64_t>(
        std::clamp<int64_t>(engine::Settings::GetInt("log.max_bytes", 4 << 20), 64 << 10, int64_t{1} << 30));
    logOptions.keep = static_cast<int>(std::clamp<int64_t>(engine::Settings::GetInt("log.keep", 2), 0, 9));
    engine::LogFile::Open(logOptions);
    engine::RemoveStaleTemporaries(engine::Paths::DataDir());
    engine::KeyValueStore::OpenMain(engine::Paths::DataDir() / kStoreFileName);
    if (!engine::KeyValueStore::Main().IsPersistent()) {
        std::fprintf(stderr, "zibrun: the store in %s cannot be opened (see the log); progress would be lost\n",
                     engine::Paths::DataDir().c_str());
        return false;
    }
    DeviceNetwork::InstallHooks();
    // Before any table pass: the pass runs every registered loader.
    RegisterTableLoaders();
    return true;
}

} // namespace zib
