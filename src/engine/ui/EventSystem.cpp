/*
 * Turns the current touch list into UI events for one tracked finger. Process routes that finger's
 * touch to Press, Move or Release, which share m_data, the event record handed to the handlers.
 * Press picks the candidates for click and drag by searching up from the raycast hit, Move may
 * turn the press into a drag, and Release settles the click and clears the press state. Held
 * objects are checked again before delivery, because an earlier handler may have hidden or
 * destroyed them. UpdateHover keeps enter and exit events in step with what lies under the
 * pointer.
 */
#include "engine/ui/EventSystem.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/StrCat.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/PointerHandlers.hpp"
#include "engine/ui/UiSystem.hpp"

namespace engine {

namespace {

template <class I>
bool HasHandler(const GameObject& go)
{
    for (const auto& c : go.components())
        if (!c->IsDestroyed() && c->isActiveAndEnabled() && dynamic_cast<I*>(c.get()))
            return true;
    return false;
}

// The object from `start` up through its parents that handles I.
template <class I>
GameObject* FindHandler(GameObject* start)
{
    for (GameObject* go = start; go; go = go->parent())
        if (!go->IsDestroyed() && go->activeInHierarchy() && HasHandler<I>(*go))
            return go;
    return nullptr;
}

// Calls every enabled handler on the object, in component order. A handler may
// hide or destroy the object; the rest are then skipped.
template <class I, class F>
void Deliver(GameObject* go, F call)
{
    // FindHandler returns null when nothing handles the event, so callers can pass its result on
    // unchecked.
    if (!go)
        return;
    auto& components = go->components();
    // Goes by index and reads the size on each pass, because a handler may change the component
    // list while the loop runs, which could invalidate iterators.
    for (size_t i = 0; i < components.size(); ++i) {
        if (go->IsDestroyed() || !go->activeInHierarchy())
            return;
        Component* c = components[i].get();
        if (c->IsDestroyed() || !c->isActiveAndEnabled())
            continue;
        if (I* h = dynamic_cast<I*>(c))
            call(*h);
    }
}

// Whether any enabled click handler on the object would act on a click now.
bool AcceptsClick(const GameObject& go)
{
    for (const auto& c : go.components())
        if (!c->IsDestroyed() && c->isActiveAndEnabled())
            if (auto* h = dynamic_cast<IPointerClickHandler*>(c.get()); h && h->AcceptsClick())
                return true;
    return false;
}

// False when a drag handler on the object follows the pointer from the press.
bool UsesDragThreshold(const GameObject& go)
{
    for (const auto& c : go.components())
        if (!c->IsDestroyed() && c->isActiveAndEnabled())
            if (auto* h = dynamic_cast<IDragHandler*>(c.get()); h && !h->UsesDragThreshold())
                return false;
    return true;
}

// Only the nearest object with an enabled handler gets the call; its parents hear nothing. That
// object is returned even if the call hid it.
template <class I, class F>
GameObject* ExecuteHierarchy(GameObject* start, F call)
{
    GameObject* go = FindHandler<I>(start);
    Deliver<I>(go, call);
    return go;
}

// For objects held from one event to the next, which may have gone or been hidden since they were
// stored.
bool Live(const Ref<GameObject>& r) { return r && !r->IsDestroyed() && r->activeInHierarchy(); }

} // namespace

EventSystem& EventSystem::current() { return UiSystem::Get().eventSystem(); }

std::string EventSystem::PathOf(const GameObject* go)
{
    if (!go)
        return {};
    const GameObject* chain[64];
    int n = 0;
    // Walks from the node upwards, so the names are joined in reverse below. Past 64 levels the
    // topmost names are dropped and the node's own name stays.
    for (const GameObject* g = go; g && n < 64; g = g->parent())
        chain[n++] = g;
    std::string path;
    for (int i = n - 1; i >= 0; --i) {
        path.append(chain[i]->name());
        if (i > 0)
            path.push_back('/');
    }
    return path;
}

GameObject* EventSystem::FindClickHandler(GameObject* start) { return FindHandler<IPointerClickHandler>(start); }

GameObject* EventSystem::FindDragHandler(GameObject* start) { return FindHandler<IDragHandler>(start); }

int EventSystem::DragThresholdForDensity(float centimetres, float dpi)
{
    float px = centimetres * dpi / 2.54f;
    // A zero or negative product gives 0, and then the first real move is enough to start a drag.
    return px > 0.0f ? static_cast<int>(px) : 0;
}

int EventSystem::pixelDragThreshold() const
{
    // Worked out on each call, so a new Screen::dpi() value counts at once. A fixed threshold of 0
    // is valid; only negative values mean the density decides.
    return m_thresholdPixels >= 0 ? m_thresholdPixels : DragThresholdForDensity(m_thresholdCm, Screen::dpi());
}

void EventSystem::SetDragThresholdCm(float centimetres)
{
    m_thresholdCm = centimetres > 0.0f ? centimetres : 0.0f;
    m_thresholdPixels = -1;
}

bool EventSystem::PrimaryPointerPressedThisFrame()
{
    // The first touch in the list is the oldest; it began this frame only when
    // no other finger was already down.
    const auto& touches = Input::touches();
    return !touches.empty() && touches.front().phase == TouchPhase::Began;
}

bool EventSystem::BackKeyDownThisFrame() { return Input::GetKeyDown(KeyCode::Escape); }

void EventSystem::Reset()
{
    // The thresholds and the last click record are kept; only the state of the current pointer
    // goes.
    m_data = PointerEventData{};
    m_pressClick = nullptr;
    m_hovered.clear();
    m_tracking = false;
}

void EventSystem::Process()
{
    const auto& touches = Input::touches();
    if (m_tracking) {
        auto it = std::find_if(touches.begin(), touches.end(),
                               [&](const Touch& t) { return t.fingerId == m_fingerId; });
        if (it == touches.end()) {
            // The finger vanished without an up (input reset): end without a click.
            Touch gone;
            gone.fingerId = m_fingerId;
            // Keeping the last known position makes the delta zero in Release, so a running drag
            // gets its end without an extra OnDrag.
            gone.position = m_data.position;
            gone.phase = TouchPhase::Canceled;
            Release(gone, false);
            return;
        }
        switch (it->phase) {
        case TouchPhase::Began: // the id came back as a new press
            Release(*it, false);
            Press(*it);
            break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            Move(*it);
            break;
        case TouchPhase::Ended:
            Release(*it, true);
            break;
        case TouchPhase::Canceled:
            Release(*it, false);
            break;
        }
        return;
    }
    for (const Touch& t : touches) {
        // Only a fresh press starts tracking. A second finger that was already down when the
        // tracked one lifted is not picked up until it presses again.
        if (t.phase == TouchPhase::Began) {
            Press(t);
            return;
        }
    }
}

void EventSystem::Refuse(std::string reason)
{
    // A null target together with a reason marks a refused click; a delivered one has a target and
    // an empty reason.
    m_lastClick.target = nullptr;
    m_lastClick.frame = Time::frameCount();
    m_lastClick.refusal = std::move(reason);
}

void EventSystem::Press(const Touch& t)
{
    m_tracking = true;
    m_fingerId = t.fingerId;
    // A fresh record, so no dragging flag, delta or target from the previous press leaks into this
    // one.
    m_data = PointerEventData{};
    m_data.fingerId = t.fingerId;
    m_data.position = t.position;
    m_data.pressPosition = t.position;
    GameObject* hit = m_owner.RaycastTopmost(t.position);
    m_data.pointerCurrentRaycast = hit;
    m_data.pointerPressRaycast = hit;
    m_data.eligibleForClick = true;
    // Hover comes before the press events, so an object hears enter before down.
    UpdateHover(hit);

    // Found before the down handlers run, since those may hide or rearrange objects; Release
    // judges the click against this first choice.
    m_pressClick = FindHandler<IPointerClickHandler>(hit);
    // Lets Release tell a click handler that was destroyed in the meantime from a press that never
    // had one.
    m_hadPressClick = m_pressClick.get() != nullptr;
    GameObject* down =
        ExecuteHierarchy<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(m_data); });
    // This object receives the later pointer up. Where nothing handles pointer down, the click
    // handler takes that role.
    m_data.pointerPress = down ? down : m_pressClick.get();

    GameObject* drag = FindHandler<IDragHandler>(hit);
    m_data.pointerDrag = drag;
    m_dragUsesThreshold = !drag || UsesDragThreshold(*drag);
    // Sent at the press, before it is known whether a drag will follow.
    if (drag)
        Deliver<IInitializePotentialDragHandler>(
            drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(m_data); });
}

