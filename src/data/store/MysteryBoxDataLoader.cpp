/*
 * Turns one mystery-box table into the lottery of m_boxItemId: the text is parsed, then
 * MysteryBoxDataManager builds and keeps the lottery. Either failure returns before the queue is
 * read again.
 */
#include "data/store/MysteryBoxDataLoader.hpp"

#include "data/table/CSV2Class.hpp"
#include "data/item/ItemPredefinedId.hpp"
#include "data/store/MysteryBoxDataManager.hpp"
#include "data/store/MysteryBoxManager.hpp"

namespace zib {

TableResult MysteryBoxDataLoader::SetData(std::string_view strCSV)
{
    CSV2Class<MysteryBoxItemData> reader;
    if (TableResult result = reader.Load(strCSV); !result)
        return result;
    if (TableResult result = MysteryBoxDataManager::Instance().SetData(m_boxItemId, reader); !result)
        return result;
    // MysteryBoxManager queues T_RANDOM_BOX alone, so another box's table leaves it untouched.
    if (m_boxItemId == static_cast<int32_t>(ITEM_PREDEFINED_ID::T_RANDOM_BOX))
        MysteryBoxManager::Instance().Reload();
    return TableResult::Ok();
}

void MysteryBoxDataLoader::DataClear() { MysteryBoxDataManager::Instance().DataClear(m_boxItemId); }

} // namespace zib
