/*
 * Finds root objects by name and puts scene registrations and load requests into the current
 * Runtime. Requests are only queued here, and the Runtime carries them out at the end of a frame,
 * so the active scene is unchanged when a load call returns.
 */
#include "engine/core/Scene.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"

namespace engine {

Scene::Scene(std::string name) : m_name(std::move(name)) {}

// Defined here because destroying the roots needs the full GameObject type, which the header only
// declares.
Scene::~Scene() = default;

GameObject* Scene::FindRoot(std::string_view name) const
{
    for (const auto& r : m_roots)
        if (!r->IsDestroyed() && r->name() == name)
            return r.get();
    return nullptr;
}

void SceneManager::RegisterScene(std::string name, Builder builder)
{
    // A name registered again replaces its earlier builder.
    Runtime::Current().builders[std::move(name)] = std::move(builder);
}

bool SceneManager::HasScene(std::string_view name)
{
    auto& b = Runtime::Current().builders;
    return b.find(name) != b.end();
}

bool SceneManager::LoadScene(std::string_view name)
{
    Runtime& rt = Runtime::Current();
    if (!HasScene(name)) {
        Log::Error("LoadScene: no scene named '", name, "'");
        return false;
    }
    // The null op makes the Runtime load without a countdown once this entry reaches the front.
    rt.pendingLoads.push_back({std::string(name), nullptr});
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name)
{
    Runtime& rt = Runtime::Current();
    if (!HasScene(name)) {
        Log::Error("LoadSceneAsync: no scene named '", name, "'");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    op->m_framesLeft = 3;
    rt.pendingLoads.push_back({std::string(name), op});
    return op;
}

Scene& SceneManager::GetActiveScene() { return Runtime::Current().ActiveScene(); }
const std::string& SceneManager::GetActiveSceneName() { return Runtime::Current().ActiveScene().name(); }
Event<const std::string&>& SceneManager::sceneLoaded() { return Runtime::Current().sceneLoaded; }

} // namespace engine
