/*
 * Passes the run loop's questions and reports to the live track, looking it up on each call so
 * that no pointer outlives a scene. Without a track, positions get a substitute frame and reports
 * are dropped.
 */
#include "run/manager/RunTrackLink.hpp"

#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "run/object/ZibInGameObject.hpp"
#include "run/track/DynamicPlatform.hpp"
#include "run/track/ZibInGameConfig.hpp"

namespace zib {

RunTrackLink::Frame RunTrackLink::Convert(const engine::Vector3& p)
{
    Frame f;
    if (const DynamicPlatform* track = DynamicPlatform::Instance()) {
        // The track fills f.frame through the argument and returns the piece, which stays null on
        // the path below.
        f.piece = track->Convert(p, f.frame);
        return f;
    }
    f.frame.position = ZibInGameObject::andromeda + p;
    f.frame.center = f.frame.position;
    return f;
}

void RunTrackLink::UpdatePlayerPosition(float x, float y, float z)
{
    if (DynamicPlatform* track = DynamicPlatform::Instance())
        track->UpdatePlayerPosition(x, y, z);
}

void RunTrackLink::CheckPattern(float t)
{
    if (DynamicPlatform* track = DynamicPlatform::Instance())
        track->CheckPattern(t);
}

const InGameConfigData* RunTrackLink::Tuning()
{
    return ZibInGameConfig::config();
}

} // namespace zib
