/*
 * Builds the simulated ad as a tree of UI nodes and reports how it ended through one callback.
 * Open hands the callback to the component, binds both buttons and refreshes once; after that each
 * Update works out the remaining time again and swaps Skip for Close when it reaches zero. Both
 * buttons, and destruction from outside, lead to Finish, which empties the stored callback before
 * using it.
 */
#include "engine/platform/AdOverlay.hpp"

#include <cmath>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiNode.hpp"

namespace engine {

AdOverlay* AdOverlay::Open(AdKind, std::function<void(AdShowResult)> finish)
{
    GameObject* root = GameObject::Create<RectTransform>("AdOverlay");
    root->AddComponent<CanvasScaler>();
    root->AddComponent<Canvas>()->SetSortingOrder(kSortingOrder);
    DontDestroyOnLoad(root);

    AddUiImage(CreateUiNode("Blocker", root, UiRect::Stretched()), Color(0.05f, 0.05f, 0.08f, 0.96f));
    AddUiText(CreateUiNode("Title", root, UiRect::Centered({0, 360}, {640, 120})), "Advertisement", 64,
              Color::white());
    Text* countdown = AddUiText(CreateUiNode("Countdown", root, UiRect::Centered({0, 40}, {320, 200})), "", 120,
                                Color::white());
    // Skip and Close share one rectangle; Refresh activates one and deactivates the other, so
    // Close takes the place of Skip.
    GameObject* skip = CreateUiTextButton("Skip", root, UiRect::Centered({0, -320}, {260, 96}), "Skip");
    GameObject* close = CreateUiTextButton("Close", root, UiRect::Centered({0, -320}, {260, 96}), "Close");

    auto* overlay = root->AddComponent<AdOverlay>();
    overlay->m_finish = std::move(finish);
    overlay->m_openedAt = Time::unscaledTimeAsDouble();
    overlay->m_countdown = countdown;
    overlay->m_skip = skip;
    overlay->m_close = close;
    skip->GetComponent<Button>()->onClick().Bind(overlay, &AdOverlay::OnSkip);
    close->GetComponent<Button>()->onClick().Bind(overlay, &AdOverlay::OnClose);
    // Fills in the countdown and hides Close now rather than at the first Update.
    overlay->Refresh();
    return overlay;
}

SimulatedAdService::Presenter AdOverlay::Presenter()
{
    return [](AdKind kind, std::function<void(AdShowResult)> finish) { Open(kind, std::move(finish)); };
}

float AdOverlay::SecondsLeft() const
{
    const double left = kCountdownSeconds - (Time::unscaledTimeAsDouble() - m_openedAt);
    return left > 0.0 ? static_cast<float>(left) : 0.0f;
}

void AdOverlay::Refresh()
{
    const float left = SecondsLeft();
    const bool over = left <= 0.0f;
    if (m_countdown) {
        m_countdown->gameObject()->SetActive(!over);
        // Rounds up, so 4.2 seconds left reads 5 and 0.3 reads 1; 0 is set only when the text is
        // hidden.
        m_countdown->SetText(std::to_string(static_cast<int>(std::ceil(left))));
    }
    if (m_skip)
        m_skip->SetActive(!over);
    if (m_close)
        m_close->SetActive(over);
}

void AdOverlay::Update() { Refresh(); }

void AdOverlay::OnSkip() { Finish(AdShowResult::Skipped); }

void AdOverlay::OnClose() { Finish(AdShowResult::Finished); }

void AdOverlay::Finish(AdShowResult result)
{
    // Moved out and cleared before Destroy, because OnDestroy calls Finish again while m_finish is
    // set. The local also keeps the callback usable whatever happens to the component.
    std::function<void(AdShowResult)> finish = std::move(m_finish);
    m_finish = nullptr;
    Destroy(gameObject());
    if (finish)
        finish(result);
}

void AdOverlay::OnDestroy()
{
    // Taken away by anything but its buttons: the viewer did not finish it.
    if (m_finish)
        Finish(AdShowResult::Skipped);
}

} // namespace engine
