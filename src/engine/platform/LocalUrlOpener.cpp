/*
 * Resolves an address, then either records it or starts xdg-open with it as a child process.
 * Started pids stay in a list until Reap collects them, which each spawning Open does first and
 * the destructor does last. Open returning true means the helper started, since its exit status is
 * not looked at.
 */
#include "engine/platform/LocalUrlOpener.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/Log.hpp"

extern char** environ;

namespace engine {

LocalUrlOpener::LocalUrlOpener(Mode mode) : m_mode(mode) {}

LocalUrlOpener::~LocalUrlOpener() { Reap(false); }

void LocalUrlOpener::Reap(bool wait)
{
    for (auto it = m_children.begin(); it != m_children.end();) {
        int status = 0;
        pid_t done = waitpid(*it, &status, wait ? 0 : WNOHANG);
        // With WNOHANG a child still running gives 0 and stays listed. An error such as ECHILD
        // drops the pid, as there is nothing left to collect.
        if (done == *it || (done < 0 && errno != EINTR))
            it = m_children.erase(it);
        else
            ++it;
    }
}

bool LocalUrlOpener::Open(std::string_view url)
{
    std::string why;
    std::optional<std::string> address = Resolve(url, &why);
    if (!address) {
        Log::Warning("not opening an address: ", why);
        return false;
    }
    if (m_mode == Mode::Record) {
        Log::Info("open address (recorded): ", *address);
        m_opened.push_back(*address);
        return true;
    }

    Reap(false);
    // The browser must not read the game's input or hold its files open.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    char program[] = "xdg-open";
    std::string arg = *address;
    char* argv[] = {program, arg.data(), nullptr};
    pid_t pid = 0;
    // The spawn call returns its error number instead of setting errno, so rc goes to strerror.
    int rc = posix_spawnp(&pid, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        Log::Warning("cannot start xdg-open to open an address: ", std::strerror(rc));
        return false;
    }
    m_children.push_back(pid);
    m_opened.push_back(*address);
    return true;
}

} // namespace engine
