/*
 * Fits a root canvas to the screen and keeps the canvas registered with the UI system while it is
 * enabled. Enabling takes a fresh serial and runs UpdateSize before registering; later UpdateSize
 * calls read the screen and the scaler again and report whether size or scale moved. Nested
 * canvases register too, but UpdateSize returns before touching their rectangle.
 */
#include "engine/ui/Canvas.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiSystem.hpp"

namespace engine {

namespace {
uint64_t g_nextSerial = 0;
}

void Canvas::SetSortingOrder(int order)
{
    m_sortingOrder = order;
}

bool Canvas::isRootCanvas() const
{
    GameObject* go = gameObject();
    for (GameObject* p = go ? go->parent() : nullptr; p; p = p->parent())
        if (p->GetComponent<Canvas>())
            return false;
    return true;
}

// Overwrites root at each canvas met while climbing, so the topmost one wins, not the nearest;
// with none above, the canvas returns itself.
Canvas* Canvas::rootCanvas() const
{
    Canvas* root = const_cast<Canvas*>(this);
    GameObject* go = gameObject();
    for (GameObject* p = go ? go->parent() : nullptr; p; p = p->parent())
        if (Canvas* c = p->GetComponent<Canvas>())
            root = c;
    return root;
}

RectTransform* Canvas::rectTransform() const { return RectTransform::Of(transform()); }

void Canvas::OnEnable()
{
    // Among equal sort orders the canvas enabled last is on top.
    m_serial = ++g_nextSerial;
    UpdateSize();
    UiSystem::Get().RegisterCanvas(this);
}

void Canvas::OnDisable() { UiSystem::Get().UnregisterCanvas(this); }

bool Canvas::UpdateSize()
{
    RectTransform* rt = rectTransform();
    if (!rt || !isRootCanvas())
        return false;
    const int w = Screen::width();
    const int h = Screen::height();
    const Vector2 screen{static_cast<float>(w), static_cast<float>(h)};
    const CanvasScaler* scaler = GetComponent<CanvasScaler>();
    float scale = scaler ? scaler->ComputeScaleFactor(screen) : 1.0f;
    // The negated test also catches NaN, which would otherwise reach the divisions below.
    if (!(scale > 0.0f))
        scale = 1.0f;
    const bool changed = w != m_screenWidth || h != m_screenHeight || scale != m_scaleFactor;
    m_screenWidth = w;
    m_screenHeight = h;
    m_scaleFactor = scale;
    rt->SetAnchors(Vector2::zero(), Vector2::zero());
    rt->SetPivot({0.5f, 0.5f});
    // A 1440 x 2560 screen at scale 2 gets 720 x 1280 units, which the local scale of 2 turns back
    // into pixels.
    rt->SetSizeDelta({screen.x / scale, screen.y / scale});
    // Only real changes are written: a write marks every matrix below dirty.
    Vector3 ls = rt->localScale();
    if (ls.x != scale || ls.y != scale || ls.z != 1.0f)
        rt->SetLocalScale({scale, scale, 1.0f});
    Quaternion q = rt->localRotation();
    if (q.x != 0.0f || q.y != 0.0f || q.z != 0.0f || q.w != 1.0f)
        rt->SetLocalRotation(Quaternion::identity());
    // The pivot is the middle of the rectangle, so half the screen size puts its bottom left
    // corner at the origin.
    Vector3 centre{screen.x * 0.5f, screen.y * 0.5f, 0.0f};
    Vector3 p = rt->position();
    if (p.x != centre.x || p.y != centre.y || p.z != centre.z)
        rt->SetPosition(centre);
    return changed;
}

void Canvas::ForceUpdateCanvases() { UiSystem::Get().UpdateLayout(); }

} // namespace engine
