/*
 * Keeps the registry of canvases, layout controllers and scroll views, and walks the canvas trees
 * for layout, hit testing and drawing. All three walks start from CanvasesInOrder(), which refills
 * one shared list of enabled roots. Layout compares each controller's signature with the stored
 * one and rebuilds only the trees where something differs, then stores the signatures again. HitIn
 * and DrawIn descend the same nodes under the same hiding and clipping rules but in opposite
 * order, so the node drawn last is the first to be hit.
 */
#include "engine/ui/UiSystem.hpp"

#include <algorithm>

#include "engine/app/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/LayoutInterfaces.hpp"
#include "engine/ui/LayoutRebuilder.hpp"
#include "engine/ui/Mask.hpp"
#include "engine/ui/RectMask2D.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/UiModelHolder.hpp"

namespace engine {

namespace {

std::unique_ptr<UiSystem>& Instance()
{
    static std::unique_ptr<UiSystem> instance;
    return instance;
}

template <class T>
void Remove(std::vector<Ref<T>>& list, T* item)
{
    // Expired references go in the same pass, and an item that was not registered is simply not
    // found.
    std::erase_if(list, [&](const Ref<T>& r) { return r.get() == item || !r; });
}

// The node clips its children (a mask with a graphic, or a rectangle mask).
bool Clips(const UiNodeParts& p)
{
    return (p.mask && !p.mask->IsDestroyed() && p.mask->IsClipping()) ||
           (p.rectMask && !p.rectMask->IsDestroyed() && p.rectMask->IsClipping());
}

bool Usable(const Component* c) { return c && !c->IsDestroyed() && c->isActiveAndEnabled(); }

// A canvas below the root that is switched off hides its part of the tree.
bool CanvasOff(const UiNodeParts& p) { return p.canvas && !p.canvas->IsDestroyed() && !p.canvas->enabled(); }

// Sizes are passed down the walk, so no node climbs to its root for its own.
GameObject* HitIn(GameObject& go, Vector2 p, Vector2 parentSize)
{
    if (go.IsDestroyed() || !go.activeInHierarchy())
        return nullptr;
    RectTransform* rt = RectTransform::Of(go.transform());
    if (!rt)
        return nullptr;
    const UiNodeParts& parts = rt->parts();
    if (CanvasOff(parts))
        return nullptr;
    const Rect r = rt->RectInParentOfSize(parentSize);
    // A point outside a clipping node cannot hit anything below it, so the whole subtree is
    // skipped. Without clipping the walk goes on, because children may lie outside their parent's
    // rectangle.
    if (Clips(parts) && !rt->ContainsScreenPoint(p, r))
        return nullptr;
    const auto& children = go.children();
    // Last sibling first, and children before the node itself: the reverse of DrawIn, so the first
    // hit found is the topmost one.
    for (size_t i = children.size(); i-- > 0;)
        if (GameObject* hit = HitIn(*children[i], p, r.size()))
            return hit;
    if (parts.graphic && !parts.graphic->IsDestroyed() && parts.graphic->Raycast(p, r))
        return &go;
    return nullptr;
}

void DrawIn(GameObject& go, const Canvas* canvas, Rect clip, std::vector<UiDrawItem>& out)
{
    if (go.IsDestroyed() || !go.activeInHierarchy())
        return;
    RectTransform* rt = RectTransform::Of(go.transform());
    if (!rt)
        return;
    const UiNodeParts& parts = rt->parts();
    if (CanvasOff(parts))
        return;
    const Rect own = rt->ScreenRect();
    const bool clips = Clips(parts);
    // This decides only whether the node itself is drawn. Its children are still walked, since
    // they may reach into the clip from a parent that lies outside it.
    const bool visible = clip.width > 0.0f && clip.height > 0.0f && own.Overlaps(clip);
    if (visible) {
        // A mask can hide its own graphic and still clip its children, so this test is kept apart
        // from `clips`.
        const bool maskHidesGraphic = parts.mask && !parts.mask->IsDestroyed() && parts.mask->IsClipping() &&
                                      !parts.mask->showMaskGraphic();
        if (Usable(parts.graphic) && !maskHidesGraphic) {
            UiDrawItem item;
            item.canvas = canvas;
            item.graphic = parts.graphic;
            item.corners = rt->GetWorldCorners();
            item.color = parts.graphic->renderedColor();
            item.clip = clip;
            out.push_back(item);
        }
        // Added after the node's graphic, so the graphic ends up behind the model.
        if (Usable(parts.model) && parts.model->model()) {
            UiDrawItem item;
            item.canvas = canvas;
            item.model = parts.model;
            item.corners = rt->GetWorldCorners();
            item.color = Color::white();
            item.clip = clip;
            out.push_back(item);
        }
    }
    // Narrowed only after the node's own items are stored, so those keep the outer clip and just
    // the children are cut. A clip spanning x 0..100 and a node spanning 60..140 leave the
    // children 60..100. `clip` is this call's copy, so siblings are not affected.
    if (clips)
        clip = Rect::Intersect(clip, own);
    for (const auto& child : go.children())
        DrawIn(*child, canvas, clip, out);
}

} // namespace

UiSystem& UiSystem::Get()
{
    auto& instance = Instance();
    // The application it served has gone (its frame hooks died with it): start afresh.
    if (instance && instance->m_attached && !instance->Attached())
        instance.reset();
    if (!instance)
        instance.reset(new UiSystem());
    // With no current application Attach() leaves m_attached false, so the next Get() tries again,
    // and what was registered in the meantime stays in the lists.
    if (!instance->m_attached)
        instance->Attach();
    return *instance;
}

UiSystem::UiSystem() : m_eventSystem(*this) {}

UiSystem::~UiSystem() = default;

void UiSystem::Attach()
{
    Application* app = Application::Current();
    if (!app)
        return;
    m_inputHook = app->Phase(FramePhase::Input).Subscribe([this] { m_eventSystem.Process(); });
    m_layoutHook = app->Phase(FramePhase::Layout).Subscribe([this] { OnLayoutPhase(); });
    m_attached = true;
}

bool UiSystem::Attached() const { return m_layoutHook.IsConnected(); }

void UiSystem::RegisterCanvas(Canvas* canvas)
{
    for (const auto& r : m_canvases)
        if (r.get() == canvas)
            return;
    m_canvases.emplace_back(canvas);
}

void UiSystem::UnregisterCanvas(Canvas* canvas)
{
    Remove(m_canvases, canvas);
}

void UiSystem::SortCanvases()
{
    std::erase_if(m_canvases, [](const Ref<Canvas>& r) { return !r; });
    m_ordered.clear();
    // Nested canvases are left out because the walks reach them through their root's tree; listing
    // them too would visit them twice.
    for (const auto& r : m_canvases)
        if (r->isActiveAndEnabled() && r->isRootCanvas())
            m_ordered.push_back(r.get());
    // Insertion sort: a handful of canvases, stable, and no scratch buffer.
    for (size_t i = 1; i < m_ordered.size(); ++i) {
        Canvas* c = m_ordered[i];
        size_t j = i;
        // Equal sorting orders are settled by the lower enable serial first. As (order, serial),
        // the list (1,5), (0,7), (1,2) becomes (0,7), (1,2), (1,5).
        while (j > 0 && (m_ordered[j - 1]->sortingOrder() > c->sortingOrder() ||
                         (m_ordered[j - 1]->sortingOrder() == c->sortingOrder() &&
                          m_ordered[j - 1]->enableSerial() > c->enableSerial()))) {
            m_ordered[j] = m_ordered[j - 1];
            --j;
        }
        m_ordered[j] = c;
    }
}

// The result is m_ordered itself, refilled by the next call, so a caller must not hold on to it or
// loop over it while something else calls this.
const std::vector<Canvas*>& UiSystem::CanvasesInOrder()
{
    // Sorted again on every call: there are a handful of canvases, and a canvas
    // moved under another one (or out) changes the roots without telling anyone.
    SortCanvases();
    return m_ordered;
}

void UiSystem::RegisterLayoutController(Component* controller)
{
    auto* l = dynamic_cast<ILayoutController*>(controller);
    if (!l)
        return;
    for (const auto& e : m_controllers)
        if (e.owner.get() == controller)
            return;
    // Both members point at the same component, but only `owner` can tell that it has gone, so
    // check it before using `controller`.
    ControllerEntry e;
    e.owner = controller;
    e.controller = l;
    m_controllers.push_back(std::move(e));
}

void UiSystem::UnregisterLayoutController(Component* controller)
{
    std::erase_if(m_controllers,
                  [&](const ControllerEntry& e) { return e.owner.get() == controller || !e.owner; });
}

void UiSystem::RegisterScrollRect(ScrollRect* scroll)
{
    for (const auto& r : m_scrollRects)
        if (r.get() == scroll)
            return;
    m_scrollRects.emplace_back(scroll);
}

void UiSystem::UnregisterScrollRect(ScrollRect* scroll) { Remove(m_scrollRects, scroll); }

void UiSystem::OnLayoutPhase()
{
    // Layout comes first so that scroll views work with this frame's rectangles.
    UpdateLayout();
    UpdateScrollRects();
}

void UiSystem::UpdateLayout()
{
    m_dirtyCanvases.clear();
    // Keeps each canvas in the list once, so a tree with many changed controllers is rebuilt a
    // single time.
    auto markDirty = [this](Canvas* c) {
        if (std::find(m_dirtyCanvases.begin(), m_dirtyCanvases.end(), c) == m_dirtyCanvases.end())
            m_dirtyCanvases.push_back(c);
    };
    for (Canvas* c : CanvasesInOrder()) {
        if (c->UpdateSize())
            markDirty(c);
        if (RectTransform* rt = c->rectTransform())
            rt->RevalidateTree();
    }

    bool anyStale = false;
    for (ControllerEntry& e : m_controllers) {
        Component* owner = e.owner.get();
        if (!owner || !owner->isActiveAndEnabled())
            continue;
        uint64_t sig = e.controller->LayoutSignature();
        // `known` makes a new controller count as changed even if its first signature happens to
        // equal the initial 0.
        if (e.known && sig == e.signature)
            continue;
        anyStale = true;
        // A controller under a nested canvas marks the outermost one, as rebuilds of canvas trees
        // start at the root.
        Canvas* canvas = owner->GetComponentInParent<Canvas>();
        if (canvas)
            canvas = canvas->rootCanvas();
        // A root canvas that is disabled takes the second branch as well, and its tree is laid out
        // at once from the topmost rectangle.
        if (canvas && canvas->isActiveAndEnabled()) {
            markDirty(canvas);
        } else if (auto* rt = RectTransform::Of(owner->transform())) {
            // A UI tree with no canvas (being built, or kept aside): lay it out from its top.
            RectTransform* top = rt;
            while (RectTransform* p = top->parentRect())
                top = p;
            LayoutRebuilder::Rebuild(*top);
            ++m_rebuilds;
        }
    }
    for (Canvas* c : m_dirtyCanvases) {
        if (RectTransform* rt = c->rectTransform()) {
            LayoutRebuilder::Rebuild(*rt);
            ++m_rebuilds;
        }
    }
    if (anyStale || !m_dirtyCanvases.empty()) {
        // Remember what the layouts were made from, after their own writes.
        for (ControllerEntry& e : m_controllers) {
            // Every active controller is read again, not just the changed ones, because a rebuild
            // may alter what other signatures are made from. If a signature goes from 10 to 12
            // during the rebuild, keeping 10 would make the next frame look changed and lay the
            // tree out again.
            Component* owner = e.owner.get();
            if (!owner || !owner->isActiveAndEnabled())
                continue;
            e.signature = e.controller->LayoutSignature();
            e.known = true;
        }
    }
    std::erase_if(m_controllers, [](const ControllerEntry& e) { return !e.owner; });
}

void UiSystem::UpdateScrollRects()
{
    // An index and a size read afresh on each pass keep the loop valid if an update leads to
    // another scroll view being registered, which may move the vector's storage.
    for (size_t i = 0; i < m_scrollRects.size(); ++i) {
        ScrollRect* s = m_scrollRects[i].get();
        if (s && s->isActiveAndEnabled())
            s->UpdateFrame();
    }
}

GameObject* UiSystem::RaycastTopmost(Vector2 screen)
{
    const auto& canvases = CanvasesInOrder();
    for (size_t i = canvases.size(); i-- > 0;) {
        Canvas* c = canvases[i];
        if (!c->isActiveAndEnabled())
            continue;
        // Only the starting size is looked up here; HitIn passes the others down. A canvas with no
        // rectangle above it starts from zero.
        RectTransform* rt = c->rectTransform();
        RectTransform* above = rt ? rt->parentRect() : nullptr;
        if (GameObject* hit = HitIn(*c->gameObject(), screen, above ? above->size() : Vector2::zero()))
            return hit;
    }
    return nullptr;
}

void UiSystem::BuildDrawList(std::vector<UiDrawItem>& out)
{
    out.clear();
    // The screen is the first clip, so nodes wholly outside it add no items.
    const Rect screen(0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    for (Canvas* c : CanvasesInOrder())
        if (c->isActiveAndEnabled())
            DrawIn(*c->gameObject(), c, screen, out);
}

} // namespace engine
