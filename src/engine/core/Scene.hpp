#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.hpp"

namespace engine {

class GameObject;

// A loaded scene: it owns its root objects.
class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return m_name; }
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return m_roots; }
    int rootCount() const { return static_cast<int>(m_roots.size()); }
    GameObject* FindRoot(std::string_view name) const;

private:
    friend class GameObject;
    friend class Transform;
    friend class Runtime;

    std::string m_name;
    std::vector<std::unique_ptr<GameObject>> m_roots;
};

// Progress of an asynchronous scene load.
class AsyncOperation {
public:
    float progress() const { return m_progress; }
    bool isDone() const { return m_done; }
    // While false the load stops at 0.9 and waits (the loading bar's last stretch).
    bool allowSceneActivation = true;
    Event<> completed;

private:
    friend class SceneManager;
    friend class Runtime;
    float m_progress = 0.0f;
    bool m_done = false;
    int m_framesLeft = 0;
};

// Scenes are built by C++ builder functions registered by name. Loads happen at
// the end of the frame that asked for them: the active scene's objects are
// destroyed (kept objects stay), a new scene is made active and its builder runs.
// Components created by the builder wake up after it returns, so every scene
// value is set before Awake.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    static void RegisterScene(std::string name, Builder builder);
    static bool HasScene(std::string_view name);
    // False (logged) for an unknown scene; the load happens at the end of the frame.
    static bool LoadScene(std::string_view name);
    // Loads over a few frames with a progress value; none for an unknown scene.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);

    static Scene& GetActiveScene();
    static const std::string& GetActiveSceneName();
    // Raised after a scene's builder ran and its objects woke up.
    static Event<const std::string&>& sceneLoaded();
};

} // namespace engine