void EventSystem::Move(const Touch& t)
{
    // The delta must be taken before the stored position is overwritten.
    m_data.delta = t.position - m_data.position;
    m_data.position = t.position;
    // A resting finger stops here: no raycast, no hover change and no drag events.
    if (m_data.delta.x == 0.0f && m_data.delta.y == 0.0f)
        return;
    GameObject* hit = m_owner.RaycastTopmost(t.position);
    m_data.pointerCurrentRaycast = hit;
    UpdateHover(hit);

    if (!m_data.dragging && Live(m_data.pointerDrag)) {
        float threshold = m_dragUsesThreshold ? static_cast<float>(pixelDragThreshold()) : 0.0f;
        // Compares squares to avoid a root. The distance runs from the press point, not from the
        // last move: with a threshold of 31, an offset of (20, 25) gives 400 + 625 = 1025, which
        // reaches 961 and starts the drag. With a threshold of 0 any real move does.
        if ((t.position - m_data.pressPosition).sqrMagnitude() >= threshold * threshold) {
            m_data.dragging = true;
            // A press that became a drag never clicks, even an object that
            // takes both.
            m_data.eligibleForClick = false;
            Deliver<IBeginDragHandler>(m_data.pointerDrag.get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(m_data); });
            if (m_data.pointerPress.get() != m_data.pointerDrag.get()) {
                // The drag takes the press: the pressed button lets go.
                if (Live(m_data.pointerPress))
                    Deliver<IPointerUpHandler>(m_data.pointerPress.get(),
                                               [&](IPointerUpHandler& h) { h.OnPointerUp(m_data); });
                m_data.pointerPress = nullptr;
            }
        }
    }
    // Not an else branch: the move that starts a drag also delivers its first OnDrag, unless the
    // handlers just called hid or destroyed the object.
    if (m_data.dragging && Live(m_data.pointerDrag))
        Deliver<IDragHandler>(m_data.pointerDrag.get(), [&](IDragHandler& h) { h.OnDrag(m_data); });
}

