#pragma once

namespace zib {

// The objects that live across every scene load (the shared state with the stored values' save manager, the
// game services, the ad manager), made by the first loading scene (or by a test entering "Main" directly), and
// the fronts the lower layers call: the screens' ads over the ad manager, analytics events over the
// platform's, the data layer's cloud save, achievements and leaderboard over the game services. Safe to call
// again: what exists is kept.
void EnsureGlobalObjects();

} // namespace zib
