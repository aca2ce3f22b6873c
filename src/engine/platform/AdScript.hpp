#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/AdService.hpp"

namespace engine {

// What the simulated ad network does: whether it initialises, and for each load
// of a kind, in turn, how long it takes, whether it fills and how the ad's show
// ends. The last entry of a list repeats.
//
// As JSON (the file named by ads.script):
//   {"init":"ok","rewarded":[{"load_delay":0.5,"fill":true,"show":"finished"},
//                            {"load_delay":0,"fill":false}],
//    "interstitial":[{"fill":true,"error":"network down"}]}
// "init" is "ok" or "fail"; "show" is "finished", "skipped" or "failed"; an
// "error" text makes that load fail with it. Without ads.script the keys
// ads.init, ads.<kind>.load_delay, ads.<kind>.fill and ads.<kind>.show give one
// entry per kind.
struct AdScript {
    struct Load {
        double delaySeconds = 0.0; // unscaled time
        bool fill = true;
        std::string error;         // non-empty: the load fails with this message
        AdShowResult show = AdShowResult::Finished;
    };

    bool initOk = true;
    std::vector<Load> rewarded{Load{}};
    std::vector<Load> interstitial{Load{}};

    const std::vector<Load>& For(AdKind kind) const { return kind == AdKind::Rewarded ? rewarded : interstitial; }

    // Refuses (with the reason) anything that is not a script of this shape.
    static std::optional<AdScript> Parse(std::string_view json, std::string* error = nullptr);
    // From settings; a script file that cannot be read or parsed is logged and the
    // per-kind keys are used instead.
    static AdScript FromSettings();
};

} // namespace engine
