#pragma once

#include "engine/platform/Quit.hpp"

namespace engine {

// Records requests for tests; the application goes on.
class FakeQuit final : public Quit {
public:
    void Request(int exitCode = 0) override
    {
        ++m_count;
        m_exitCode = exitCode;
    }
    bool Requested() const override { return m_count > 0; }
    int Count() const { return m_count; }
    int ExitCode() const { return m_exitCode; }

private:
    int m_count = 0;
    int m_exitCode = 0;
};

} // namespace engine
