/*
 * Fills the shared start-up state and serves two kinds of stored data. Table entries live in
 * memory in m_localDatas until a cloud snapshot replaces them as a whole, while the consent,
 * review and advert flags and the play count bypass the table and go to the key-value store at
 * each call.
 */
#include "data/prefs/SharedData.hpp"

#include "data/hooks/IDeviceNetwork.hpp"
#include "data/constant/PlayerPrefsKey.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/resources/Resources.hpp"
#include "engine/storage/KeyValueStore.hpp"
#include "library/util/NumberText.hpp"

namespace zib {

namespace {

// A key never written reads as 0 and so as false; any number other than 0 counts as true.
bool ReadFlag(std::string_view key) { return KeyValueStore::Main().GetInt(key, 0) != 0; }
void WriteFlag(std::string_view key, bool value) { KeyValueStore::Main().SetInt(key, value ? 1 : 0); }

} // namespace

void SharedData::Awake()
{
    // Loaded before the claim, so a later instance that fails to register still has its version
    // text.
    if (std::optional<std::string> text = Resources::LoadText("buildinfo"))
        versionInfo = std::string(NumberText::Trim(*text));
    else
        Log::Warning("no buildinfo text resource; the version text stays empty");
    if (!ClaimInstance(this))
        return;
    // Only a registered instance on a root object is marked to outlive the scene here; a child
    // object is left as it is.
    if (gameObject()->parent() == nullptr)
        DontDestroyOnLoad(gameObject());
}

void SharedData::OnDestroy()
{
    ReleaseInstance(this);
}

void SharedData::SetLocalData(std::string_view key, LocalDataValue value)
{
    auto it = m_localDatas.find(key);
    if (it != m_localDatas.end())
        it->second = std::move(value);
    else
        m_localDatas.emplace(std::string(key), std::move(value));
}

// Null means the key is absent. The pointer leads into the table, so do not hold it across
// ApplyCloudLoad.
const LocalDataValue* SharedData::GetLocalDataKey(std::string_view key) const
{
    auto it = m_localDatas.find(key);
    return it == m_localDatas.end() ? nullptr : &it->second;
}

void SharedData::ApplyCloudLoad(LocalDatas snapshot)
{
    // Keys missing from the snapshot vanish from the table; nothing is merged.
    m_localDatas = std::move(snapshot);
    m_cloudLoad = true;
}

bool SharedData::isOnline() const { return DeviceIsOnline(); }

bool SharedData::isGDPRAgreed() const { return ReadFlag(PlayerPrefsKey::GDPG_AGREED); }
void SharedData::SetGDPRAgreed(bool value) { WriteFlag(PlayerPrefsKey::GDPG_AGREED, value); }
bool SharedData::isTermsOfUseAgreed() const { return ReadFlag(PlayerPrefsKey::TOUAgreed); }
void SharedData::SetTermsOfUseAgreed(bool value) { WriteFlag(PlayerPrefsKey::TOUAgreed, value); }
bool SharedData::isReviewOpen() const { return ReadFlag(PlayerPrefsKey::REVIEW_OPEN); }
void SharedData::SetReviewOpen(bool value) { WriteFlag(PlayerPrefsKey::REVIEW_OPEN, value); }
bool SharedData::isAdInterstitialFirstOpen() const { return ReadFlag(PlayerPrefsKey::INTERSTITIAL_FIRSTOPEN); }
void SharedData::SetAdInterstitialFirstOpen(bool value) { WriteFlag(PlayerPrefsKey::INTERSTITIAL_FIRSTOPEN, value); }
int32_t SharedData::gamePlayCount() const { return KeyValueStore::Main().GetInt(PlayerPrefsKey::REVIEW_PLAY_COUNT, 0); }
void SharedData::SetGamePlayCount(int32_t value) { KeyValueStore::Main().SetInt(PlayerPrefsKey::REVIEW_PLAY_COUNT, value); }

} // namespace zib
