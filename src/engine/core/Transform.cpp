/*
 * Holds each transform's local pose, derives world values from the parent chain, and edits the
 * hierarchy, whose child lists belong to game objects and scenes. Pose setters store local values
 * and then invalidate, which marks the subtree dirty; the next matrix read rebuilds what is dirty,
 * parents first. World setters convert into the parent's space before storing. Reparenting moves
 * the owning pointer from one list to another and then brings pose, scene and active state in
 * line.
 */
#include "engine/core/Transform.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"

namespace engine {

// Only the local pose is copied. The cached matrix, dirty flag and version start at their
// defaults, so the copy computes its own matrix on first read.
Transform::Transform(const Transform& other)
    : Component(other), m_localPosition(other.m_localPosition), m_localRotation(other.m_localRotation),
      m_localScale(other.m_localScale)
{
}

void Transform::SetLocalPosition(Vector3 p)
{
    m_localPosition = p;
    Invalidate();
}

void Transform::SetLocalRotation(Quaternion q)
{
    m_localRotation = Quaternion::Normalize(q);
    Invalidate();
}

void Transform::SetLocalScale(Vector3 s)
{
    m_localScale = s;
    Invalidate();
}

void Transform::MarkChanged() { Invalidate(); }

void Transform::Invalidate()
{
    ++m_version;
    ++s_poseEpoch;
    // Invariant: a dirty transform has only dirty descendants, so the walk can
    // stop at the first one that is already dirty.
    struct Walk {
        // The force flag lets the starting transform pass the check even when it is already dirty,
        // so its direct children are still looked at.
        static void Mark(Transform* t, bool force)
        {
            if (t->m_dirty && !force)
                return;
            t->m_dirty = true;
            if (GameObject* go = t->gameObject())
                for (const auto& child : go->children())
                    if (Transform* ct = child->transform())
                        Mark(ct, false);
        }
    };
    Walk::Mark(this, true);
}

const Matrix4x4& Transform::localToWorldMatrix() const
{
    if (m_dirty) {
        Matrix4x4 local = Matrix4x4::TRS(m_localPosition, m_localRotation, m_localScale);
        // The recursion cleans every ancestor before this one is marked clean. That upholds the
        // rule Invalidate relies on: no clean transform sits below a dirty one.
        if (Transform* p = parent())
            m_localToWorld = p->localToWorldMatrix() * local;
        else
            m_localToWorld = local;
        m_dirty = false;
    }
    return m_localToWorld;
}

Vector3 Transform::position() const
{
    const Matrix4x4& m = localToWorldMatrix();
    return {m.Get(0, 3), m.Get(1, 3), m.Get(2, 3)};
}

Quaternion Transform::rotation() const
{
    // Multiplies the local rotations up the chain instead of taking the matrix apart, so scale and
    // skew cannot distort the result.
    Quaternion q = m_localRotation;
    for (Transform* p = parent(); p; p = p->parent())
        q = p->m_localRotation * q;
    return q;
}

Vector3 Transform::lossyScale() const
{
    Vector3 s = m_localScale;
    for (Transform* p = parent(); p; p = p->parent())
        s = Vector3::Scale(p->m_localScale, s);
    return s;
}

void Transform::SetPosition(Vector3 p)
{
    // Only the parent's matrix is used, so this transform's own rotation and scale have no
    // influence on the stored position.
    if (Transform* parentT = parent())
        m_localPosition = parentT->worldToLocalMatrix().MultiplyPoint3x4(p);
    else
        m_localPosition = p;
    Invalidate();
}

void Transform::SetRotation(Quaternion q)
{
    // The world rotation is parent * local, so local = inverse(parent) * world.
    if (Transform* parentT = parent())
        m_localRotation = Quaternion::Normalize(Quaternion::Inverse(parentT->rotation()) * q);
    else
        m_localRotation = Quaternion::Normalize(q);
    Invalidate();
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q)
{
    SetRotation(q);
    SetPosition(p);
}

void Transform::Translate(Vector3 delta, Space space)
{
    // TransformDirection applies rotation only, so a Self move of 1 covers one world unit whatever
    // the scale is.
    if (space == Space::Self)
        SetPosition(position() + TransformDirection(delta));
    else
        SetPosition(position() + delta);
}

void Transform::Rotate(Vector3 eulerDegrees, Space space)
{
    Quaternion e = Quaternion::Euler(eulerDegrees);
    // Multiplying on the right turns about the object's own axes, on the left about the world
    // axes.
    if (space == Space::Self)
        SetLocalRotation(m_localRotation * e);
    else
        SetRotation(e * rotation());
}

void Transform::Rotate(Vector3 axis, float degrees, Space space)
{
    Quaternion q = Quaternion::AngleAxis(degrees, axis);
    if (space == Space::Self)
        SetLocalRotation(m_localRotation * q);
    else
        SetRotation(q * rotation());
}

void Transform::LookAt(Vector3 worldPoint, Vector3 worldUp)
{
    Vector3 dir = worldPoint - position();
    // When the point coincides with the position there is no direction to face, and the rotation
    // stays as it is.
    if (dir.sqrMagnitude() > 0.0f)
        SetRotation(Quaternion::LookRotation(dir, worldUp));
}

void Transform::LookAt(const Transform* target, Vector3 worldUp)
{
    if (target)
        LookAt(target->position(), worldUp);
}

Transform* Transform::parent() const
{
    GameObject* go = gameObject();
    return go && go->parent() ? go->parent()->transform() : nullptr;
}

Transform* Transform::root() const
{
    const Transform* t = this;
    while (Transform* p = t->parent())
        t = p;
    return const_cast<Transform*>(t);
}

int Transform::childCount() const
{
    GameObject* go = gameObject();
    return go ? static_cast<int>(go->children().size()) : 0;
}

Transform* Transform::GetChild(int index) const
{
    GameObject* go = gameObject();
    if (!go || index < 0 || index >= static_cast<int>(go->children().size()))
        return nullptr;
    return go->children()[static_cast<size_t>(index)]->transform();
}

Transform* Transform::Find(std::string_view path) const
{
    // Takes one name per pass and goes down into the first live child that bears it, without
    // backtracking: if two children are called "a", "a/b" searches only the first. An empty path
    // leaves current at this and gives null.
    const Transform* current = this;
    while (!path.empty() && current) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (const auto& child : current->gameObject()->children()) {
            if (!child->IsDestroyed() && child->name() == part) {
                next = child->transform();
                break;
            }
        }
        current = next;
    }
    return const_cast<Transform*>(current == this ? nullptr : current);
}

