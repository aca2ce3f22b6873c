#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Object.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/math/Vector3.hpp"
#include "run/object/ZibInGameObject.hpp"

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace zib {

// One piece of the track: a mesh bent along a curve (an arc or a straight segment) in the piece's own space,
// covering the interval [min, max] of track distance. Track positions on the piece are read through
// GetTransformedPositionAndDirection; the pieces of the live track are linked end to end.
class PlatformNode : public ZibInGameObject {
public:
    struct Bounds {
        float min = 0.0f;
        float max = 0.0f;

        Bounds() = default;
        Bounds(float center, float size) : min(center - size * 0.5f), max(center + size * 0.5f) {}
        float size() const { return max - min; }
        float center() const { return (min + max) * 0.5f; }
        void SetMinMax(engine::Vector3 a, engine::Vector3 b)
        {
            min = a.z;
            max = b.z;
        }
        void Encapsulate(const Bounds& b);
        // Touching counts.
        bool Intersects(const Bounds& b) const { return !(min > b.max || max < b.min); }
        bool Contains(const Bounds& b) const { return b.min >= min && b.max <= max; }
        bool Contains(engine::Vector3 p) const { return p.z >= min && p.z <= max; }
    };

    // A point on the curve with the track's direction and up there.
    struct Frame {
        engine::Vector3 position;
        engine::Vector3 direction;
        engine::Vector3 up;
    };
    struct AttachTransform {
        engine::Vector3 point;
        engine::Vector3 forward;
        engine::Vector3 up;
        engine::Vector3 right;
    };

    // Bones are children named "Bone001" .. at most "Bone064".
    static constexpr int kMaxBones = 64;

    PlatformNode() = default;
    PlatformNode(const PlatformNode& other) = default;

    virtual float GetLength() const = 0;
    virtual void SetStartDirection(engine::Vector3 worldForward, engine::Vector3 worldUp) = 0;
    virtual engine::Vector3 CalculatePosition(float t) const = 0;
    virtual engine::Vector3 CalculateDirection(float t) const = 0;
    virtual engine::Vector3 CalculateNormal(float t) = 0;
    // Places the piece at the end of prevNode (at the origin without one) with the interval that follows.
    virtual void Link(PlatformNode* prevNode);
    // The curve parameter of track distance p.z: 0 at min, 1 at max, beyond them outside.
    virtual float GetScaledValue(engine::Vector3 p) const;

    // Prepares a template: collects the bones, lays equal controls out straight over the bone span, checks the
    // start direction, poses the bones on the curve and sets the interval when it is empty. Refused (logged,
    // false) on a linked instance, whose curve Link has already aimed.
    bool Setup();
    // Freezes every bent skinned mesh below the piece into a plain mesh (its mesh collider takes the same mesh).
    void Bake();
    // Combines static meshes for batching; nothing to do for this renderer.
    void Optimize() {}

    engine::Vector3 GetMin() const { return {0.0f, 0.0f, bounds.min}; }
    engine::Vector3 GetMax() const { return {0.0f, 0.0f, bounds.max}; }
    bool Contains(engine::Vector3 p) const { return bounds.Contains(p); }
    // Local frame at t, direction and up made orthonormal (direction first).
    Frame GetPositionAndDirection(float t);
    // The frame at track distance p.z in world space (scale included); returns t.
    float GetTransformedPositionAndDirection(engine::Vector3 p, Frame& world);
    AttachTransform GetAttachTransform();
    void UpdateBounds(engine::Vector3 start, float length);

    // True once Link placed this piece on a live track.
    bool linked() const { return m_linked; }
    // The length is positive and finite, and there are at least two bones when there are any.
    bool IsUsable() const;

    void OnSpawned() override;

    std::vector<engine::Ref<engine::Transform>> bones;
    std::vector<engine::Vector3> controls;
    std::vector<engine::Vector3> normals;
    Bounds bounds;

protected:
    // Makes room for the rows' objects the piece will carry (once, when the copy wakes at the pool's preload).
    void Awake() override;
    void Start() override;

private:
    // Objects of the rows on one piece: ground pieces are 200 units long, rows 2.6 apart, each row up to three
    // objects and a line or arc of coins.
    static constexpr size_t kReservedChildren = 512;
    void CollectBones();
    void PoseBones();
    // A child (at any depth, inactive ones included) by name.
    static engine::Transform* FindBelow(engine::Transform* root, std::string_view name);

    bool m_linked = false;
    bool m_prepared = false;
};

// A circular arc around `center`, banked about the cone apex `coneCenter`.
class PlatformNodeArc final : public PlatformNode {
public:
    float GetLength() const override;
    void SetStartDirection(engine::Vector3 worldForward, engine::Vector3 worldUp) override;
    engine::Vector3 CalculatePosition(float t) const override;
    engine::Vector3 CalculateDirection(float t) const override;
    engine::Vector3 CalculateNormal(float t) override;

    // Scene values.
    engine::Vector3 center{-300.0f, -300.0f, 0.0f};
    engine::Vector3 coneCenter{-600.0f, 0.0f, 0.0f};

private:
    float ArcAngle() const;
};

// A straight segment.
class PlatformNodeLine final : public PlatformNode {
public:
    float GetLength() const override;
    void SetStartDirection(engine::Vector3 worldForward, engine::Vector3 worldUp) override;
    engine::Vector3 CalculatePosition(float t) const override;
    engine::Vector3 CalculateDirection(float t) const override;
    engine::Vector3 CalculateNormal(float t) override;
};

} // namespace zib
