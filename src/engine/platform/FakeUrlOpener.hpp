#pragma once

#include <string>
#include <vector>

#include "engine/platform/UrlOpener.hpp"

namespace engine {

// Records what game code asked to open, as it asked (before resolving), and
// answers as the real opener would: true only for what Resolve accepts.
class FakeUrlOpener final : public UrlOpener {
public:
    bool Open(std::string_view url) override
    {
        m_asked.emplace_back(url);
        return Resolve(url).has_value();
    }
    const std::vector<std::string>& Asked() const { return m_asked; }

private:
    std::vector<std::string> m_asked;
};

} // namespace engine
