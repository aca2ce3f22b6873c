/*
 * Small helpers for scene checks, chance rolls, object search and curves, plus a value that glides
 * over game time. A Transistor is started by Move and then advances only when Update is called; an
 * endTime of 0 marks it as idle.
 */
#include "library/util/Util.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "library/util/StringUtil.hpp"

namespace zib {

bool Util::CheckCurrentScene(std::string_view sceneName)
{
    return StringUtil::EqualsIgnoreCase(SceneManager::GetActiveSceneName(), sceneName);
}

bool Util::CheckProbability(float percentage)
{
    if (percentage == 0.0f)
        return false;
    // Whole draws round a fraction up: 2.5 wins on 0, 1 and 2, so 3 times in 100.
    int draw = Random::Range(0, 100);
    return static_cast<float>(draw) < percentage;
}

Transform* Util::FindChildIncludingDeactivated(Transform* t, std::string_view name)
{
    if (!t)
        return nullptr;
    if (t->gameObject()->name() == name)
        return t;
    // A child's whole subtree is searched before its next sibling, so a deep match can win over a
    // shallower one.
    for (int i = 0; i < t->childCount(); ++i)
        if (Transform* found = FindChildIncludingDeactivated(t->GetChild(i), name))
            return found;
    return nullptr;
}

Vector3 Util::CalculateBezierCurve(std::span<Transform* const> controlPoints, float trans)
{
    // Only the first four points are checked and used; later ones are ignored.
    if (controlPoints.size() < 4 ||
        std::any_of(controlPoints.begin(), controlPoints.begin() + 4, [](Transform* p) { return p == nullptr; })) {
        Log::Error("CalculateBezierCurve needs four control points, got ", controlPoints.size());
        return !controlPoints.empty() && controlPoints[0] ? controlPoints[0]->position() : Vector3::zero();
    }
    const float t = trans;
    const float u = 1.0f - t;
    Vector3 p0 = controlPoints[0]->position();
    Vector3 p1 = controlPoints[1]->position();
    Vector3 p2 = controlPoints[2]->position();
    Vector3 p3 = controlPoints[3]->position();
    // The weights sum to 1; at t = 0.5 they are 0.125, 0.375, 0.375 and 0.125.
    return p0 * (u * u * u) + p1 * (3.0f * u * u * t) + p2 * (3.0f * u * t * t) + p3 * (t * t * t);
}

Vector3 Util::CalculateQuadraticBezierCurve(float tParam, Vector3 p0, Vector3 p1, Vector3 p2)
{
    const float t = tParam;
    const float u = 1.0f - t;
    return p0 * (u * u) + p1 * (2.0f * u * t) + p2 * (t * t);
}

void Util::Transistor::Move(float x, float duration, Mode m)
{
    // Starts from the value of the last Update, so a new Move in mid-glide continues without a
    // jump.
    startX = currentX;
    targetX = x;
    mode = m;
    // The negated test also sends a NaN duration down this path.
    if (!(duration > 0.0f)) {
        currentX = x;
        startTime = 0.0f;
        endTime = 0.0f;
        return;
    }
    startTime = Time::time();
    endTime = startTime + duration;
}

float Util::Transistor::Update()
{
    if (endTime <= 0.0f)
        return currentX;
    const float now = Time::time();
    if (now > endTime) {
        currentX = targetX;
        endTime = 0.0f;
        return currentX;
    }
    const float span = endTime - startTime;
    // A span too small for float to tell apart from zero behaves as arrived.
    float k = span > 0.0f ? std::min((now - startTime) / span, 1.0f) : 1.0f;
    // X2 starts slowly: halfway from 0 to 8, k goes from 0.5 to 0.25 and the value is 2, not 4.
    if (mode == Mode::X2)
        k *= k;
    currentX = startX + (targetX - startX) * k;
    return currentX;
}

} // namespace zib
