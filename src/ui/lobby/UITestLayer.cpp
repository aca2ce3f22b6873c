/*
 * Keeps a layer over the lobby hidden until Open shows it, enables touch and puts it on the
 * back-key stack; a press seen in Update then takes it down through Close.
 */
#include "ui/lobby/UITestLayer.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/EventSystem.hpp"

namespace zib {

void UITestLayer::Awake()
{
    if (!m_isOpened)
        gameObject()->SetActive(false);
}

void UITestLayer::Open()
{
    if (m_isOpened)
        return;
    gameObject()->SetActive(true);
    if (BackButtonHandler* back = BackButtonHandler::Instance())
        back->Push(this, false);
    EnableTouch();
    m_isOpened = true;
    Log::Info("UITestLayer::Opened");
}

void UITestLayer::Close()
{
    // Both conditions must hold, so disabling touch keeps the layer up against presses and the
    // back key alike.
    if (!m_bActivateTouch || !m_isOpened)
        return;
    if (BackButtonHandler* back = BackButtonHandler::Instance())
        back->Pop(this);
    gameObject()->SetActive(false);
    m_isOpened = false;
    Log::Info("UITestLayer::Closed");
}

void UITestLayer::CloseForce()
{
    // Unlike Close, this ignores the touch flag and leaves the back-key stack alone.
    gameObject()->SetActive(false);
    m_isOpened = false;
}

void UITestLayer::Update()
{
    if (engine::EventSystem::PrimaryPointerPressedThisFrame())
        Close();
}

} // namespace zib
