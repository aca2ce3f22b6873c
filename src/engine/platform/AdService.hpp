#pragma once

#include <functional>
#include <string>

namespace engine {

enum class AdKind { Rewarded, Interstitial };

// How a show ended. Exactly one of these reaches the caller of each Show.
enum class AdShowResult {
    Finished,     // watched to the end (a rewarded ad earns its reward)
    Skipped,      // shown, but closed early
    FailedToShow, // nothing was shown
};

const char* AdKindName(AdKind kind);
const char* AdShowResultName(AdShowResult result);

// The advertising client: initialise once, load an ad of a kind, ask whether one
// is ready, show it. Every result arrives on the main thread in a later frame.
class AdService {
public:
    using Done = std::function<void(bool ok, const std::string& message)>;
    using ShowDone = std::function<void(AdShowResult result)>;

    virtual ~AdService() = default;

    virtual void Initialize(Done done) = 0;
    // At most one ad of each kind is kept: a load while one is ready succeeds, a
    // load while one is loading shares that load's result. Before a successful
    // initialisation every load fails.
    virtual void Load(AdKind kind, Done done) = 0;
    virtual bool IsReady(AdKind kind) const = 0;
    // Uses up the ready ad. With none ready, or another show of the kind on
    // screen, the answer is FailedToShow.
    virtual void Show(AdKind kind, ShowDone done) = 0;
};

} // namespace engine
