// Feeds arbitrary bytes to the model-file parser; whatever parses is built
// into objects (meshes, colliders, bodies) and torn down again, so the builder
// meets every shape of content the parser lets through.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/app/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/LayerMask.hpp"
#include "engine/resources/ModelFile.hpp"
#include "engine/resources/ModelLibrary.hpp"

using namespace engine;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Application* app = [] {
        Log::SetEnabled(false);
        LayerMask::SetLayerName(8, "Ground");
        LayerMask::SetLayerName(9, "Character");
        return new Application();
    }();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    std::optional<ModelNode> root = ModelFile::Parse(text, "fuzz", &error);
    if (!root)
        return 0;
    GameObject* holder = GameObject::Create("Holder");
    if (GameObject* model = ModelLibrary::Build(*root, "fuzz", holder->transform(), &error))
        Instantiate(model, holder->transform());
    app->Step();
    Destroy(holder);
    app->Step();
    return 0;
}
