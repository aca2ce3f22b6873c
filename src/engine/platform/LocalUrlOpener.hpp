#pragma once

#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

#include "engine/platform/UrlOpener.hpp"

namespace engine {

// On the desktop, hands an address to xdg-open (found on PATH) as one argument,
// without a shell, so nothing in an address can run a command. Headless runs keep
// the addresses instead. Either way only what UrlOpener::Resolve accepts goes out.
class LocalUrlOpener final : public UrlOpener {
public:
    enum class Mode { Spawn, Record };

    explicit LocalUrlOpener(Mode mode);
    ~LocalUrlOpener() override;
    LocalUrlOpener(const LocalUrlOpener&) = delete;
    LocalUrlOpener& operator=(const LocalUrlOpener&) = delete;

    bool Open(std::string_view url) override;

    // Addresses handed on (spawned or recorded), after resolving.
    const std::vector<std::string>& Opened() const { return m_opened; }
    // Collects finished helper processes; with `wait`, waits for all of them.
    void Reap(bool wait);

private:
    Mode m_mode;
    std::vector<std::string> m_opened;
    std::vector<pid_t> m_children;
};

} // namespace engine
