/*
 * Plays a user's input against the running UI and reads widget state back, with objects named by
 * slash-separated paths. Actions on a path first look for a reason the user could not do it
 * (missing, hidden, off screen, masked, covered), then queue pointer events and step the
 * application so the normal event handling sees them. Press and Drag afterwards check the event
 * system's own record of what happened. The readers change nothing and fail with a reason when the
 * object or component is absent.
 */
#include "engine/ui/UiDriver.hpp"

#include "engine/app/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/StrCat.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Mask.hpp"
#include "engine/ui/RectMask2D.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Toggle.hpp"
#include "engine/ui/UiModelHolder.hpp"
#include "engine/ui/UiSystem.hpp"

namespace engine {

namespace {

// The pointer the driver plays; the UI follows one pointer, the first down.
constexpr int kFinger = 0;

std::string PathOf(const GameObject* go) { return EventSystem::PathOf(go); }

std::string Quote(std::string_view s) { return StrCat("'", s, "'"); }

std::string Point(Vector2 p) { return StrCat("(", p.x, ", ", p.y, ")"); }

// Runs frames with a given unscaled step on the headless backend.
class FrameStep {
public:
    // On any other backend the cast gives null and the whole object does nothing.
    FrameStep(Application& app, float dt) : m_backend(dynamic_cast<HeadlessBackend*>(&app.backend()))
    {
        // A zero or negative dt leaves the backend's own step in force.
        if (m_backend && dt > 0.0f) {
            m_previous = m_backend->NextFrameDelta();
            m_backend->SetDelta(dt);
            m_changed = true;
        }
    }
    // Puts the former step back on every way out of the scope, early returns included.
    ~FrameStep()
    {
        if (m_changed)
            m_backend->SetDelta(m_previous);
    }
    // A copy would restore the step a second time, perhaps after someone else had set it.
    FrameStep(const FrameStep&) = delete;
    FrameStep& operator=(const FrameStep&) = delete;

private:
    HeadlessBackend* m_backend;
    double m_previous = 0.0;
    bool m_changed = false;
};

} // namespace

void UiDriver::Step(int frames) { m_app.Step(frames); }

// Walks the path name by name and takes the first live match at each level, without going back: if
// two roots share a name, only the first one's children are searched. Inactive objects are found
// too; whether they are visible is for the callers to judge. `why` may be null.
GameObject* UiDriver::Find(std::string_view path, std::string* why) const
{
    auto fail = [&](std::string reason) -> GameObject* {
        if (why)
            *why = std::move(reason);
        return nullptr;
    };
    if (path.empty())
        return fail("empty path");
    std::size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    GameObject* current = nullptr;
    for (Scene* scene : Runtime::Current().LoadedScenes()) {
        for (const auto& root : scene->roots()) {
            if (!root->IsDestroyed() && root->name() == rootName) {
                current = root.get();
                break;
            }
        }
        if (current)
            break;
    }
    if (!current)
        return fail(StrCat("missing: no root object ", Quote(rootName)));
    // One trailing slash is harmless: "Menu/" leaves an empty rest and yields Menu. A doubled one
    // is not: "Menu//Close" looks for a child with an empty name.
    std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    std::string_view walked = rootName;
    while (!rest.empty()) {
        std::size_t next = rest.find('/');
        std::string_view part = rest.substr(0, next);
        GameObject* child = nullptr;
        for (const auto& c : current->children()) {
            if (!c->IsDestroyed() && c->name() == part) {
                child = c.get();
                break;
            }
        }
        if (!child)
            return fail(StrCat("missing: ", Quote(walked), " has no child ", Quote(part)));
        current = child;
        // Grows the prefix of the path found so far, for the error text: in "A/B/C", "A" (1) plus
        // a slash plus "B" (1) gives the first 3 characters, "A/B".
        walked = path.substr(0, walked.size() + 1 + part.size());
        rest = next == std::string_view::npos ? std::string_view() : rest.substr(next + 1);
    }
    return current;
}

// Returns the first reason the node cannot be used, or an empty string when there is none. Callers
// rely on the last check here before they ask for the node's screen centre.
std::string UiDriver::WhyNotReachable(GameObject& go, std::string_view path) const
{
    if (!go.activeInHierarchy()) {
        // Climbs from the node itself, so the nearest inactive object is the one named.
        for (GameObject* g = &go; g; g = g->parent())
            if (!g->activeSelf())
                return StrCat("hidden: ", Quote(path), " is under inactive ", Quote(PathOf(g)));
        return StrCat("hidden: ", Quote(path), " is not active");
    }
    bool underCanvas = false;
    for (GameObject* g = &go; g; g = g->parent()) {
        // The climb goes on past the first canvas, because a disabled outer canvas counts as
        // hiding the node too.
        if (Canvas* c = g->GetComponent<Canvas>()) {
            if (!c->enabled())
                return StrCat("hidden: canvas ", Quote(PathOf(g)), " is disabled");
            underCanvas = true;
        }
    }
    if (!underCanvas)
        return StrCat("hidden: ", Quote(path), " is not under a canvas");
    if (!RectTransform::Of(go.transform()))
        return StrCat(Quote(path), " is not a UI node");
    return {};
}

// Checks that a press at this point would reach `handler`. `findHandler` must be the same lookup
// that produced `handler`, since the two results are compared.
std::string UiDriver::WhyNotHit(GameObject& go, std::string_view path, GameObject* handler, Vector2 at,
                                GameObject* (*findHandler)(GameObject*)) const
{
    if (at.x < 0.0f || at.y < 0.0f || at.x > static_cast<float>(Screen::width()) ||
        at.y > static_cast<float>(Screen::height()))
        return StrCat(Quote(path), " is off screen at ", Point(at));
    GameObject* hit = UiSystem::Get().RaycastTopmost(at);
    // Handlers are compared, not the objects hit: a label lying on top of its button still counts,
    // as both lead to the same handler.
    if (findHandler(hit) == handler)
        return {};
    // A node scrolled out of a masked list: the mask hides it, whatever lies beneath.
    for (GameObject* g = go.parent(); g; g = g->parent()) {
        const RectTransform* rt = RectTransform::Of(g->transform());
        // Above the first ancestor that is not a UI node, masks are no longer looked for.
        if (!rt)
            break;
        const Mask* mask = g->GetComponent<Mask>();
        const RectMask2D* rectMask = g->GetComponent<RectMask2D>();
        const bool clips = (mask && mask->IsClipping()) || (rectMask && rectMask->IsClipping());
        if (clips && !rt->ContainsScreenPoint(at))
            return StrCat(Quote(path), " is clipped by the mask of ", Quote(PathOf(g)), " at ", Point(at));
    }
    if (!hit)
        return StrCat(Quote(path), " takes no hit at ", Point(at), " (no raycast target)");
    return StrCat(Quote(path), " is covered by ", Quote(PathOf(hit)));
}

// Shared by Click and Toggle. The checks run from finding the object to hitting it, so the caller
// gets the most basic reason first, and no input is queued until all of them pass.
UiCheck UiDriver::Press(std::string_view path, bool wantToggle)
{
    std::string why;
    GameObject* go = Find(path, &why);
    if (!go)
        return UiCheck::Fail(why);
    if (std::string r = WhyNotReachable(*go, path); !r.empty())
        return UiCheck::Fail(r);
    // The handler may be another object than the one named by the path, so the toggle and
    // interactable checks below look at the handler.
    GameObject* handler = EventSystem::FindClickHandler(go);
    if (!handler)
        return UiCheck::Fail(StrCat(Quote(path), " has nothing that takes a click"));
    // Inside UiDriver the plain name Toggle means the member function, hence the engine:: prefix.
    if (wantToggle && !handler->GetComponent<engine::Toggle>())
        return UiCheck::Fail(StrCat(Quote(path), " is not a toggle"));
    if (const Selectable* s = handler->GetComponent<Selectable>(); s && !s->IsInteractable())
        return UiCheck::Fail(StrCat("not interactable: ", Quote(PathOf(handler))));

    // The dereference is allowed because WhyNotReachable has already found the node's
    // RectTransform; without that check there might be no value.
    Vector2 at = *ScreenCentre(path);
    if (std::string r = WhyNotHit(*go, path, handler, at, &EventSystem::FindClickHandler); !r.empty())
        return UiCheck::Fail(r);

    // Held by Ref instead of a raw pointer, since the click's own handlers may destroy the object
    // before it is compared below.
    Ref<GameObject> target(handler);
    // Press and release get a frame each, so the UI sees the pointer held before it is let go.
    Input::QueuePointerDown(kFinger, at);
    m_app.Step();
    Input::QueuePointerUp(kFinger, at);
    m_app.Step();
    const EventSystem::ClickRecord& record = UiSystem::Get().eventSystem().lastClick();
    // The frame must match as well as the target: when the same button is clicked twice, the first
    // click's record would otherwise pass for the second.
    if (record.frame != Time::frameCount() || record.target.get() != target.get()) {
        std::string reason = record.frame == Time::frameCount() && !record.refusal.empty()
                                 ? record.refusal
                                 : std::string("no click was delivered");
        return UiCheck::Fail(StrCat("the click on ", Quote(path), " was not delivered: ", reason));
    }
    return UiCheck::Ok();
}

UiCheck UiDriver::Click(std::string_view path) { return Press(path, false); }

UiCheck UiDriver::Toggle(std::string_view path) { return Press(path, true); }

// Presses the node's centre, moves by each delta in turn and releases. Deltas add up: from (100,
// 100), two of (0, 30) move the pointer to (100, 130) and then (100, 160), one frame per move.
UiCheck UiDriver::Drag(std::string_view path, std::span<const Vector2> deltas, float dtPerEvent)
{
    std::string why;
    GameObject* go = Find(path, &why);
    if (!go)
        return UiCheck::Fail(why);
    if (std::string r = WhyNotReachable(*go, path); !r.empty())
        return UiCheck::Fail(r);
    GameObject* handler = EventSystem::FindDragHandler(go);
    if (!handler)
        return UiCheck::Fail(StrCat(Quote(path), " has nothing that takes a drag"));
    Vector2 at = *ScreenCentre(path);
    if (std::string r = WhyNotHit(*go, path, handler, at, &EventSystem::FindDragHandler); !r.empty())
        return UiCheck::Fail(r);

    // Lives until the function returns, so the press, the moves and the release all run with
    // dtPerEvent.
    FrameStep step(m_app, dtPerEvent);
    EventSystem& events = UiSystem::Get().eventSystem();
    const Vector2 pressAt = at;
    Input::QueuePointerDown(kFinger, at);
    m_app.Step();
    for (const Vector2& d : deltas) {
        at += d;
        Input::QueuePointerMove(kFinger, at);
        m_app.Step();
    }
    // Read before the release, which ends the drag.
    const bool dragged = events.pointerDown() && events.pointer().dragging;
    // The release in a frame of its own, so the last move is a move (a release
    // never starts a drag).
    Input::QueuePointerUp(kFinger, at);
    m_app.Step();
    // The distance reported is the net one from the press: deltas of (20, 0) and (-20, 0) read as
    // 0 px.
    if (!dragged) {
        std::string reason = StrCat("the press on ", Quote(path), " never became a drag (moved ",
                                    (at - pressAt).magnitude(), " px, the threshold is ", events.pixelDragThreshold(),
                                    " px)");
        const EventSystem::ClickRecord& record = events.lastClick();
        // The frame test keeps an older click out of the message; only one made by this release is
        // mentioned.
        if (record.frame == Time::frameCount() && record.target)
            reason += StrCat("; the release clicked ", Quote(PathOf(record.target.get())));
        return UiCheck::Fail(reason);
    }
    return UiCheck::Ok();
}

// Plays Escape as a key press and release in separate frames. Ok means only that the input was
// played, not that anything reacted to it.
UiCheck UiDriver::PressBack()
{
    Input::QueueKey(KeyCode::Escape, true);
    m_app.Step();
    Input::QueueKey(KeyCode::Escape, false);
    m_app.Step();
    return UiCheck::Ok();
}

UiCheck UiDriver::TapAnywhere()
{
    return TapAt({static_cast<float>(Screen::width()) * 0.5f, static_cast<float>(Screen::height()) * 0.5f});
}

// Unlike Click, this does not look at what lies under the point, so it reports Ok even when
// nothing takes the tap.
UiCheck UiDriver::TapAt(Vector2 screen)
{
    Input::QueuePointerDown(kFinger, screen);
    m_app.Step();
    Input::QueuePointerUp(kFinger, screen);
    m_app.Step();
    return UiCheck::Ok();
}

namespace {

// Common path of the simple readers: find the object, fetch component C, and return what `read`
// takes from it. `what` only names the component in the failure text.
template <class C, class T, class F>
UiValue<T> Read(const UiDriver& d, std::string_view path, const char* what, F read)
{
    std::string why;
    GameObject* go = d.Find(path, &why);
    if (!go)
        return UiValue<T>::Fail(why);
    C* c = go->GetComponent<C>();
    if (!c)
        return UiValue<T>::Fail(StrCat(Quote(path), " has no ", what));
    return UiValue<T>::Of(read(*c));
}

} // namespace

UiValue<std::string> UiDriver::Text(std::string_view path) const
{
    return Read<engine::Text, std::string>(*this, path, "Text", [](const engine::Text& t) { return t.text(); });
}

UiValue<std::string> UiDriver::PlainText(std::string_view path) const
{
    return Read<engine::Text, std::string>(*this, path, "Text", [](const engine::Text& t) { return t.PlainText(); });
}

// A hidden object is an answer (false), not a failure; only a path that is not found fails. Masks,
// covering objects, transparency and the screen's edges are not considered, so true does not mean
// that a click would reach it.
UiValue<bool> UiDriver::Shown(std::string_view path) const
{
    std::string why;
    GameObject* go = Find(path, &why);
    if (!go)
        return UiValue<bool>::Fail(why);
    if (!go->activeInHierarchy())
        return UiValue<bool>::Of(false);
    for (GameObject* g = go; g; g = g->parent())
        if (Canvas* c = g->GetComponent<Canvas>(); c && !c->enabled())
            return UiValue<bool>::Of(false);
    return UiValue<bool>::Of(true);
}

UiValue<bool> UiDriver::Interactable(std::string_view path) const
{
    return Read<Selectable, bool>(*this, path, "selectable (button, toggle, slider)",
                                  [](const Selectable& s) { return s.IsInteractable(); });
}

UiValue<std::string> UiDriver::Sprite(std::string_view path) const
{
    return Read<Image, std::string>(*this, path, "Image", [](const Image& i) { return i.sprite().path(); });
}

UiValue<float> UiDriver::Fill(std::string_view path) const
{
    return Read<Image, float>(*this, path, "Image", [](const Image& i) { return i.fillAmount(); });
}

UiValue<engine::Color> UiDriver::Color(std::string_view path) const
{
    return Read<Graphic, engine::Color>(*this, path, "graphic (image or text)",
                                        [](const Graphic& g) { return g.color(); });
}

UiValue<Vector2> UiDriver::AnchoredPosition(std::string_view path) const
{
    return Read<RectTransform, Vector2>(*this, path, "UI rectangle (it is not a UI node)",
                                        [](const RectTransform& rt) { return rt.anchoredPosition(); });
}

UiValue<float> UiDriver::WorldYaw(std::string_view path) const
{
    UiValue<Vector3> e = EulerAngles(path);
    // Passes on the reason from EulerAngles unchanged, so a missing node and an empty model holder
    // stay distinguishable.
    if (!e)
        return UiValue<float>::Fail(e.reason);
    return UiValue<float>::Of((*e).y);
}

UiValue<Vector3> UiDriver::EulerAngles(std::string_view path) const
{
    std::string why;
    GameObject* go = Find(path, &why);
    if (!go)
        return UiValue<Vector3>::Fail(why);
    Transform* t = go->transform();
    // For a model holder the model's rotation is read, not that of the UI node around it; a holder
    // without a model fails instead of falling back to the node.
    if (const UiModelHolder* holder = go->GetComponent<UiModelHolder>()) {
        GameObject* model = holder->model();
        if (!model)
            return UiValue<Vector3>::Fail(StrCat(Quote(path), " holds no model"));
        t = model->transform();
    }
    // Each angle is wrapped into one turn, so -90 and 270 both read as 270 and compare equal.
    const Vector3 e = t->eulerAngles();
    return UiValue<Vector3>::Of(
        {Mathf::Repeat(e.x, 360.0f), Mathf::Repeat(e.y, 360.0f), Mathf::Repeat(e.z, 360.0f)});
}

UiValue<Vector2> UiDriver::ScreenCentre(std::string_view path) const
{
    return Read<RectTransform, Vector2>(*this, path, "UI rectangle (it is not a UI node)", [](const RectTransform& rt) {
        // Starts from the rectangle's centre, not the node's origin, so the pivot does not shift
        // the result. Press and Drag use the x and y as a screen point; z is dropped.
        Vector3 c = rt.TransformPoint(rt.rect().center());
        return Vector2(c.x, c.y);
    });
}

} // namespace engine