bool Transform::IsChildOf(const Transform* ancestor) const
{
    // Starts at this transform, so a transform counts as a child of itself. SetParent relies on
    // that to refuse an object as its own parent.
    for (const Transform* t = this; t; t = t->parent())
        if (t == ancestor)
            return true;
    return false;
}

namespace {
// Finds the list that owns the object: the parent's children, else the scene's roots, else null.
// The const_cast opens the read-only accessors for reordering and removal, so a caller must put
// back or hand on any pointer it takes out.
std::vector<std::unique_ptr<GameObject>>* SiblingList(GameObject* go)
{
    if (go->parent())
        return const_cast<std::vector<std::unique_ptr<GameObject>>*>(&go->parent()->children());
    if (go->scene())
        return const_cast<std::vector<std::unique_ptr<GameObject>>*>(&go->scene()->roots());
    return nullptr;
}
} // namespace

int Transform::GetSiblingIndex() const
{
    // An object in no list also reports 0, the same as a first sibling.
    GameObject* go = gameObject();
    auto* list = go ? SiblingList(go) : nullptr;
    if (!list)
        return 0;
    for (size_t i = 0; i < list->size(); ++i)
        if ((*list)[i].get() == go)
            return static_cast<int>(i);
    return 0;
}

void Transform::SetSiblingIndex(int index)
{
    GameObject* go = gameObject();
    auto* list = go ? SiblingList(go) : nullptr;
    if (!list || list->empty())
        return;
    int from = GetSiblingIndex();
    int last = static_cast<int>(list->size()) - 1;
    int to = index < 0 ? 0 : (index > last ? last : index);
    if (from == to)
        return;
    // The pointer is taken out before the erase, which would otherwise destroy the object. The
    // target index refers to the shortened list: moving A from 0 to 2 in [A, B, C] leaves [B, C],
    // and inserting at 2 gives [B, C, A].
    std::unique_ptr<GameObject> owned = std::move((*list)[static_cast<size_t>(from)]);
    list->erase(list->begin() + from);
    list->insert(list->begin() + to, std::move(owned));
    // Order does not affect the pose, so the version rises but no matrix is dirtied and the pose
    // epoch stays.
    ++m_version;
}

