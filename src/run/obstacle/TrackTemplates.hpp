#pragma once

#include <string_view>

#include "data/content/ZibInGameObjectType.hpp"
#include "library/GameNamespace.hpp"

namespace engine {
class GameObject;
}

namespace zib {

class ZibInGameObject;

// Model files carry shapes, colliders and animators, not game components:
// these give a loaded template what the row builder expects of it.
namespace TrackTemplates {

// The kind of a template: the fixed ones by name ("Coin", "CoinSet", the
// buses, "Raft"), the others from the pattern-item row that names it; None
// when nothing names it.
ZibInGameObjectType KindOf(std::string_view templateName);

// Adds the track object of the template's kind (a bus car or raft, a plane, a
// pickup, the letter item, or a plain track object) and, for trackside props,
// their animation trigger. Returns the track object (the existing one when the
// template already has one).
ZibInGameObject* AttachComponents(engine::GameObject* root, std::string_view templateName);

} // namespace TrackTemplates
} // namespace zib
