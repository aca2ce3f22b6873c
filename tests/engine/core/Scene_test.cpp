/*
 * Checks how scenes are swapped, using two small scenes registered by name. A load request only
 * queues the change, and the swap comes with the next Step, which removes the old objects except
 * those marked to be kept. The asynchronous form adds progress, a hold on activation and a
 * completion event.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"

using namespace engine;

namespace {

class Marker : public Component {
public:
    int i_value = 0;
    // Starts at -1 so that an Awake that never ran can be told from one that ran before i_value
    // was set, which would give 0.
    int seenInAwake = -1;
    void Awake() override { seenInAwake = i_value; }
};

class SceneTest : public ::testing::Test {
protected:
    SceneTest()
    {
        SceneManager::RegisterScene("A", [](Scene&) {
            auto* m = GameObject::Create("a-root")->AddComponent<Marker>();
            m->i_value = 7; // scene values are set before Awake
        });
        SceneManager::RegisterScene("B", [](Scene&) { GameObject::Create("b-root"); });
    }
    Application app;
};

} // namespace

TEST_F(SceneTest, LoadHappensAtTheEndOfTheFrame)
{
    ASSERT_TRUE(SceneManager::LoadScene("A"));
    // The request was accepted, but the old scene stays active until the frame ends.
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "Untitled");
    app.Step();
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "A");
    GameObject* root = GameObject::Find("a-root");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetComponent<Marker>()->seenInAwake, 7);
    EXPECT_FALSE(SceneManager::LoadScene("nowhere"));
}

TEST_F(SceneTest, KeptObjectsSurviveAndOthersGo)
{
    SceneManager::LoadScene("A");
    app.Step();
    GameObject* global = GameObject::Create("Global");
    DontDestroyOnLoad(global);
    // A raw pointer could not be tested after the object is gone; the Ref turns false instead.
    Ref<GameObject> aRoot(GameObject::Find("a-root"));
    SceneManager::LoadScene("B");
    app.Step();
    EXPECT_FALSE(aRoot);
    EXPECT_EQ(GameObject::Find("Global"), global);
    EXPECT_NE(GameObject::Find("b-root"), nullptr);
    Destroy(GameObject::Find("Global")); // the restart does this by name
    app.Step();
    EXPECT_EQ(GameObject::Find("Global"), nullptr);
}

TEST_F(SceneTest, AsyncLoadReportsProgressAndCanBeHeld)
{
    auto op = SceneManager::LoadSceneAsync("B");
    ASSERT_TRUE(op);
    // Set before the first Step, so the scene can't activate while progress is being recorded.
    op->allowSceneActivation = false;
    std::vector<float> progress;
    for (int i = 0; i < 6; ++i) {
        app.Step();
        progress.push_back(op->progress());
    }
    EXPECT_FALSE(op->isDone());
    // Progress stops at 0.9 while activation is held; the rest belongs to the activation itself.
    EXPECT_FLOAT_EQ(progress.back(), 0.9f);
    for (size_t i = 1; i < progress.size(); ++i)
        EXPECT_GE(progress[i], progress[i - 1]);
    bool completed = false;
    Connection c = op->completed.Subscribe([&] { completed = true; });
    op->allowSceneActivation = true;
    // Once released, a single frame activates the scene, marks the operation done and fires the
    // event.
    app.Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(completed);
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "B");
    EXPECT_EQ(SceneManager::LoadSceneAsync("nowhere"), nullptr);
}
