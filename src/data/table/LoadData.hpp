#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/table/DataLoader.hpp"
#include "data/table/TableResult.hpp"
#include "engine/core/Component.hpp"
#include "library/GameNamespace.hpp"

namespace zib {

// The loading scene's table pass: the 32 tables of the catalogue, one after
// another in catalogue order, each handed to its loader. Runs at start-up and
// after every in-process restart (which clears each loader before it loads).
//
// A shipped table that is missing or rejected stops the pass: the failure
// callback gets a message naming the table, line and column, and the finish
// callback never comes, so "Main" is never entered with empty holders. With
// the spreadsheet switch on, a download that fails, is not the table, or is
// rejected falls back to the shipped copy.
//
// Loaders come from a registry keyed by group and id. The data layer
// registers its own; layers above register theirs at start-up
// (RegisterLoader). An entry without a registered loader is skipped with a log
// line until its loader is plugged in.
class LoadData : public Component {
public:
    using ON_FINISH_LOADDATA = std::function<void()>;
    using ON_FAIL_LOADDATA = std::function<void(const std::string& message)>;

    class DataLoaderInfo {
    public:
        // The table's group, which is also its folder.
        enum class DataType : int32_t { GAME = 0, STRING = 1, INGAME = 2, MAX = 3 };

        DataType m_eType = DataType::MAX;
        int32_t m_nGID = 0;
        std::shared_ptr<DataLoader> m_objLoader;
        std::string_view m_name; // the id's name, for messages
    };
    using DataType = DataLoaderInfo::DataType;
    // Makes the loader of one entry: a new object, or a holder's single instance.
    using LOADER_FACTORY = std::function<std::shared_ptr<DataLoader>()>;

    static constexpr std::string_view DATA_DIR_GAME = "GameData/";
    static constexpr std::string_view DATA_DIR_STRING = "StringData/";
    static constexpr std::string_view DATA_DIR_INGAME = "InGameData/";
    // Appended to the spreadsheet host (a setting): {0} the group's key, {1} the table id.
    static constexpr std::string_view STRING_FORMAT_GOOGLEDRIVE_URL =
        "/spreadsheet/pub?key={0}&single=true&output=csv&gid={1}";

    // Scene values default to the settings "data.load_from_spreadsheet" and
    // "data.spreadsheet_key_game" / "_string" / "_ingame".
    LoadData();

    // One debug line per game-data id, "DataGID : <name>".
    void Start() override;

    // Starts one pass; exactly one of the callbacks comes at its end.
    void StartLoadData(ON_FINISH_LOADDATA fnOnFinish, ON_FAIL_LOADDATA fnOnFail = nullptr);
    // Builds this pass's entries, creating or fetching each loader.
    void InitDataLoaderInfoList() { m_aDataLoader = BuildDataLoaderInfoList(); }
    const std::vector<DataLoaderInfo>& DataLoaderInfoList() const { return m_aDataLoader; }

    static std::string_view ResourcePathByType(DataType eType);
    std::string GoogleDriveKey(DataType eType) const;
    // The download address of a table, the key percent-encoded.
    std::string DownloadUrl(DataType eType, int32_t nGID) const;

    // The 32 entries in catalogue order, each with its registered loader (or none).
    static std::vector<DataLoaderInfo> BuildDataLoaderInfoList();
    static void RegisterLoader(DataType eType, int32_t nGID, LOADER_FACTORY factory);
    // Back to the data layer's own loaders (tests).
    static void ResetLoaderRegistry();

    // "GameData/1683585220", the text resource of an entry.
    static std::string ResourcePath(const DataLoaderInfo& info);
    // "GameData/1683585220 (ETC_CONFIG)", for messages.
    static std::string Describe(const DataLoaderInfo& info);
    // The shipped text of an entry into its loader, in one step; a restart
    // pass clears the loader first.
    static TableResult LoadCSVFromLocal(const DataLoaderInfo& info, bool isRestart);

    bool i_bLoadFromGoogleDrive = false;
    std::string i_strKey_GameData;
    std::string i_strKey_StringData;
    std::string i_strKey_InGameData;

private:
    Routine LoadGameData();
    Routine LoadFileFromGoogleDrive(std::string strKey, DataLoaderInfo info, bool isRestart, TableResult* outcome);

    ON_FINISH_LOADDATA m_fnOnFinishLoadData;
    ON_FAIL_LOADDATA m_onFailLoadData;
    std::vector<DataLoaderInfo> m_aDataLoader;
};

} // namespace zib
