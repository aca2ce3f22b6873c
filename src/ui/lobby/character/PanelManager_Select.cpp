/*
 * Shows one child of the holder at a time and lets drags on a separate area turn a chosen
 * transform. Start binds the drag events; a drag raises the shared speed, and its end hands that
 * speed to the Coast routine, which brings it down. The owner has to name the transform through
 * SetDisplayModelTransform, and without one the drags turn nothing.
 */
#include "ui/lobby/character/PanelManager_Select.hpp"

#include <vector>

#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/ui/DragTrigger.hpp"
#include "engine/ui/PointerEventData.hpp"
#include "engine/ui/RectTransform.hpp"

namespace zib {

// A copy takes over the scene references only; rotator, count, speed and event handlers start
// fresh.
PanelManager_Select::PanelManager_Select(const PanelManager_Select& other)
    : Component(other), i_rtfmClip(other.i_rtfmClip), i_rtfmItemHolder(other.i_rtfmItemHolder),
      i_rtfmPanelRotate(other.i_rtfmPanelRotate)
{
}

void PanelManager_Select::Start()
{
    if (i_rtfmPanelRotate) {
        GameObject* area = i_rtfmPanelRotate->gameObject();
        auto* drags = area->GetComponent<engine::DragTrigger>();
        if (!drags)
            drags = area->AddComponent<engine::DragTrigger>();
        drags->onBeginDrag().Bind(this, [](PanelManager_Select& p, const engine::PointerEventData& e) { p.OnBeginDrag(e); });
        drags->onDrag().Bind(this, [](PanelManager_Select& p, const engine::PointerEventData& e) { p.OnDrag(e); });
        drags->onEndDrag().Bind(this, [](PanelManager_Select& p, const engine::PointerEventData& e) { p.OnEndDrag(e); });
    }
    // Counted from the holder, so items placed there before Start are included.
    if (i_rtfmItemHolder)
        m_nItemCount = static_cast<int32_t>(i_rtfmItemHolder->gameObject()->children().size());
}

void PanelManager_Select::AddItem(GameObject* item)
{
    if (!item || !i_rtfmItemHolder)
        return;
    item->transform()->SetParent(i_rtfmItemHolder.get(), false);
    item->SetActive(m_nItemCount == 0);
    item->transform()->SetLocalScale(engine::Vector3::one());
    item->transform()->SetLocalPosition(engine::Vector3::zero());
    ++m_nItemCount;
}

void PanelManager_Select::RemoveAll()
{
    if (i_rtfmItemHolder) {
        // The children are listed first, because destroying them while walking the holder's own
        // list would change it underfoot.
        std::vector<GameObject*> items;
        for (const auto& child : i_rtfmItemHolder->gameObject()->children())
            items.push_back(child.get());
        for (auto it = items.rbegin(); it != items.rend(); ++it) {
            (*it)->SetActive(false);
            engine::Destroy(*it);
        }
    }
    m_nItemCount = 0;
}

void PanelManager_Select::SelectItemForce(int32_t i)
{
    if (!i_rtfmItemHolder)
        return;
    // An index is a place among the holder's children; one out of range, such as -1, hides them
    // all.
    const auto& children = i_rtfmItemHolder->gameObject()->children();
    for (size_t k = 0; k < children.size(); ++k)
        children[k]->SetActive(static_cast<int32_t>(k) == i);
}

void PanelManager_Select::SetDisplayModelTransform(engine::Transform* rotator, engine::Vector3 angles)
{
    m_trfRotator = rotator;
    if (rotator)
        rotator->SetEulerAngles(angles);
}

void PanelManager_Select::ResetRotationDisplay()
{
    // A coast still running would turn the model away again after the reset.
    StopAllRoutines();
    if (m_trfRotator)
        m_trfRotator->SetEulerAngles(engine::Vector3::zero());
}

void PanelManager_Select::Turn(float dx)
{
    // The minus sign turns the model against the sign of dx: dx 10 at speed 18 in a 0.02 s frame
    // gives -3.6 about the up axis.
    if (m_trfRotator)
        m_trfRotator->Rotate(engine::Vector3::up(), -dx * m_speedRotation * engine::Time::deltaTime());
}

void PanelManager_Select::OnBeginDrag(const engine::PointerEventData&)
{
    m_speedRotation = 0.0f;
    m_timeTouchBegin = engine::Time::time();
    StopRoutine("Coast");
}

void PanelManager_Select::OnDrag(const engine::PointerEventData& e)
{
    if (!m_trfRotator)
        return;
    // The weight grows with the time held: an event at 0.2 s gives 0.3 and lifts the speed from 0
    // to 7.5, the next at 0.4 s gives 0.6 and lifts it to 18.
    const float t = (engine::Time::time() - m_timeTouchBegin) * m_accelerationRotation;
    m_speedRotation = engine::Mathf::Lerp(m_speedRotation, m_maxSpeedRotation, t);
    Turn(e.delta.x);
}

void PanelManager_Select::OnEndDrag(const engine::PointerEventData& e)
{
    StopRoutine("Coast");
    if (isActiveAndEnabled())
        StartRoutine(Coast(e.delta.x), "Coast");
}

engine::Routine PanelManager_Select::Coast(float dx)
{
    const float end = engine::Time::time();
    while (true) {
        // The weight reaches 1 after 2 s, which ends the routine; the last drag's dx is kept
        // throughout.
        const float frac = (engine::Time::time() - end) * m_decelerationRotation;
        m_speedRotation = engine::Mathf::Lerp(m_speedRotation, 0.0f, frac);
        Turn(dx);
        if (frac >= 1.0f)
            co_return;
        co_await engine::NextFrame();
    }
}

} // namespace zib
