/*
 * Turns parsed model descriptions into GameObject trees and keeps one built tree per path for
 * copying. Load looks in a shared table first; on a miss it reads the text, parses it, and has
 * Build make the tree under an inactive holder before storing it. Build works in two passes over
 * the nodes: the first loads the animator controllers into a map, the second creates objects and
 * takes controllers from that map, so the order matters. Instantiate copies what Load returns, and
 * Clear empties the table and drops the holder, which later loads create afresh.
 */
#include "engine/resources/ModelLibrary.hpp"

#include <map>
#include <memory>

#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorController.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/CapsuleCollider.hpp"
#include "engine/physics/MeshCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Primitives.hpp"
#include "engine/resources/Resources.hpp"

namespace engine {

namespace {

using Controllers = std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>>;

// Templates are keyed by the path exactly as the caller spelled it, so two spellings of one file
// give two templates. The transparent comparator lets Load search with a string_view without
// building a string. A Ref here can turn out empty once its object is gone, so each use checks it.
struct Library {
    std::map<std::string, Ref<GameObject>, std::less<>> templates;
    Ref<GameObject> holder;
};

// The table is constructed on the first call and shared by all the functions below.
Library& Lib()
{
    static Library library;
    return library;
}

// Templates wait under one inactive object that outlives scene loads, so no
// component of a template ever wakes up.
GameObject* Holder()
{
    Library& lib = Lib();
    if (!lib.holder) {
        GameObject* holder = GameObject::Create("ModelLibrary");
        holder->SetActive(false);
        DontDestroyOnLoad(holder);
        lib.holder = holder;
    }
    return lib.holder.get();
}

// Walks the tree depth first, parent before children, and stops at the first controller that
// fails. `out` doubles as the record of what is already loaded: ten nodes naming the same
// controller cause one load. `path` only serves the error text and grows by one name a level, as
// in "Cat" then "Cat/Head".
bool LoadControllers(const ModelNode& n, const std::string& path, Controllers& out, std::string_view source,
                     std::string* error)
{
    if (n.animator && !out.count(n.animator->controller)) {
        std::string reason;
        auto controller = AnimatorController::Load(n.animator->controller, &reason);
        if (!controller) {
            if (error)
                *error = StrCat(source, ": node '", path, "': animator controller \"", n.animator->controller,
                                "\" cannot be loaded (", reason, ")");
            return false;
        }
        out.emplace(n.animator->controller, std::move(controller));
    }
    for (const ModelNode& child : n.children)
        if (!LoadControllers(child, StrCat(path, "/", child.name), out, source, error))
            return false;
    return true;
}

// Gives null only when inline data is refused by one of the setters; primitive shapes return
// straight from the switch and ignore `name`.
std::shared_ptr<Mesh> MakeMesh(const ModelMesh& m, const std::string& name)
{
    switch (m.kind) {
    case ModelMesh::Kind::Box: return Primitives::Box(m.size);
    case ModelMesh::Kind::Sphere: return Primitives::Sphere(m.radius);
    case ModelMesh::Kind::Cylinder: return Primitives::Cylinder(m.radius, m.height);
    case ModelMesh::Kind::Capsule: return Primitives::Capsule(m.radius, m.height);
    case ModelMesh::Kind::Plane: return Primitives::Plane(m.width, m.length);
    case ModelMesh::Kind::Inline: break;
    }
    auto mesh = std::make_shared<Mesh>(name);
    // Vertices go in before the triangles that index them, and && skips the triangles if the
    // vertices are refused.
    bool ok = mesh->SetVertices(m.vertices) && mesh->SetTriangles(m.triangles);
    if (ok && !m.colors.empty())
        ok = mesh->SetColors(m.colors);
    if (ok && !m.uv.empty())
        ok = mesh->SetUV(m.uv);
    // Authored normals win; without them they are computed, which needs the vertices and triangles
    // set above.
    if (ok && !m.normals.empty())
        ok = mesh->SetNormals(m.normals);
    else if (ok)
        mesh->RecalculateNormals();
    return ok ? mesh : nullptr;
}

// Makes one node with its components, then recurses into its children. On failure it destroys what
// it made and returns null, with `error` already filled in at the node that failed.
GameObject* BuildNode(const ModelNode& n, const std::string& path, Transform* parent, const Controllers& controllers,
                      std::string_view source, std::string* error)
{
    GameObject* go = GameObject::Create(n.name, parent);
    go->SetLayer(n.layer);
    go->SetTag(n.tag);
    Transform* t = go->transform();
    t->SetLocalPosition(n.position);
    t->SetLocalRotation(n.rotation);
    t->SetLocalScale(n.scale);

    // Declared outside the block because a mesh collider below shares this same object with the
    // MeshFilter.
    std::shared_ptr<Mesh> mesh;
    if (n.mesh) {
        mesh = MakeMesh(*n.mesh, n.name);
        if (!mesh) {
            if (error)
                *error = StrCat(source, ": node '", path, "': the mesh data was refused");
            Destroy(go);
            return nullptr;
        }
        go->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
        auto material = std::make_shared<Material>(n.name, n.mesh->color);
        material->SetShader(n.mesh->shader);
        go->AddComponent<MeshRenderer>()->SetSharedMaterial(std::move(material));
    }
    for (const ModelCollider& c : n.colliders) {
        Collider* collider = nullptr;
        switch (c.kind) {
        case ModelCollider::Kind::Box: {
            auto* box = go->AddComponent<BoxCollider>();
            box->SetCenter(c.center);
            box->SetSize(c.size);
            collider = box;
            break;
        }
        case ModelCollider::Kind::Sphere: {
            auto* sphere = go->AddComponent<SphereCollider>();
            sphere->SetCenter(c.center);
            sphere->SetRadius(c.radius);
            collider = sphere;
            break;
        }
        case ModelCollider::Kind::Capsule: {
            auto* capsule = go->AddComponent<CapsuleCollider>();
            capsule->SetCenter(c.center);
            capsule->SetRadius(c.radius);
            capsule->SetHeight(c.height);
            capsule->SetDirection(c.direction);
            collider = capsule;
            break;
        }
        case ModelCollider::Kind::Mesh: {
            auto* meshCollider = go->AddComponent<MeshCollider>();
            meshCollider->SetSharedMesh(mesh);
            collider = meshCollider;
            break;
        }
        }
        // Every case above must set `collider`; a new kind added without one would reach this line
        // with a null pointer.
        collider->SetIsTrigger(c.trigger);
    }
    if (n.rigidbody) {
        auto* body = go->AddComponent<Rigidbody>();
        body->SetIsKinematic(n.rigidbody->kinematic);
        body->SetUseGravity(n.rigidbody->useGravity);
        body->SetMass(n.rigidbody->mass);
    }
    if (n.animator) {
        // The lookup is not checked: it relies on LoadControllers having succeeded over this same
        // tree with the same map.
        auto* animator = go->AddComponent<Animator>(controllers.find(n.animator->controller)->second);
        animator->i_lookAtNode = n.animator->lookAt;
        animator->i_updateMode = n.animator->unscaledTime ? AnimatorUpdateMode::UnscaledTime : AnimatorUpdateMode::Normal;
    }
    for (const ModelNode& child : n.children) {
        if (!BuildNode(child, StrCat(path, "/", child.name), t, controllers, source, error)) {
            Destroy(go); // with whatever was made below it
            return nullptr;
        }
    }
    // Applied last, when the node's components and whole subtree are in place.
    go->SetActive(n.active);
    return go;
}

} // namespace

GameObject* ModelLibrary::Build(const ModelNode& root, std::string_view source, Transform* parent, std::string* error)
{
    // Every reference is checked before anything is made, so a failure leaves no half-built tree.
    Controllers controllers;
    if (!LoadControllers(root, root.name, controllers, source, error))
        return nullptr;
    // Stays open until BuildNode has returned, so the whole tree is made within one scope.
    BuildScope scope;
    return BuildNode(root, root.name, parent, controllers, source, error);
}

// Runs only Build's first pass; the loaded controllers are released with the local map on return.
bool ModelLibrary::CheckReferences(const ModelNode& root, std::string_view source, std::string* error)
{
    Controllers controllers;
    return LoadControllers(root, root.name, controllers, source, error);
}

GameObject* ModelLibrary::Load(std::string_view path)
{
    Library& lib = Lib();
    if (auto it = lib.templates.find(path); it != lib.templates.end()) {
        if (GameObject* cached = it->second.get())
            return cached;
        lib.templates.erase(it); // its world is gone (a new application); read it again
    }
    // Failures are not remembered, so a missing or malformed model is looked up again on each
    // call.
    std::optional<std::string> text = Resources::LoadText(path);
    if (!text) {
        Log::Debug("no model \"", path, "\"");
        return nullptr;
    }
    std::string error;
    std::optional<ModelNode> root = ModelFile::Parse(*text, path, &error);
    if (!root) {
        Log::Error("model ", error);
        return nullptr;
    }
    GameObject* made = Build(*root, path, Holder()->transform(), &error);
    if (!made) {
        Log::Error("model ", error);
        return nullptr;
    }
    // emplace keeps an existing entry, so the stale one has to be erased above for the new
    // template to be stored.
    lib.templates.emplace(std::string(path), Ref<GameObject>(made));
    return made;
}

GameObject* ModelLibrary::Instantiate(std::string_view path, Transform* parent, bool active)
{
    GameObject* original = Load(path);
    if (!original)
        return nullptr;
    BuildScope scope;
    // Qualified because the member function of the same name hides the free one.
    GameObject* copy = engine::Instantiate(original, parent);
    // Switched off while the build scope is still open. With `active` true nothing is called, and
    // the copy keeps the state it was created with.
    if (copy && !active)
        copy->SetActive(false);
    return copy;
}

// Pointers obtained from Load before this call must not be used afterwards. Entries whose object
// is already gone are skipped.
void ModelLibrary::Clear()
{
    Library& lib = Lib();
    for (auto& entry : lib.templates)
        if (GameObject* go = entry.second.get())
            Destroy(go);
    lib.templates.clear();
    if (GameObject* holder = lib.holder.get())
        Destroy(holder);
    lib.holder = nullptr;
}

} // namespace engine
