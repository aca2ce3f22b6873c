/*
 * Keeps a reference to a model and counts it as held only while it sits under this node, so
 * turning it, reading its heading and releasing it all pass through the same parent test in
 * model().
 */
#include "engine/ui/UiModelHolder.hpp"

#include "engine/core/GameObject.hpp"

namespace engine {

void UiModelHolder::SetModel(GameObject* model)
{
    m_model = model;
    if (!model || model->IsDestroyed())
        return;
    model->transform()->SetParent(transform(), false);
    model->SetActive(true);
}

GameObject* UiModelHolder::model() const
{
    GameObject* m = m_model.get();
    if (!m || !m->transform()->IsChildOf(transform()))
        return nullptr;
    return m;
}

GameObject* UiModelHolder::ReleaseModel()
{
    // Asked before the reference is cleared, since model() reads it.
    GameObject* m = model();
    m_model = nullptr;
    return m;
}

void UiModelHolder::RotateAboutUp(float degrees)
{
    if (GameObject* m = model())
        m->transform()->Rotate(Vector3::up(), degrees, Space::Self);
}

float UiModelHolder::worldYaw() const
{
    GameObject* m = model();
    return m ? Mathf::Repeat(m->transform()->eulerAngles().y, 360.0f) : 0.0f;
}

} // namespace engine
