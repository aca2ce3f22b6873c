/*
 * Holds the process-wide downloader: Install replaces the current one, and Current returns null
 * until something is installed.
 */
#include "data/table/TableDownloader.hpp"

namespace zib {

namespace {
std::shared_ptr<TableDownloader> g_downloader;
}

void TableDownloader::Install(std::shared_ptr<TableDownloader> downloader) { g_downloader = std::move(downloader); }

std::shared_ptr<TableDownloader> TableDownloader::Current() { return g_downloader; }

} // namespace zib
