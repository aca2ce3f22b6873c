#pragma once

#include <functional>
#include <memory>
#include <string>

#include "library/GameNamespace.hpp"

namespace zib {

// Fetches a table text by address for the spreadsheet switch of the table
// pass. The platform layer installs one over the engine's HTTP client; tests
// install fakes. Without one, the pass reads the shipped tables.
class TableDownloader {
public:
    // ok is false for any failure (no connection, a non-2xx status, a
    // timeout); body is the reply text when ok.
    using ON_DONE = std::function<void(bool ok, std::string body)>;

    virtual ~TableDownloader() = default;
    // Starts a GET; done is called once, later, on the main thread.
    virtual void Get(const std::string& url, ON_DONE done) = 0;

    static void Install(std::shared_ptr<TableDownloader> downloader);
    static std::shared_ptr<TableDownloader> Current();
};

} // namespace zib
