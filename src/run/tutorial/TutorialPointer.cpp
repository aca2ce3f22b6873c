/*
 * Builds the swipe hint on a canvas of its own and keeps it in step with the hand's animator.
 * Build loads the model, puts it in a holder on the canvas, gives the hand a flat material and a
 * dark rim, adds four hidden arrows and hands the canvas and the animator to the tutorial. From
 * then on LateUpdate reads the playing state's name, turns it into a direction with DirectionOf,
 * shows the matching arrow and shifts the model. The order of kDirections ties these together: an
 * index means the same direction in DirectionOf, in i_arrows and in the comparison.
 */
#include "run/tutorial/TutorialPointer.hpp"

#include <memory>

#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshBuilder.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/resources/ModelLibrary.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiModelHolder.hpp"
#include "run/content/RunContentPaths.hpp"
#include "run/tutorial/TutorialController.hpp"

namespace zib {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// Over the run's screens: the tutorial is what the player must read now.
constexpr int kSortingOrder = 40;
// The palette's gold and ink (tools/gen/palette.py GOLD and INK): the arrow reads on the grey road and on the sky.
constexpr Color kArrowFill = Color::FromBytes(0xFF, 0xC6, 0x29);
constexpr Color kOutline = Color::FromBytes(0x2B, 0x2F, 0x38);
// Behind the hand (canvas depth runs into the screen).
constexpr float kArrowDepth = 0.8f;
// Right, up, left, down, the order i_arrows is filled in. Reordering the entries would also change
// what DirectionOf returns, since it picks them by index.
constexpr Vector2 kDirections[4] = {{1.0f, 0.0f}, {0.0f, 1.0f}, {-1.0f, 0.0f}, {0.0f, -1.0f}};

// Unlit, so the colour on the screen is the one given, whatever the lights are.
std::shared_ptr<engine::Material> Flat(const char* name, Color color)
{
    auto material = std::make_shared<engine::Material>(name, color);
    material->SetShader("Unlit");
    return material;
}

// A flat arrow along `d` in the model's plane, from just behind the hand's start to past the end of its slide,
// `grow` wider on every side (the outline drawn behind the fill); both faces, so it shows whichever way it is
// turned.
std::shared_ptr<engine::Mesh> ArrowMesh(Vector2 d, float grow, float depth)
{
    // `d` turned a quarter to the left, so the corners below are written once for all four
    // directions: for right (1, 0) it is up (0, 1), for up (0, 1) it is left (-1, 0). A turn,
    // unlike a mirroring, keeps the triangles' winding the same in each direction.
    const Vector2 side(-d.y, d.x);
    auto at = [&](float along, float across) {
        const Vector2 p = d * along + side * across;
        return Vector3(p.x, p.y, depth);
    };
    // With `grow` at 0.1 the tail goes from -0.35 to -0.45, the tip from 2.1 to 2.26, the shaft's
    // half width from 0.2 to 0.3 and the head's from 0.55 to 0.69. The tip and the head grow by
    // more than `grow` because their edges are slanted: moving such an edge outwards by 0.1 pushes
    // the point where two of them meet further than that.
    const float tail = -0.35f - grow, neck = 1.45f, tip = 2.1f + grow * 1.6f;
    const float shaft = 0.2f + grow, head = 0.55f + grow * 1.4f;
    // The corners run round the arrow from one side of the tail, over the tip (index 3), to the
    // other side of the tail. The triangles below refer to these indices.
    const Vector3 outline[7] = {at(tail, -shaft), at(neck, -shaft), at(neck, -head), at(tip, 0.0f),
                                at(neck, head),   at(neck, shaft),  at(tail, shaft)};
    engine::MeshBuilder b("TutorialArrow");
    // Each face gets its own seven vertices, since the two need opposite normals: 14 vertices and
    // 6 triangles in all.
    for (Vector3 normal : {Vector3(0.0f, 0.0f, -1.0f), Vector3(0.0f, 0.0f, 1.0f)}) {
        int v[7];
        for (int i = 0; i < 7; ++i)
            v[i] = b.AddVertex(outline[i], normal, Vector2());
        const bool front = normal.z < 0.0f;
        // Swapping the last two corners reverses the winding, so the second face is turned to the
        // other side, in line with its normal.
        auto tri = [&](int a, int c, int e) { front ? b.AddTriangle(v[a], v[c], v[e]) : b.AddTriangle(v[a], v[e], v[c]); };
        tri(0, 6, 5), tri(0, 5, 1); // the shaft
        tri(2, 4, 3);               // the head
    }
    return b.Build();
}

GameObject* MeshNode(const char* name, engine::Transform* parent, std::shared_ptr<engine::Mesh> mesh,
                     std::shared_ptr<engine::Material> material)
{
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<engine::MeshFilter>()->SetSharedMesh(std::move(mesh));
    go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::move(material));
    return go;
}

// Looks at direct children only and returns the first of that name, or null when there is none.
engine::Transform* FindChild(engine::Transform* root, std::string_view name)
{
    for (const auto& child : root->gameObject()->children())
        if (child->name() == name)
            return child->transform();
    return nullptr;
}

} // namespace

// The references are listed by hand: a field added to the class must be added here too, or it
// starts out empty in a copy.
TutorialPointer::TutorialPointer(const TutorialPointer& other)
    : engine::Component(other), i_animator(other.i_animator), i_model(other.i_model), i_arrows(other.i_arrows)
{
}