void Transform::SetAsLastSibling()
{
    GameObject* go = gameObject();
    auto* list = go ? SiblingList(go) : nullptr;
    if (list)
        SetSiblingIndex(static_cast<int>(list->size()) - 1);
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays)
{
    GameObject* go = gameObject();
    if (!go || go->IsDestroyed())
        return;
    if (newParent == parent())
        return;
    // A loop in the hierarchy would make the walks up the parent chain endless.
    if (newParent && newParent->IsChildOf(this)) {
        Log::Error("SetParent: '", go->name(), "' cannot go under its own descendant '", newParent->name(), "'");
        return;
    }
    // A subtree being destroyed keeps its members: nothing leaves it to live on
    // half torn down, and nothing joins it to be taken along unannounced.
    if (go->m_destroying || (newParent && newParent->gameObject() && newParent->gameObject()->m_destroying)) {
        Log::Error("SetParent: '", go->name(), "' cannot move into or out of an object being destroyed");
        return;
    }
    Vector3 worldPos;
    Quaternion worldRot;
    Vector3 worldScale;
    // The world pose must be read while the old parent is still linked, since all three values
    // come from the parent chain.
    if (worldPositionStays) {
        worldPos = position();
        worldRot = rotation();
        worldScale = lossyScale();
    }
    auto* oldList = SiblingList(go);
    std::unique_ptr<GameObject> owned;
    if (oldList) {
        for (auto it = oldList->begin(); it != oldList->end(); ++it) {
            if (it->get() == go) {
                owned = std::move(*it);
                oldList->erase(it);
                break;
            }
        }
    }
    // An object found in neither a parent nor a scene is not owned by a list here, so there is no
    // pointer to move.
    if (!owned)
        return;
    Scene* scene = go->m_scene;
    if (newParent) {
        GameObject* p = newParent->gameObject();
        go->m_parent = p;
        scene = p->m_scene;
        p->m_children.push_back(std::move(owned));
    } else {
        // A detached object becomes a root of the scene it is already in; the active scene is used
        // only if it has none.
        go->m_parent = nullptr;
        if (!scene)
            scene = &Runtime::Current().ActiveScene();
        scene->m_roots.push_back(std::move(owned));
    }
    // The whole subtree must name the new scene, not just the object that moved.
    if (scene != go->m_scene) {
        struct Walk {
            static void Set(GameObject* g, Scene* s)
            {
                g->m_scene = s;
                for (const auto& c : g->m_children)
                    Set(c.get(), s);
            }
        };
        Walk::Set(go, scene);
    }
    if (worldPositionStays) {
        Invalidate();
        SetRotation(worldRot);
        SetPosition(worldPos);
        Vector3 ps = newParent ? newParent->lossyScale() : Vector3::one();
        // Dividing by the new parent's scale keeps the world scale: 2 under a parent of 4 becomes
        // 0.5. On an axis where the parent is 0 no local value can do this, so the world value is
        // stored.
        auto div = [](float a, float b) { return b != 0.0f ? a / b : a; };
        m_localScale = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
    }
    // Needed in both modes: with kept local values the world pose changes along with the parent,
    // and the scale above was written without a setter.
    Invalidate();
    bool wasActive = go->m_activeInHierarchy;
    // Activity depends on the ancestors, so the new parent can switch the object on or off; a root
    // counts as having an active parent. The runtime is synced only if the state really changed.
    go->RecomputeActive(go->m_parent ? go->m_parent->m_activeInHierarchy : true);
    if (wasActive != go->m_activeInHierarchy)
        Runtime::Current().Sync(go);
}

void Transform::DetachChildren()
{
    GameObject* go = gameObject();
    if (!go)
        return;
    while (!go->children().empty())
        go->children().back()->transform()->SetParent(nullptr, true);
}

} // namespace engine
