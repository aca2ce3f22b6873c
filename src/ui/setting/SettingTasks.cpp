/*
 * Runs the reward check and the delayed quit. A check builds its address from the settings, shows
 * the busy indicator and posts a form; the reply clears the running request, hides the indicator,
 * and is then turned into keys for the inventory and a result popup. The request handle doubles as
 * the "running" flag, so it must be set when a check starts and cleared when the reply comes.
 * Quitting saves the store at once and leaves the exit itself to a routine.
 */
#include "ui/setting/SettingTasks.hpp"

#include <charconv>
#include <limits>

#include "data/item/Inventory.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Settings.hpp"
#include "engine/platform/Services.hpp"
#include "engine/storage/KeyValueStore.hpp"
#include "engine/ui/text/Format.hpp"
#include "library/localization/LocalizationManager.hpp"
#include "ui/frame/ConfirmPopup.hpp"
#include "ui/frame/ExitPopup.hpp"
#include "ui/frame/LoadingIndicator.hpp"
#include "ui/frame/PopupManager.hpp"

namespace zib {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

// The result points into the caller's text, which must outlive it; text of blanks alone gives an
// empty view.
std::string_view Trim(std::string_view s)
{
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// Compares exact spellings, so the caller must remove the port first and keep the brackets of an
// IPv6 address.
bool IsLoopbackHost(std::string_view host)
{
    return host == "127.0.0.1" || host == "localhost" || host == "[::1]";
}

// Null when there is no popup manager, so callers test the result.
LoadingIndicator* Busy()
{
    PopupManager* popups = PopupManager::Instance();
    return popups ? popups->loadingIndicator() : nullptr;
}

void ShowResult(const char* titleId, const std::string& contents)
{
    if (ConfirmPopup* confirm = ConfirmPopup::Instance())
        confirm->Open(LocalizationManager::Instance().GetText("UI", titleId), contents, nullptr,
                      ConfirmPopup::BUTTON_TYPE::OK);
}

void ShowFail()
{
    ShowResult("NOTIFY_CHECK_PROCESS_FAIL_TITLE", LocalizationManager::Instance().GetText("UI", "NOTIFY_CHECK_PROCESS_FAIL"));
}

} // namespace

void SettingTasks::Awake() { ClaimInstance(this); }

void SettingTasks::OnDestroy()
{
    // The scene is going: the request's answer would find nothing to show.
    if (m_rewardRequest)
        engine::Services::GetHttpClient().Cancel(m_rewardRequest);
    ReleaseInstance(this);
}

std::optional<std::string> SettingTasks::RewardUrl(std::string* why)
{
    auto fail = [why](std::string reason) -> std::optional<std::string> {
        if (why)
            *why = std::move(reason);
        return std::nullopt;
    };
    std::string host = engine::Settings::GetString(kHostSetting);
    while (!host.empty() && host.back() == '/')
        host.pop_back();
    if (host.empty())
        return fail("no reward.host setting");
    const std::string_view scheme = engine::HttpClient::AllowedScheme(host);
    const size_t start = host.find("://");
    if (scheme.empty() || start == std::string::npos)
        return fail("reward.host is not an http or https address");
    const std::string_view authority = std::string_view(host).substr(start + 3);
    if (authority.empty() || authority.find_first_of("/?#@ ") != std::string_view::npos)
        return fail("reward.host must be a scheme, a host and an optional port");
    if (scheme != "https") {
        // The port, if any, is not part of the host.
        std::string_view name = authority;
        // An IPv6 address has colons of its own, so it is cut after the bracket: "[::1]:8080"
        // gives "[::1]", while "localhost:8080" is cut at the colon. The empty check above makes
        // front() valid.
        if (name.front() != '[')
            name = name.substr(0, name.find(':'));
        else
            name = name.substr(0, name.find(']') + 1);
        if (!(engine::Settings::GetBool(kLoopbackHttpSetting) && IsLoopbackHost(name)))
            return fail("reward.host must use https");
    }
    return host + std::string(kRewardPath);
}

std::optional<int32_t> SettingTasks::GrantedKeys(const engine::HttpResponse& reply, int64_t maxKeys)
{
    if (!reply.ok || reply.status < 200 || reply.status > 299)
        return std::nullopt;
    std::string_view body = Trim(reply.body);
    if (body.empty())
        return std::nullopt;
    // from_chars takes a minus but no plus, so one plus is removed by hand.
    if (body.front() == '+')
        body.remove_prefix(1);
    int32_t n = 0;
    const auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), n);
    // Parsing must use up the whole body: "12" passes, "12 keys" stops early and is refused, and a
    // number too big for 32 bits sets ec.
    if (ec != std::errc() || end != body.data() + body.size())
        return std::nullopt;
    if (n <= 0 || n > maxKeys)
        return std::nullopt;
    return n;
}

void SettingTasks::StartRewardCheck(std::string_view userId)
{
    if (IsRewardCheckRunning())
        return;
    std::string why;
    const std::optional<std::string> url = RewardUrl(&why);
    if (!url) {
        Log::Warning("Check Process Error : ", why);
        ShowFail();
        return;
    }
    if (LoadingIndicator* busy = Busy())
        busy->Open();
    engine::HttpFormFields fields{{"idx", std::string(userId)},
                                  {"gameid", engine::Settings::GetString(kGameIdSetting)}};
    // The handle is kept so that OnDestroy can cancel the request and a second check is turned
    // away.
    m_rewardRequest = engine::Services::GetHttpClient().PostForm(
        *url, std::move(fields), this, [this](const engine::HttpResponse& reply) { OnRewardReply(reply); });
}

void SettingTasks::CloseBusy()
{
    if (LoadingIndicator* busy = Busy())
        busy->Close();
}

void SettingTasks::OnRewardReply(const engine::HttpResponse& reply)
{
    // Cleared before anything else, so every way out below leaves room for a new check.
    m_rewardRequest = {};
    CloseBusy();
    if (reply.status == 0) {
        // No answer at all (refused, timed out): the server counted nothing; only the log says so.
        Log::Warning("Check Process Error : ", reply.error);
        return;
    }
    // A negative setting becomes 0, and with a cap of 0 no reply grants anything.
    const int64_t cap = std::max<int64_t>(0, engine::Settings::GetInt(kMaxKeysSetting, kDefaultMaxKeys));
    const std::optional<int32_t> keys = GrantedKeys(reply, cap);
    if (!keys) {
        if (!reply.ok)
            Log::Warning("Check Process Error : ", reply.error);
        ShowFail();
        return;
    }
    // The keys first: whatever the popup does, the reward the server counted is the player's.
    Inventory::Instance().AddItem(ITEM_PREDEFINED_ID::PEANUT, *keys);
    const LocalizationManager& phrases = LocalizationManager::Instance();
    ShowResult("NOTIFY_CHECK_PROCESS_SUCCESS_TITLE",
               engine::Format(phrases.GetText("UI", "NOTIFY_CHECK_PROCESS_SUCCESS"), static_cast<int64_t>(*keys)));
}

void SettingTasks::SaveAndQuit()
{
    if (m_quitting)
        return;
    // Never reset, so repeated calls neither save again nor start a second routine.
    m_quitting = true;
    // A failed save is logged and the quit goes on.
    if (!engine::KeyValueStore::Main().Save())
        Log::Error("the player's store could not be written before quitting (see the log)");
    StartRoutine(QuitAfterDelay(), "Quit");
}

engine::Routine SettingTasks::QuitAfterDelay()
{
    co_await engine::Seconds(kQuitDelaySeconds);
    ExitPopup::SaveAndQuit();
}

} // namespace zib
