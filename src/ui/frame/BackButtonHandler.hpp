#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Singleton.hpp"
#include "library/GameNamespace.hpp"

namespace zib {

// The back key's stack of screens: the top receiver is the screen the back key (Escape on the desktop) acts
// on. A screen pushes itself when it opens and pops itself when it closes; the handler never pops on the back
// key. The lobby is a receiver like the others, except that the stack tells it when its main panel comes on
// top or goes under another screen.
//
// Kept sound whatever a screen does: Pop removes the given receiver wherever it is (a screen whose timer
// closes it while another was pushed above must not take that one off), the loops that close screens above
// a target never run the lobby's back action (which opens the exit dialog) and end once every screen above
// is gone, and a screen whose back action leaves it on top is taken off with its forced close.
class BackButtonHandler final : public Component, public engine::SceneInstance<BackButtonHandler> {
public:
    class IBackButtonReceiver {
    public:
        virtual ~IBackButtonReceiver() = default;
        // The back key while this receiver is on top; normally closes the screen (which pops it).
        virtual void OnClick_BackButton() = 0;
        // Hides the screen without touching the stack. The handler calls it when a back action it ran in
        // one of its loops left the receiver on top, just before taking it off.
        virtual void CloseForce() {}
    };

    // The lobby's root: told when its main panel is uncovered or covered.
    class ILobbyReceiver : public IBackButtonReceiver {
    public:
        virtual void OnLobbyMainShow() = 0;
        virtual void OnLobbyMainHide() = 0;
    };

    // Puts the receiver on top; with isPrevClose and at least two receivers on the stack, the current top's
    // back action runs first (closing the screen the new one replaces).
    void Push(IBackButtonReceiver* objReceiver, bool isPrevClose);
    // Takes the receiver off the stack wherever it is (logged when it was not on top; nothing when it is not
    // on the stack). Popping the lobby first closes every screen above it.
    void Pop(IBackButtonReceiver* objReceiver);
    // Closes every screen above `target`, top first, until `target` is on top or the lobby is reached.
    void BackObjsUpperTarget(IBackButtonReceiver* target);
    // The back key: the top receiver's back action, unless the scene is "ReLogin" or a busy overlay is up.
    void Back();
    // Logs "BackButtonReceiver Stack is empty" when the stack is empty.
    void CheckStackEmpty() const;

    // The restart: empties the stack and drops the instance.
    static void DataClear();

    // The live receivers, bottom first.
    std::vector<IBackButtonReceiver*> Receivers() const;
    IBackButtonReceiver* Top() const;
    bool Contains(const IBackButtonReceiver* receiver) const;
    // The receivers' object names, bottom first ("Lobby", "Running", ...), for logs and tests.
    std::vector<std::string> ReceiverNames() const;

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    struct Entry {
        IBackButtonReceiver* receiver = nullptr;
        // Set for receivers that are scene objects: a destroyed screen's entry is dropped, never called.
        engine::Ref<engine::Object> guard;
        bool guarded = false;
        bool Alive() const { return !guarded || guard; }
    };

    void DropDeadEntries();
    // Runs the top receiver's back action and makes sure it left the top.
    void CloseTop();
    // Index of the topmost entry holding the receiver, -1 when none.
    int FindTopmost(const IBackButtonReceiver* receiver) const;
    void PopLobby(ILobbyReceiver* lobby);
    void ShowLobbyIfOnTop(IBackButtonReceiver* previousTop);

    std::vector<Entry> m_stackReceiver;
};

} // namespace zib