// Ends the press in a fixed order: last drag move, pointer up, click or refusal, end of drag,
// hover exits. The press state is cleared last because these steps still read it. With allowClick
// false there is neither a click nor a refusal record.
void EventSystem::Release(const Touch& t, bool allowClick)
{
    m_data.delta = t.position - m_data.position;
    m_data.position = t.position;
    GameObject* hit = m_owner.RaycastTopmost(t.position);
    m_data.pointerCurrentRaycast = hit;

    // The last move arrives with the release: the drag hears it first.
    if (m_data.dragging && Live(m_data.pointerDrag) && (m_data.delta.x != 0.0f || m_data.delta.y != 0.0f))
        Deliver<IDragHandler>(m_data.pointerDrag.get(), [&](IDragHandler& h) { h.OnDrag(m_data); });

    // Null when a drag took the press away, so that object does not hear pointer up twice.
    if (Live(m_data.pointerPress))
        Deliver<IPointerUpHandler>(m_data.pointerPress.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(m_data); });

    if (allowClick && m_data.eligibleForClick && m_hadPressClick && !m_pressClick) {
        Refuse("the pressed object was destroyed before the release");
    } else if (allowClick && m_data.eligibleForClick && m_pressClick) {
        GameObject* target = m_pressClick.get();
        // Both ends are compared as handlers, not as raw hits: pressing a button's label and
        // releasing on its background still resolves to the same button.
        GameObject* under = FindHandler<IPointerClickHandler>(hit);
        // The pointer up just delivered may have changed the target, so its state is read here and
        // not taken from the press.
        if (target->IsDestroyed() || !target->activeInHierarchy() || !HasHandler<IPointerClickHandler>(*target)) {
            Refuse(StrCat("'", PathOf(target), "' was hidden or destroyed before the release"));
        } else if (!AcceptsClick(*target)) {
            Refuse(StrCat("'", PathOf(target), "' refused the click (not interactable at the release)"));
        } else if (under != target) {
            Refuse(StrCat("'", PathOf(target), "' was not under the pointer at the release (",
                          hit ? StrCat("covered by '", PathOf(hit), "'") : std::string("nothing there"), ")"));
        } else {
            // Recorded before delivery, so a click handler that reads lastClick already finds this
            // click.
            m_lastClick.target = target;
            m_lastClick.frame = Time::frameCount();
            m_lastClick.refusal.clear();
            Deliver<IPointerClickHandler>(target, [&](IPointerClickHandler& h) { h.OnPointerClick(m_data); });
        }
    } else if (allowClick && m_hadPressClick && !m_data.eligibleForClick) {
        Refuse("the press became a drag");
    }

    // The dragging flag is still true while OnEndDrag runs and is cleared only afterwards.
    if (m_data.dragging && Live(m_data.pointerDrag))
        Deliver<IEndDragHandler>(m_data.pointerDrag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(m_data); });
    m_data.dragging = false;
    // An empty chain makes every object still hovered leave, as a lifted finger hovers over
    // nothing.
    UpdateHover(nullptr);
    m_pressClick = nullptr;
    m_hadPressClick = false;
    m_data.pointerPress = nullptr;
    m_data.pointerDrag = nullptr;
    m_tracking = false;
}

