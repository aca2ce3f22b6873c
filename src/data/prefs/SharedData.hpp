#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "data/prefs/LocalDataValue.hpp"
#include "engine/core/Component.hpp"
#include "library/GameNamespace.hpp"
#include "engine/core/Singleton.hpp"

namespace zib {

// Process-wide state that start-up and the platform wrappers share, and the
// table of stored values that the cloud save uploads. The first instance
// registers itself and lives across every scene load; later ones keep their
// own fields but are not the registered one.
class SharedData : public Component, public engine::SceneInstance<SharedData> {
public:
    void Awake() override;
    void OnDestroy() override;

    void SetLocalData(std::string_view key, LocalDataValue value);
    const LocalDataValue* GetLocalDataKey(std::string_view key) const;
    const LocalDatas& localDatas() const { return m_localDatas; }

    // A cloud snapshot decoded into a table: it replaces the table, and from
    // now on stored values that are created take their values from it. Only a
    // load that succeeded calls this; a failed one leaves the store as the
    // source, so values created after it keep the player's stored progress.
    void ApplyCloudLoad(LocalDatas snapshot);
    bool isCloudLoad() const { return m_cloudLoad; }

    // Any internet reachability other than none (asked at each read).
    bool isOnline() const;

    // Flags kept directly in the store as integers: not mirrored, and setting
    // one does not save the store (the next save takes it along).
    bool isGDPRAgreed() const;
    void SetGDPRAgreed(bool value);
    bool isTermsOfUseAgreed() const;
    void SetTermsOfUseAgreed(bool value);
    bool isReviewOpen() const;
    void SetReviewOpen(bool value);
    bool isAdInterstitialFirstOpen() const;
    void SetAdInterstitialFirstOpen(bool value);
    int32_t gamePlayCount() const;
    void SetGamePlayCount(int32_t value);

    bool isPlatformLogin = false;
    // The tables have been loaded once in this process.
    bool isRestart = false;
    std::string currentMCC;
    bool isGDPRCountry = false;
    // The build's version text, from the "buildinfo" text resource.
    std::string versionInfo;

private:
    LocalDatas m_localDatas;
    bool m_cloudLoad = false;
};

} // namespace zib
