#pragma once

namespace zib {

// The objects that live across every scene load (the shared state and the ad manager), made when a scene is
// entered without the start-up chain that normally makes them, and the fronts the lower layers call: the
// screens' ads over the ad manager, analytics events over the platform's. Safe to call again: what exists is
// kept.
void EnsureGlobalObjects();

} // namespace zib