// Compares the new chain, from the hit object up to its root, with the one stored last time. Going
// from A under P to B under P, A gets an exit and B an enter, while P is in both chains and hears
// nothing.
void EventSystem::UpdateHover(GameObject* hit)
{
    m_chain.clear();
    for (GameObject* go = hit; go; go = go->parent())
        m_chain.push_back(go);
    // Exits first (deepest first), then enters from the top down.
    for (size_t i = m_hovered.size(); i-- > 0;) {
        GameObject* old = m_hovered[i].get();
        if (!old)
            continue;
        if (std::find(m_chain.begin(), m_chain.end(), old) == m_chain.end()) {
            if (!old->IsDestroyed() && old->activeInHierarchy())
                Deliver<IPointerExitHandler>(old, [&](IPointerExitHandler& h) { h.OnPointerExit(m_data); });
        }
    }
    // The chain starts at the hit object, so walking it backwards lets parents enter before their
    // children.
    for (size_t i = m_chain.size(); i-- > 0;) {
        GameObject* go = m_chain[i];
        bool was = std::any_of(m_hovered.begin(), m_hovered.end(), [&](const Ref<GameObject>& r) { return r.get() == go; });
        if (!was && !go->IsDestroyed() && go->activeInHierarchy())
            Deliver<IPointerEnterHandler>(go, [&](IPointerEnterHandler& h) { h.OnPointerEnter(m_data); });
    }
    // Reuse the Ref slots: assigning keeps the vector's storage.
    m_hovered.resize(m_chain.size());
    for (size_t i = 0; i < m_chain.size(); ++i)
        m_hovered[i] = m_chain[i];
}

} // namespace engine
