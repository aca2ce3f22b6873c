/*
 * Turns JSON text or single settings into the plan of a simulated ad network. FromSettings tries
 * the script file first; Parse checks the root and init, then ParseList goes over each kind's list
 * and ParseLoad over its entries. The first bad value stops the parse, and its reason travels back
 * through Fail. Keys left out keep the defaults of AdScript and Load, and both lists hold at least
 * one entry in whatever is returned.
 */
#include "engine/platform/AdScript.hpp"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Json.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Paths.hpp"
#include "engine/core/Settings.hpp"
#include "engine/storage/AtomicFile.hpp"

namespace engine {

namespace {

constexpr size_t kMaxScriptBytes = 64 * 1024;
constexpr int kMaxScriptDepth = 8;
constexpr size_t kMaxEntries = 1000;
constexpr double kMaxDelaySeconds = 3600.0;

using Json = nlohmann::json;

// Returns false so that a check can report and leave in one statement; a null error drops the
// reason.
bool Fail(std::string* error, std::string why)
{
    if (error)
        *error = std::move(why);
    return false;
}

std::optional<AdShowResult> ShowFromText(std::string_view text)
{
    if (text == "finished")
        return AdShowResult::Finished;
    if (text == "skipped")
        return AdShowResult::Skipped;
    if (text == "failed")
        return AdShowResult::FailedToShow;
    return std::nullopt;
}

bool ParseLoad(const Json& j, AdScript::Load& load, std::string* error)
{
    if (!j.is_object())
        return Fail(error, "a load entry is not an object");
    if (auto it = j.find("load_delay"); it != j.end()) {
        // The type is tested first because get<double> throws on a value that is not a number. The
        // limits include both ends: 0 and 3600 pass, 3600.5 is refused.
        if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() < 0 ||
            it->get<double>() > kMaxDelaySeconds)
            return Fail(error, "load_delay must be a number of seconds from 0 to 3600");
        load.delaySeconds = it->get<double>();
    }
    if (auto it = j.find("fill"); it != j.end()) {
        if (!it->is_boolean())
            return Fail(error, "fill must be true or false");
        load.fill = it->get<bool>();
    }
    if (auto it = j.find("error"); it != j.end()) {
        if (!it->is_string())
            return Fail(error, "error must be a text");
        load.error = it->get<std::string>();
    }
    if (auto it = j.find("show"); it != j.end()) {
        // A value that is not a text ends in the same refusal as an unknown word.
        std::optional<AdShowResult> show = it->is_string() ? ShowFromText(it->get<std::string>()) : std::nullopt;
        if (!show)
            return Fail(error, "show must be \"finished\", \"skipped\" or \"failed\"");
        load.show = *show;
    }
    return true;
}

bool ParseList(const Json& doc, const char* key, std::vector<AdScript::Load>& out, std::string* error)
{
    auto it = doc.find(key);
    // Without the key the list keeps its one default load. An empty list is refused below, as
    // there has to be a last entry to repeat.
    if (it == doc.end())
        return true;
    if (!it->is_array() || it->empty() || it->size() > kMaxEntries)
        return Fail(error, StrCat(key, " must be a list of 1 to ", kMaxEntries, " loads"));
    // Drops the default entry, so that the script's own loads start at index 0.
    out.clear();
    for (const Json& entry : *it) {
        AdScript::Load load;
        if (!ParseLoad(entry, load, error))
            return false;
        out.push_back(std::move(load));
    }
    return true;
}

AdScript::Load LoadFromSettings(const char* kind)
{
    AdScript::Load load;
    // Delays out of range are pulled to the limits here instead of refused: -1 gives 0 and 5000
    // gives 3600.
    load.delaySeconds = std::clamp(Settings::GetDouble(StrCat("ads.", kind, ".load_delay"), 0.5), 0.0, kMaxDelaySeconds);
    load.fill = Settings::GetBool(StrCat("ads.", kind, ".fill"), true);
    std::string show = Settings::GetString(StrCat("ads.", kind, ".show"), "finished");
    // An unknown word leaves load.show at its default, Finished, which is what the warning says.
    if (std::optional<AdShowResult> s = ShowFromText(show))
        load.show = *s;
    else
        Log::Warning("ads.", kind, ".show = \"", show, "\" is not finished, skipped or failed; using finished");
    return load;
}

} // namespace

std::optional<AdScript> AdScript::Parse(std::string_view json, std::string* error)
{
    // Checked before parsing, so that this case gets its own message.
    if (json.size() > kMaxScriptBytes) {
        Fail(error, "the ad script is too large");
        return std::nullopt;
    }
    std::optional<Json> parsed = ParseJson<Json>(json, {kMaxScriptBytes, kMaxScriptDepth});
    if (!parsed || !parsed->is_object()) {
        Fail(error, "the ad script is not a JSON object");
        return std::nullopt;
    }
    const Json& doc = *parsed;
    AdScript script;
    if (auto it = doc.find("init"); it != doc.end()) {
        if (!it->is_string() || (*it != "ok" && *it != "fail")) {
            Fail(error, "init must be \"ok\" or \"fail\"");
            return std::nullopt;
        }
        script.initOk = *it == "ok";
    }
    if (!ParseList(doc, "rewarded", script.rewarded, error) || !ParseList(doc, "interstitial", script.interstitial, error))
        return std::nullopt;
    return script;
}

AdScript AdScript::FromSettings()
{
    std::string file = Settings::GetString("ads.script");
    if (!file.empty()) {
        std::filesystem::path path(file);
        // A relative path counts from the data directory, not from the working directory.
        if (path.is_relative())
            path = Paths::DataDir() / path;
        // This text stands when the read fails; Parse replaces it with its own reason.
        std::string error = "the file cannot be read";
        if (std::optional<std::string> text = ReadFileText(path, kMaxScriptBytes))
            if (std::optional<AdScript> script = Parse(*text, &error))
                return *script;
        Log::Error("ad script ", path.string(), " is not used: ", error);
    }
    AdScript script;
    std::string init = Settings::GetString("ads.init", "ok");
    // Any word but "fail" counts as ok here, while Parse refuses unknown words.
    script.initOk = init != "fail";
    script.rewarded = {LoadFromSettings("rewarded")};
    script.interstitial = {LoadFromSettings("interstitial")};
    return script;
}

} // namespace engine
