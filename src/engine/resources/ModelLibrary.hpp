#pragma once

#include <string>
#include <string_view>

#include "engine/resources/ModelFile.hpp"

namespace engine {

class GameObject;
class Transform;

// Model files loaded by path ("ArtResources/Prefabs/Character/cat_0") into
// templates: object trees kept once, inactive, under a holder that survives
// scene loads. Instantiate and the pools copy the templates; nothing ever
// plays on a template itself.
class ModelLibrary {
public:
    // The template of a model, loaded on first use. None when the file is
    // missing (a debug line) or malformed (an error naming file and node).
    static GameObject* Load(std::string_view path);
    // A copy of the model under `parent`, active or not; none when it cannot load.
    static GameObject* Instantiate(std::string_view path, Transform* parent = nullptr, bool active = true);
    // Makes the object tree a parsed model describes, under `parent`, inside a
    // build scope. The animator controllers it names are loaded; a missing one
    // fails the build with `*error`. `source` names the file in errors.
    static GameObject* Build(const ModelNode& root, std::string_view source, Transform* parent, std::string* error);
    // What Build loads besides the file (the animator controllers it names), by
    // the same loader and limits, without making anything: false with `*error`
    // as Build would give it. The content check reads models this way.
    static bool CheckReferences(const ModelNode& root, std::string_view source, std::string* error);
    // Destroys every template (the next Load reads the files again).
    static void Clear();
};

} // namespace engine
