#pragma once

namespace engine {
class GameObject;
}

namespace zib {

class ZibFriendController;
class ZibRunnerController;

// The Main scene's follow camera, far scenery, first-run tutorial and chase-mode holder: the camera on the
// rig (a root object, moved in world space), the backdrops under the run manager (they hear the run state),
// the tutorial and its pointer on the player runner, the chase-mode holder beside the companion.
void BuildFollowSceneParts(engine::GameObject* manager, ZibRunnerController* runner, engine::GameObject* rig,
                           ZibFriendController* companion);

} // namespace zib
