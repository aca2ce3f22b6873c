/*
 * Each piece evaluates a curve in its own space, with t running from 0 at its start to 1 at its
 * end, and the base class turns the result into world frames for a track distance. A template goes
 * through Setup, which fills in a missing curve and poses the bones on it, then Bake, which
 * freezes that bend into plain meshes. On the live track, Link puts a piece at the previous one's
 * end, re-aims its curve and gives it the next distance interval.
 */
#include "run/track/PlatformNode.hpp"

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/physics/MeshCollider.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/SkinnedMeshRenderer.hpp"

namespace zib {

using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;

void PlatformNode::Bounds::Encapsulate(const Bounds& b)
{
    min = Mathf::Min(min, b.min);
    max = Mathf::Max(max, b.max);
}

float PlatformNode::GetScaledValue(Vector3 p) const
{
    const float size = bounds.max - bounds.min;
    // With an interval of 200 to 400, z 250 gives 0.25; an empty interval gives 0 instead of
    // dividing by zero.
    return size > 0.0f ? (p.z - bounds.min) / size : 0.0f;
}

PlatformNode::Frame PlatformNode::GetPositionAndDirection(float t)
{
    Frame f{CalculatePosition(t), CalculateDirection(t), CalculateNormal(t)};
    // Curves may return a direction of any length and an up not square to it; the direction keeps
    // its heading and up is corrected.
    Vector3::OrthoNormalize(f.direction, f.up);
    return f;
}

float PlatformNode::GetTransformedPositionAndDirection(Vector3 p, Frame& world)
{
    const float t = GetScaledValue(p);
    const Frame local = GetPositionAndDirection(t);
    const engine::Transform* tr = transform();
    world.position = tr->TransformPoint(local.position);
    world.direction = tr->TransformVector(local.direction);
    world.up = tr->TransformVector(local.up);
    return t;
}

PlatformNode::AttachTransform PlatformNode::GetAttachTransform()
{
    const Frame end = GetPositionAndDirection(1.0f);
    return {end.position, end.direction, end.up, Vector3::Cross(end.up, end.direction)};
}

void PlatformNode::UpdateBounds(Vector3 start, float length)
{
    bounds.min = start.z;
    bounds.max = start.z + length;
}

void PlatformNode::Link(PlatformNode* prevNode)
{
    Vector3 point = Vector3::zero();
    Vector3 forward = Vector3::forward();
    Vector3 up = Vector3::up();
    engine::Transform* tr = transform();
    if (prevNode) {
        const AttachTransform end = prevNode->GetAttachTransform();
        const engine::Transform* prev = prevNode->transform();
        point = prev->TransformPoint(end.point);
        forward = prev->TransformVector(end.forward);
        up = prev->TransformVector(end.up);
        tr->SetPosition(point);
    } else {
        tr->SetLocalPosition(Vector3::zero());
    }
    // Must come before SetStartDirection, which uses this transform to bring world directions into
    // local space.
    tr->SetRotation(Quaternion::LookRotation(forward, up));
    SetStartDirection(forward, up);
    // GetLength reads the controls, so the curve is aimed first. After a piece covering 0 to 200,
    // one of length 200 covers 200 to 400.
    UpdateBounds(prevNode ? prevNode->GetMax() : Vector3::zero(), GetLength());
    m_linked = true;
}

bool PlatformNode::IsUsable() const
{
    const float length = GetLength();
    // The negated comparison also refuses NaN; infinity passes it and is caught by IsFinite.
    if (!(length > 0.0f) || !Mathf::IsFinite(length))
        return false;
    return bones.size() != 1;
}

void PlatformNode::CollectBones()
{
    bones.clear();
    char name[16];
    for (int i = 1; i <= kMaxBones; ++i) {
        std::snprintf(name, sizeof name, "Bone%03d", i);
        engine::Transform* bone = FindBelow(transform(), name);
        // The first missing number ends the search: with Bone001, Bone002 and Bone004, only two
        // are collected.
        if (!bone)
            break;
        bones.emplace_back(bone);
    }
}

// Depth first: a child's whole subtree is searched before its next sibling, and the root itself is
// not tested.
engine::Transform* PlatformNode::FindBelow(engine::Transform* root, std::string_view name)
{
    for (int i = 0; i < root->childCount(); ++i) {
        engine::Transform* child = root->GetChild(i);
        if (child->gameObject()->name() == name)
            return child;
        if (engine::Transform* deeper = FindBelow(child, name))
            return deeper;
    }
    return nullptr;
}

bool PlatformNode::Setup()
{
    if (m_linked) {
        // The streaming has aimed this piece's curve at the previous one; re-validating would undo that.
        engine::Log::Error("PlatformNode::Setup: ", gameObject()->name(), " is a linked piece, not a template");
        return false;
    }
    // Bones assigned beforehand, as MakePieceTemplate does, are kept.
    if (bones.empty())
        CollectBones();
    // Equal end points mark a curve not laid out yet; if there are bones, the next block spreads
    // them.
    if (controls.size() < 2 || normals.size() < 2) {
        controls.assign(2, Vector3::zero());
        normals.assign(2, Vector3::zero());
    }
    if (!bones.empty() && controls.front() == controls.back()) {
        const float span = bones.size() > 1 && bones.front() && bones.back()
                               ? Vector3::Distance(bones.front()->position(), bones.back()->position())
                               : 0.0f;
        const size_t n = controls.size();
        // The first control stays put: three controls over a span of 60 end up 0, 30 and 60 along
        // z from it.
        for (size_t i = 1; i < n; ++i)
            controls[i] = controls[0] + Vector3::forward() * (static_cast<float>(i) * span / static_cast<float>(n - 1));
        for (Vector3& up : normals)
            up = Vector3::up();
    }
    SetStartDirection(Vector3::forward(), Vector3::up());
    // Bones are placed by reading the curve, so its start direction has to be settled by now.
    PoseBones();
    if (bounds.max - bounds.min == 0.0f)
        UpdateBounds(Vector3::zero(), GetLength());
    m_prepared = true;
    return true;
}

void PlatformNode::PoseBones()
{
    const size_t n = bones.size();
    if (n < 2)
        return;
    engine::Transform* tr = transform();
    for (size_t i = 0; i < n; ++i) {
        engine::Transform* bone = bones[i].get();
        if (!bone)
            continue;
        // Five bones get t 0, 0.25, 0.5, 0.75 and 1; the early return above keeps the divisor from
        // being zero.
        const float t = static_cast<float>(i) / static_cast<float>(n - 1);
        const Frame f = GetPositionAndDirection(t);
        const Vector3 up = tr->TransformDirection(f.up);
        // The negated cross product points left, matching the rest rotation that
        // PlatformPoolRegister binds with, so only the curve bends the mesh.
        const Vector3 side = tr->TransformDirection(-Vector3::Cross(f.up, f.direction));
        bone->SetPositionAndRotation(tr->TransformPoint(f.position), Quaternion::LookRotation(up, side));
    }
}

void PlatformNode::Bake()
{
    for (engine::SkinnedMeshRenderer* skinned :
         gameObject()->GetComponentsInChildren<engine::SkinnedMeshRenderer>(true)) {
        engine::GameObject* go = skinned->gameObject();
        if (go->GetComponent<engine::MeshRenderer>())
            continue;
        auto baked = std::make_shared<engine::Mesh>();
        // A mesh that fails to bake keeps its skinned renderer.
        if (!skinned->BakeMesh(*baked))
            continue;
        engine::MeshFilter* filter = go->GetComponent<engine::MeshFilter>();
        if (!filter)
            filter = go->AddComponent<engine::MeshFilter>();
        filter->SetSharedMesh(baked);
        engine::MeshRenderer* renderer = go->AddComponent<engine::MeshRenderer>();
        renderer->SetSharedMaterials(skinned->sharedMaterials());
        if (engine::MeshCollider* collider = go->GetComponent<engine::MeshCollider>())
            collider->SetSharedMesh(baked);
        // Goes last, because its materials are copied above.
        engine::Destroy(skinned);
    }
}

void PlatformNode::Awake()
{
    ZibInGameObject::Awake();
    gameObject()->ReserveChildren(gameObject()->children().size() + kReservedChildren);
}

void PlatformNode::Start()
{
    // Pieces made from a registered template were prepared there; only a piece built straight into a scene,
    // never linked, prepares itself.
    if (!m_linked && !m_prepared)
        Setup();
}

void PlatformNode::OnSpawned()
{
    ZibInGameObject::OnSpawned();
    // A reused piece still carries the flag from its last placement; Link sets it again.
    m_linked = false;
}

// ---- arc ----

float PlatformNodeArc::ArcAngle() const
{
    // The angle is unsigned, from 0 to 180 degrees, so an arc spans at most half a turn.
    return Vector3::Angle(controls[0] - center, controls[1] - center);
}

float PlatformNodeArc::GetLength() const
{
    if (controls.size() < 2)
        return 0.0f;
    const float r = (controls[0] - center).magnitude();
    // Radius 100 and 90 degrees give about 157.08.
    return r * 2.0f * Mathf::PI * ArcAngle() / 360.0f;
}

Vector3 PlatformNodeArc::CalculatePosition(float t) const
{
    return center + Vector3::SlerpUnclamped(controls[0] - center, controls[1] - center, t);
}

Vector3 PlatformNodeArc::CalculateDirection(float t) const
{
    // The chord with its radial part removed is the tangent, pointing from the first control
    // towards the second.
    return Vector3::ProjectOnPlane(controls[1] - controls[0], CalculatePosition(t) - center).normalized();
}

Vector3 PlatformNodeArc::CalculateNormal(float t)
{
    // The end normals are recomputed from the cone apex on each call, which is why this method is
    // not const.
    for (int i = 0; i < 2; ++i)
        normals[i] = Vector3::ProjectOnPlane(controls[i] - center, controls[i] - coneCenter).normalized();
    return Vector3::SlerpUnclamped(normals[0], normals[1], t);
}

void PlatformNodeArc::SetStartDirection(Vector3 /*worldForward*/, Vector3 worldUp)
{
    if (controls.size() < 2 || normals.size() < 2)
        return;
    Vector3 u = controls[0] - center;
    // Radius and angle are read before center and controls[1] move, so the arc keeps its length.
    const float r = u.magnitude();
    const float a = ArcAngle();
    u = Vector3::ProjectOnPlane(u, Vector3::forward()).normalized();
    center = controls[0] - u * r;
    // Turning about u x forward swings the radius towards +z: with u (1,0,0), radius 100 and 90
    // degrees, the end lies at center + (0,0,100).
    controls[1] = center + Quaternion::AngleAxis(a, Vector3::Cross(u, Vector3::forward())) * (controls[0] - center);
    normals[0] = transform()->InverseTransformDirection(worldUp);
}

// ---- line ----

float PlatformNodeLine::GetLength() const
{
    return controls.size() < 2 ? 0.0f : (controls[1] - controls[0]).magnitude();
}

Vector3 PlatformNodeLine::CalculatePosition(float t) const
{
    return Vector3::LerpUnclamped(controls[0], controls[1], t);
}

Vector3 PlatformNodeLine::CalculateDirection(float /*t*/) const
{
    // Left unnormalized; GetPositionAndDirection makes it unit length.
    return controls[1] - controls[0];
}

Vector3 PlatformNodeLine::CalculateNormal(float t)
{
    return Vector3::SlerpUnclamped(normals[0], normals[1], t);
}

void PlatformNodeLine::SetStartDirection(Vector3 worldForward, Vector3 worldUp)
{
    if (controls.size() < 2 || normals.size() < 2)
        return;
    const float length = GetLength();
    const engine::Transform* tr = transform();
    // The length was taken before this overwrite, so the segment is turned without being
    // stretched.
    controls[1] = controls[0] + tr->InverseTransformDirection(worldForward.normalized() * length);
    normals[0] = tr->InverseTransformDirection(worldUp);
}

} // namespace zib
