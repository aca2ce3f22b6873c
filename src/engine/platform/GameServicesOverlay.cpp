/*
 * Builds a titled list screen from ready-made lines of text and calls back once when it goes away.
 * Open creates the nodes, stores the callback and binds the Close button; Presenter wraps Open for
 * the service. The button and outside destruction both end in OnClose, and the stored callback
 * doubles as the mark that the answer is still owed.
 */
#include "engine/platform/GameServicesOverlay.hpp"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiNode.hpp"

namespace engine {

namespace {

// As many lines as fit between the title and the button.
constexpr size_t kMaxLines = 12;

} // namespace

GameServicesOverlay* GameServicesOverlay::Open(LocalGameServices::Screen screen, const std::vector<std::string>& lines,
                                               std::function<void()> closed)
{
    GameObject* root = GameObject::Create<RectTransform>("GameServicesOverlay");
    root->AddComponent<CanvasScaler>();
    root->AddComponent<Canvas>()->SetSortingOrder(kSortingOrder);
    DontDestroyOnLoad(root);

    AddUiImage(CreateUiNode("Blocker", root, UiRect::Stretched()), Color(0.07f, 0.09f, 0.14f, 0.97f));
    const char* title = screen == LocalGameServices::Screen::Achievements ? "Achievements" : "Leaderboard";
    AddUiText(CreateUiNode("Title", root, UiRect::TopBand(120, 100, 40)), title, 56, Color::white());
    GameObject* list = CreateUiNode("Lines", root, UiRect::Stretched(60, 260, 60, 260));
    // Lines past the twelfth are dropped without a notice; an empty list leaves just the title and
    // the button.
    const size_t shown = std::min(lines.size(), kMaxLines);
    // Rows step by 60 and are 56 high, which leaves a gap of 4: the third row is placed at 120.
    for (size_t i = 0; i < shown; ++i)
        AddUiText(CreateUiNode("Line", list, UiRect::TopBand(static_cast<float>(i) * 60.0f, 56)), lines[i], 32,
                  Color::white(), TextAnchor::MiddleLeft);
    GameObject* close = CreateUiTextButton("Close", root, UiRect::BottomBand(120, 96, 230), "Close");

    auto* overlay = root->AddComponent<GameServicesOverlay>();
    overlay->m_closed = std::move(closed);
    close->GetComponent<Button>()->onClick().Bind(overlay, &GameServicesOverlay::OnClose);
    return overlay;
}

LocalGameServices::Presenter GameServicesOverlay::Presenter()
{
    return [](LocalGameServices::Screen screen, std::vector<std::string> lines, std::function<void()> closed) {
        Open(screen, lines, std::move(closed));
    };
}

void GameServicesOverlay::OnClose()
{
    // Emptied before Destroy so that OnDestroy finds nothing left to answer and the callback
    // cannot run twice.
    std::function<void()> closed = std::exchange(m_closed, nullptr);
    Destroy(gameObject());
    if (closed)
        closed();
}

void GameServicesOverlay::OnDestroy()
{
    // Still set only when the overlay goes away without its button.
    if (m_closed)
        OnClose();
}

} // namespace engine
