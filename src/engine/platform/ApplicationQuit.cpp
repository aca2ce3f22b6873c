/*
 * Ends the running application in a set order: shutdown, save, then the request that stops the
 * main loop. Once a quit has been recorded, a repeated request does nothing, so the first exit
 * code stands.
 */
#include "engine/platform/ApplicationQuit.hpp"

#include "engine/app/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/storage/KeyValueStore.hpp"

namespace engine {

void ApplicationQuit::Request(int exitCode)
{
    Application* app = Application::Current();
    if (!app) {
        Log::Error("quit asked with no application running");
        return;
    }
    if (app->QuitRequested())
        return;
    Log::Info("quitting");
    app->Shutdown();
    // The hooks wrote the held-back values into the store; keep them on disk.
    if (!KeyValueStore::Main().Save())
        Log::Error("the player's values could not be saved while quitting");
    // A failed save is logged but does not hold up the quit.
    app->RequestQuit(exitCode);
}

bool ApplicationQuit::Requested() const
{
    const Application* app = Application::Current();
    return app && app->QuitRequested();
}

} // namespace engine
