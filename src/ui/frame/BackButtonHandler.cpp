/*
 * Keeps the open screens as a stack and passes the back key to the topmost live one. Back calls
 * that receiver's action, and the screen is expected to call Pop itself, so the stack may change
 * during the call. Push and Pop also tell the lobby when it is covered or uncovered. PopLobby and
 * BackObjsUpperTarget close screens through CloseTop, which uses force on one that stays on top. A
 * destroyed screen leaves a dead entry behind, which the methods that change the stack erase and
 * the const ones skip.
 */
#include "ui/frame/BackButtonHandler.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/EventSystem.hpp"
#include "ui/frame/PopupManager.hpp"

namespace zib {

namespace {

constexpr const char* kEmptyStack = "BackButtonReceiver Stack is empty";

std::string NameOf(BackButtonHandler::IBackButtonReceiver* receiver)
{
    if (auto* component = dynamic_cast<Component*>(receiver))
        return component->gameObject() ? component->gameObject()->name() : std::string("(no object)");
    return "(receiver)";
}

// Gives null for a null receiver too, so callers can pass Top() of an empty stack.
BackButtonHandler::ILobbyReceiver* AsLobby(BackButtonHandler::IBackButtonReceiver* receiver)
{
    return dynamic_cast<BackButtonHandler::ILobbyReceiver*>(receiver);
}

} // namespace

void BackButtonHandler::Awake() { ClaimInstance(this); }

void BackButtonHandler::OnDestroy() { ReleaseInstance(this); }

// The receivers are not told: no back action, forced close or lobby call runs.
void BackButtonHandler::DataClear()
{
    if (BackButtonHandler* handler = Instance()) {
        handler->m_stackReceiver.clear();
        handler->ReleaseInstance(handler);
    }
}

void BackButtonHandler::Update()
{
    if (EventSystem::BackKeyDownThisFrame())
        Back();
}

// Runs before code that relies on the stack's size or on the last position: a dead entry at the
// end would make the live top look covered.
void BackButtonHandler::DropDeadEntries()
{
    std::erase_if(m_stackReceiver, [](const Entry& e) { return !e.Alive(); });
}

std::vector<BackButtonHandler::IBackButtonReceiver*> BackButtonHandler::Receivers() const
{
    std::vector<IBackButtonReceiver*> out;
    for (const Entry& e : m_stackReceiver)
        if (e.Alive())
            out.push_back(e.receiver);
    return out;
}

std::vector<std::string> BackButtonHandler::ReceiverNames() const
{
    std::vector<std::string> out;
    for (IBackButtonReceiver* r : Receivers())
        out.push_back(NameOf(r));
    return out;
}

BackButtonHandler::IBackButtonReceiver* BackButtonHandler::Top() const
{
    for (auto it = m_stackReceiver.rbegin(); it != m_stackReceiver.rend(); ++it)
        if (it->Alive())
            return it->receiver;
    return nullptr;
}

bool BackButtonHandler::Contains(const IBackButtonReceiver* receiver) const { return FindTopmost(receiver) >= 0; }

// Searches from the top, so a receiver pushed twice is found at its newer entry. Alive is checked
// along with the address, because a new object may lie where a destroyed one was.
int BackButtonHandler::FindTopmost(const IBackButtonReceiver* receiver) const
{
    for (int i = static_cast<int>(m_stackReceiver.size()) - 1; i >= 0; --i)
        if (m_stackReceiver[static_cast<size_t>(i)].receiver == receiver && m_stackReceiver[static_cast<size_t>(i)].Alive())
            return i;
    return -1;
}

void BackButtonHandler::Push(IBackButtonReceiver* objReceiver, bool isPrevClose)
{
    if (!objReceiver)
        return;
    DropDeadEntries();
    if (isPrevClose && m_stackReceiver.size() >= 2)
        CloseTop();

    Entry entry;
    entry.receiver = objReceiver;
    // A receiver that is no engine object gets no guard and counts as alive until it is popped, so
    // it must leave the stack before it is destroyed.
    if (auto* object = dynamic_cast<Object*>(objReceiver)) {
        entry.guard = object;
        entry.guarded = true;
    }
    // Done before the new entry goes in, while Top() is still the screen about to be covered.
    // Pushing a screen over the lobby hides its main panel; pushing the lobby itself shows it.
    if (ILobbyReceiver* lobby = AsLobby(objReceiver)) {
        lobby->OnLobbyMainShow();
    } else if (ILobbyReceiver* top = AsLobby(Top())) {
        top->OnLobbyMainHide();
    }
    m_stackReceiver.push_back(std::move(entry));
}

void BackButtonHandler::Pop(IBackButtonReceiver* objReceiver)
{
    DropDeadEntries();
    if (ILobbyReceiver* lobby = AsLobby(objReceiver); lobby && !m_stackReceiver.empty()) {
        PopLobby(lobby);
        return;
    }
    if (m_stackReceiver.empty()) {
        Log::Info(kEmptyStack);
        return;
    }
    const int at = FindTopmost(objReceiver);
    if (at < 0) {
        Log::Warning("BackButtonHandler: ", NameOf(objReceiver), " is not on the stack; nothing popped");
        return;
    }
    // Remembered to tell whether the erase uncovers anything. With lobby, A, B on the stack,
    // popping A leaves B on top and the lobby hears nothing; popping B and then A shows it.
    IBackButtonReceiver* previousTop = Top();
    if (static_cast<size_t>(at) + 1 != m_stackReceiver.size())
        Log::Error("Wrong Receiver! ", NameOf(objReceiver), " is not on top (", NameOf(previousTop),
                   " is); it is taken off from below");
    m_stackReceiver.erase(m_stackReceiver.begin() + at);
    ShowLobbyIfOnTop(previousTop);
}

void BackButtonHandler::PopLobby(ILobbyReceiver* lobby)
{
    if (FindTopmost(lobby) < 0) {
        Log::Warning("BackButtonHandler: the lobby is not on the stack; nothing popped");
        return;
    }
    lobby->OnLobbyMainHide();
    // Every screen above the lobby closes (each pops itself; the last one uncovers the lobby, which shows its
    // main panel once more), then the lobby leaves. Each turn takes one entry off, so the loop ends.
    while (true) {
        DropDeadEntries();
        const int at = FindTopmost(lobby);
        // The lobby may have left the stack, or been destroyed, while a screen above it was
        // closing.
        if (at < 0)
            return;
        if (static_cast<size_t>(at) + 1 == m_stackReceiver.size()) {
            m_stackReceiver.erase(m_stackReceiver.begin() + at);
            return;
        }
        CloseTop();
    }
}

// `previousTop` is compared but never called, so it may already be off the stack.
void BackButtonHandler::ShowLobbyIfOnTop(IBackButtonReceiver* previousTop)
{
    IBackButtonReceiver* top = Top();
    if (top == previousTop)
        return;
    if (ILobbyReceiver* lobby = AsLobby(top))
        lobby->OnLobbyMainShow();
}

void BackButtonHandler::CloseTop()
{
    IBackButtonReceiver* top = Top();
    if (!top)
        return;
    // The size tells a stuck screen from one pushed twice: if its upper entry goes, the same
    // receiver is still on top, but the stack has shrunk and no force is needed.
    const size_t before = m_stackReceiver.size();
    top->OnClick_BackButton();
    DropDeadEntries();
    // A back action that keeps its screen (a guarded tap, a dialog that answers and stays open) would make a
    // closing loop spin for ever: take the screen off with its forced close.
    if (Top() == top && m_stackReceiver.size() >= before) {
        Log::Error("BackButtonHandler: the back action of ", NameOf(top), " left it on top; it is closed by force");
        top->CloseForce();
        // Looked up again, because CloseForce may have changed the stack.
        const int at = FindTopmost(top);
        if (at >= 0)
            m_stackReceiver.erase(m_stackReceiver.begin() + at);
        ShowLobbyIfOnTop(top);
    }
}

// With lobby, A, B, C on the stack and A as target, C closes first, then B. When the target is not
// on the stack, the closing goes on down to the lobby, or until the stack is empty.
void BackButtonHandler::BackObjsUpperTarget(IBackButtonReceiver* target)
{
    DropDeadEntries();
    // Bounded: every turn takes at least one entry off.
    while (IBackButtonReceiver* top = Top()) {
        if (top == target)
            return;
        if (AsLobby(top)) {
            Log::Warning("BackButtonHandler: the lobby lies above ", NameOf(target), "; closing stops there");
            return;
        }
        CloseTop();
    }
}

void BackButtonHandler::Back()
{
    if (SceneManager::GetActiveSceneName() == "ReLogin")
        return;
    // While the busy indicator or the connect overlay is up, the screen under it must not act on the key.
    if (PopupManager* popups = PopupManager::Instance(); popups && popups->IsBusyOverlayOpen())
        return;
    DropDeadEntries();
    // Called directly and not through CloseTop: on the key itself a screen may stay open, and it
    // is not closed by force.
    if (IBackButtonReceiver* top = Top())
        top->OnClick_BackButton();
}

void BackButtonHandler::CheckStackEmpty() const
{
    if (Receivers().empty())
        Log::Info(kEmptyStack);
}

} // namespace zib
