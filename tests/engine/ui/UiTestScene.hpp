#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/app/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiDriver.hpp"
#include "engine/ui/UiNode.hpp"

namespace uitest {

using namespace engine;

// Sets the screen before the application exists and puts the default back after.
struct ScreenScope {
    ScreenScope(int w, int h, float dpi) { Screen::Set(w, h, dpi); }
    ~ScreenScope() { Screen::Set(720, 1280, 320.0f); }
};

// A headless application on the reference phone screen (720x1280 at 320 dpi),
// a driver, and small builders for UI trees.
class UiScene : public ::testing::Test {
protected:
    ScreenScope screen{720, 1280, 320.0f};
    Application app;
    UiDriver ui{app};

    static GameObject* MakeCanvas(const std::string& name, int order = 0)
    {
        GameObject* go = GameObject::Create<RectTransform>(name);
        go->AddComponent<CanvasScaler>();
        go->AddComponent<Canvas>()->SetSortingOrder(order);
        return go;
    }

    static RectTransform* Rt(GameObject* go) { return static_cast<RectTransform*>(go->transform()); }

    // A node pinned to its parent's centre at `pos` with `size`.
    static GameObject* Node(const std::string& name, GameObject* parent, Vector2 pos = {}, Vector2 size = {100, 100})
    {
        return CreateUiNode(name, parent, UiRect::Centered(pos, size));
    }

    static GameObject* Panel(const std::string& name, GameObject* parent, Vector2 pos = {}, Vector2 size = {100, 100})
    {
        GameObject* go = Node(name, parent, pos, size);
        go->AddComponent<Image>();
        return go;
    }

    static GameObject* Stretched(const std::string& name, GameObject* parent)
    {
        return CreateUiNode(name, parent, UiRect::Stretched());
    }

    // A button with an image, counting its clicks.
    static Button* MakeButton(const std::string& name, GameObject* parent, Vector2 pos, int* clicks,
                              Vector2 size = {200, 80})
    {
        GameObject* go = Panel(name, parent, pos, size);
        auto* b = go->AddComponent<Button>();
        if (clicks)
            b->onClick().Bind(b, [clicks](Button&) { ++*clicks; });
        return b;
    }
};

} // namespace uitest
