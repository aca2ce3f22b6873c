// Feeds arbitrary bytes to the animator-controller parser; whatever parses is
// played: every state entered, faded, stepped over big and tiny frames, so the
// state machine meets every shape of content the parser lets through.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/anim/AnimationEvents.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorController.hpp"
#include "engine/app/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"

using namespace engine;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Application* app = [] {
        Log::SetEnabled(false);
        return new Application();
    }();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto controller = AnimatorController::Parse(text, "fuzz", &error);
    if (!controller)
        return 0;

    GameObject* root = GameObject::Create("Root");
    // Nodes named like the first clip's tracks, so the tracks bind.
    for (const AnimationClip& clip : controller->clips())
        for (const NodeTrack& track : clip.tracks())
            if (!root->transform()->Find(track.node))
                GameObject::Create(track.node, root->transform());
    Animator* animator = root->AddComponent<Animator>(controller);
    AnimationEvents* events = AnimationEvents::Of(root);
    int fired = 0;
    std::vector<Connection> keep;
    for (const AnimationClip& clip : controller->clips())
        for (const ClipEvent& e : clip.events())
            keep.push_back(events->On(e.function, [&fired] { ++fired; }));

    const float steps[] = {0.0f, 1.0f / 60.0f, 0.5f, 7.0f, 1e-6f};
    for (const AnimatorParameter& p : controller->parameters()) {
        animator->SetBool(p.name, true);
        animator->SetTrigger(p.name);
        animator->SetInteger(p.name, 3);
        animator->SetFloat(p.name, 2.0f);
    }
    for (const AnimatorState& s : controller->states()) {
        animator->Play(s.name);
        for (float dt : steps)
            animator->Advance(dt);
        animator->CrossFade(s.name, 0.25f, -1, 0.5f);
        animator->Advance(0.1f);
        animator->Advance(10.0f);
        (void)animator->GetCurrentStateInfo();
        (void)animator->GetNextStateInfo();
    }
    keep.clear();
    Destroy(root);
    app->Step();
    return fired >= 0 ? 0 : 1;
}
