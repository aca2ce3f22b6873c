/*
 * Shows and hides the overlay's object, with a flag that lets an Open outlast Awake.
 */
#include "ui/frame/BusyOverlay.hpp"

#include "engine/core/GameObject.hpp"

namespace zib {

void BusyOverlay::Awake()
{
    if (!m_bOpened)
        gameObject()->SetActive(false);
}

void BusyOverlay::Open()
{
    // Set before the activation, which may run Awake: with the flag still false, Awake would hide
    // the object again.
    m_bOpened = true;
    gameObject()->SetActive(true);
}

void BusyOverlay::Close()
{
    m_bOpened = false;
    gameObject()->SetActive(false);
}

} // namespace zib
