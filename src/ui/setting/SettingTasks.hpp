#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/Singleton.hpp"
#include "engine/net/HttpClient.hpp"
#include "library/GameNamespace.hpp"

namespace zib {

// The settings' work that must finish however the settings screen ends: the reward check and the quit after
// the privacy consent was withdrawn. It lives on the frame's managers, which stay for the whole scene, so
// closing the settings (the back key, the close button) neither loses a reply the server has counted nor leaves
// the busy indicator up, nor cancels the quit.
class SettingTasks final : public Component, public engine::SceneInstance<SettingTasks> {
public:
    // The reward server's path under its host (the host, the game's id there and the cap are settings).
    static constexpr std::string_view kRewardPath = "/OrvaleGameData/GameReward.aspx";
    static constexpr std::string_view kHostSetting = "reward.host";
    static constexpr std::string_view kGameIdSetting = "reward.game_id";
    static constexpr std::string_view kMaxKeysSetting = "reward.max_keys";
    // Lets the check use plain http to this machine only (a test's loopback server); off in every build.
    static constexpr std::string_view kLoopbackHttpSetting = "reward.allow_loopback_http";
    static constexpr int64_t kDefaultMaxKeys = 500;
    static constexpr float kQuitDelaySeconds = 1.0f;

    SettingTasks() = default;
    SettingTasks(const SettingTasks&) = delete;

    // The reward check for `userId`: the busy indicator while the server answers, then the keys it counted
    // and the result popup. A check while one runs is ignored.
    void StartRewardCheck(std::string_view userId);
    bool IsRewardCheckRunning() const { return m_rewardRequest.id != 0; }

    // Saves the player's store, waits a second and quits.
    void SaveAndQuit();
    bool IsQuitting() const { return m_quitting; }

    // The reward server's address from the settings, or none (with the reason) when there is no host, the host
    // is not https, or it carries more than a scheme, host and port.
    static std::optional<std::string> RewardUrl(std::string* why = nullptr);
    // The keys a reply grants: a whole 2xx reply whose body, blanks trimmed, is a decimal integer (a sign
    // allowed) that fits 32 bits, from 1 up to the cap; none for anything else.
    static std::optional<int32_t> GrantedKeys(const engine::HttpResponse& reply, int64_t maxKeys);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnRewardReply(const engine::HttpResponse& reply);
    void CloseBusy();
    engine::Routine QuitAfterDelay();

    engine::HttpHandle m_rewardRequest;
    bool m_quitting = false;
};

} // namespace zib