// The whole name must match. The zero vector returned for other states equals no entry of
// kDirections, and that is how LateUpdate comes to hide all the arrows.
Vector2 TutorialPointer::DirectionOf(std::string_view state)
{
    if (state == "Swipe_Right_New")
        return kDirections[0];
    if (state == "Swipe_Up_New")
        return kDirections[1];
    if (state == "Swipe_Left_New")
        return kDirections[2];
    if (state == "Swipe_Down_New")
        return kDirections[3];
    return Vector2();
}

GameObject* TutorialPointer::Build(TutorialController& tutorial)
{
    // Loaded before anything else is created, so a missing model leaves no empty canvas behind and
    // the tutorial's fields untouched.
    GameObject* model = engine::ModelLibrary::Instantiate(RunContentPaths::Runner("TutorialPointer"), nullptr, true);
    if (!model) {
        engine::Log::Error("Main: no model \"", RunContentPaths::Runner("TutorialPointer"), "\"");
        return nullptr;
    }
    model->SetName("TutorialPointer");

    GameObject* canvas = GameObject::Create<engine::RectTransform>("TutorialCanvas");
    canvas->AddComponent<engine::CanvasScaler>();
    canvas->AddComponent<engine::Canvas>()->SetSortingOrder(kSortingOrder);
    GameObject* holder = GameObject::Create<engine::RectTransform>("PointerHolder", canvas->transform());
    auto* rect = engine::RectTransform::Of(holder->transform());
    // About 5.1 model units at kUnit, room for an arrow with its outline, which is 2.71 units
    // long.
    rect->SetSizeDelta({560.0f, 560.0f});
    rect->SetAnchoredPosition(kCentre);
    holder->AddComponent<engine::UiModelHolder>()->SetModel(model);
    model->transform()->SetLocalScale(Vector3(kUnit, kUnit, kUnit));

    // The glove in its own shades (the UI's light would grey it) with a dark rim: the same mesh, larger and just
    // behind it.
    if (engine::Transform* hand = FindChild(model->transform(), "Hand"))
        if (const auto* filter = hand->gameObject()->GetComponent<engine::MeshFilter>()) {
            if (auto* renderer = hand->gameObject()->GetComponent<engine::MeshRenderer>())
                if (const auto& shared = renderer->sharedMaterial()) {
                    // A copy, because the shader is changed next: set on the shared material, the
                    // change would reach everything else that uses it.
                    auto own = std::make_shared<engine::Material>(*shared);
                    own->SetShader("Unlit");
                    renderer->SetSharedMaterial(own);
                }
            // A child of the hand, so it follows the animated hand without code of its own.
            GameObject* rim = MeshNode("HandOutline", hand, filter->sharedMesh(), Flat("PointerOutline", kOutline));
            rim->transform()->SetLocalScale(Vector3(1.16f, 1.12f, 1.0f));
            rim->transform()->SetLocalPosition(Vector3(0.0f, 0.02f, 0.35f));
        }

    auto* pointer = canvas->AddComponent<TutorialPointer>();
    // May find nothing; LateUpdate then treats the direction as zero and shows no arrow.
    pointer->i_animator = model->GetComponentInChildren<engine::Animator>(true);
    pointer->i_model = model->transform();
    const auto fill = Flat("PointerArrow", kArrowFill);
    const auto rim = Flat("PointerArrowOutline", kOutline);
    for (size_t i = 0; i < 4; ++i) {
        // The arrows hang under the model, so the shift LateUpdate gives the model moves them
        // together with the hand.
        GameObject* arrow = GameObject::Create("Arrow", model->transform());
        MeshNode("Fill", arrow->transform(), ArrowMesh(kDirections[i], 0.0f, kArrowDepth), fill);
        // 0.05 deeper than the fill, so the wider dark shape shows only round its edges.
        MeshNode("Outline", arrow->transform(), ArrowMesh(kDirections[i], 0.1f, kArrowDepth + 0.05f), rim);
        arrow->SetActive(false);
        pointer->i_arrows[i] = arrow;
    }

    tutorial.i_pointerObject = canvas;
    tutorial.i_aniPointer = pointer->i_animator;
    return canvas;
}

// For a swipe to the right the model is placed at x = -82.5 canvas units, so the hand's slide of
// 165 units runs from -82.5 to 82.5 round the holder. With a zero direction the model goes back to
// the origin.
void TutorialPointer::LateUpdate()
{
    const engine::Animator* animator = i_animator.get();
    const Vector2 d = animator ? DirectionOf(animator->GetCurrentStateName()) : Vector2();
    for (size_t i = 0; i < i_arrows.size(); ++i)
        if (GameObject* arrow = i_arrows[i].get()) {
            // Exact comparison of floats works here because `d` is either a copy of an entry of
            // kDirections or zero.
            const bool shown = d.x == kDirections[i].x && d.y == kDirections[i].y;
            if (arrow->activeSelf() != shown)
                arrow->SetActive(shown);
        }
    // The hand slides 1.5 units from the model's origin: its path is centred on the holder.
    if (engine::Transform* model = i_model.get())
        model->SetLocalPosition(Vector3(-0.75f * kUnit * d.x, -0.75f * kUnit * d.y, 0.0f));
}

} // namespace zib
