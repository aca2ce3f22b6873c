/*
 * Gives ad kinds and show results as string literals, which the caller must not free.
 */
#include "engine/platform/AdService.hpp"

namespace engine {

const char* AdKindName(AdKind kind) { return kind == AdKind::Rewarded ? "rewarded" : "interstitial"; }

const char* AdShowResultName(AdShowResult result)
{
    switch (result) {
    case AdShowResult::Finished: return "finished";
    case AdShowResult::Skipped: return "skipped";
    case AdShowResult::FailedToShow: return "failed to show";
    }
    // Reached only by a value that is none of the enumerators.
    return "?";
}

} // namespace engine
