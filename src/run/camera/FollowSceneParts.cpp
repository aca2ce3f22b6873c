/*
 * Wires the follow parts onto scene objects the caller already made, skipping a part when an
 * object it needs is null. Backdrops get no camera pointer here: each looks up the camera instance
 * in LateUpdate, and without one it still fades but is not moved.
 */
#include "run/camera/FollowSceneParts.hpp"

#include <string>

#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/resources/ModelLibrary.hpp"
#include "run/camera/FarAwayObject.hpp"
#include "run/camera/ZibInGameCamera.hpp"
#include "run/character/ZibChaseModeManager.hpp"
#include "run/character/ZibFriendController.hpp"
#include "run/content/RunContentPaths.hpp"
#include "run/tutorial/TutorialController.hpp"
#include "run/tutorial/TutorialPointer.hpp"

namespace zib {

namespace {

// Null when the model cannot be instantiated; the path is logged and the caller must check.
engine::GameObject* Model(const std::string& path, std::string_view name, engine::Transform* parent)
{
    engine::GameObject* go = engine::ModelLibrary::Instantiate(path, parent, true);
    if (!go) {
        engine::Log::Error("Main: no model \"", path, "\"");
        return nullptr;
    }
    go->SetName(std::string(name));
    return go;
}

} // namespace

void BuildFollowSceneParts(engine::GameObject* manager, ZibRunnerController* runner, engine::GameObject* rig,
                           ZibFriendController* companion)
{
    if (rig && runner) {
        ZibInGameCamera* camera = rig->AddComponent<ZibInGameCamera>();
        camera->m_cameraBase = rig->transform();
        camera->m_target = runner;
    }
    if (manager) {
        for (std::string_view name : RunContentPaths::kFarScenery) {
            engine::GameObject* far = Model(RunContentPaths::Far(name), name, manager->transform());
            // A missing backdrop costs only itself; the remaining names are still tried.
            if (!far)
                continue;
            // Sits on the model's root because Awake keeps that local position as the offset from
            // the track's centre.
            FarAwayObject* scenery = far->AddComponent<FarAwayObject>();
            // Over the 60-second cycle this curve stays opaque until 54 s, is half faded at 56.1 s
            // and gone from 58.2 s.
            scenery->m_alphaCurve = FarAwayObject::DefaultAlphaCurve();
        }
    }
    if (runner) {
        // Added before it wakes, the tutorial finds its pointer (drawn over the screen, not in the scene, where
        // the cat would hide it); a finished tutorial removes both.
        TutorialController* tutorial = runner->gameObject()->AddComponent<TutorialController>();
        TutorialPointer::Build(*tutorial);
    }
    if (companion)
        companion->gameObject()->AddComponent<ZibChaseModeManager>();
}

} // namespace zib
