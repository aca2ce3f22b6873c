/*
 * Settles at the press, not at the click, whether a click is heard: OnPointerDown stores the
 * verdict in m_bInhibitClickSound and OnPointerClick obeys it.
 */
#include "ui/frame/ButtonSound.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "run/sound/SoundManager.hpp"

namespace zib {

void ButtonSound::Awake()
{
    if (!m_btn)
        m_btn = gameObject()->GetComponent<engine::Button>();
}

void ButtonSound::OnPointerDown(const engine::PointerEventData&)
{
    // With no button on the object the flag is false, so the click sounds.
    m_bInhibitClickSound = m_btn && (!m_btn->gameObject()->activeInHierarchy() || !m_btn->IsInteractable());
}

bool ButtonSound::AcceptsClick() const { return !m_btn || m_btn->IsInteractable(); }

void ButtonSound::OnPointerClick(const engine::PointerEventData&)
{
    if (m_bInhibitClickSound)
        return;
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlayEffect(SoundManager::EFFECT::Button);
}

} // namespace zib
