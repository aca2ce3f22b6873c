#include "engine/storage/AtomicFile.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "engine/core/Log.hpp"

namespace engine {

namespace fs = std::filesystem;

namespace {

std::string ErrnoText(int err)
{
    if (err == ENOSPC || err == EDQUOT)
        return "disk full";
    return std::error_code(err, std::generic_category()).message();
}

// Flushes a folder's entries, so a rename or a new file in it survives a power cut.
// Some file systems cannot sync a folder (EINVAL); nothing more can be done there.
bool SyncFolder(const fs::path& dir, std::string& error)
{
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = StrCat("cannot open folder ", dir.string(), ": ", ErrnoText(errno));
        return false;
    }
    bool ok = ::fsync(fd) == 0 || errno == EINVAL;
    if (!ok)
        error = StrCat("cannot sync folder ", dir.string(), ": ", ErrnoText(errno));
    ::close(fd);
    return ok;
}

bool WriteAll(int fd, const uint8_t* data, size_t size)
{
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

fs::path TempNameFor(const fs::path& target)
{
    // Unique per process and per call, so two writers (or two threads) never share one.
    static std::atomic<uint64_t> counter{0};
    fs::path temp = target;
    temp += StrCat(".tmp-", static_cast<long>(::getpid()), "-", counter.fetch_add(1));
    return temp;
}

// The pid of a name our TempNameFor made, or 0 for any other name.
long TempOwner(const std::string& name)
{
    const size_t at = name.rfind(".tmp-");
    if (at == std::string::npos || at == 0)
        return 0;
    const char* p = name.c_str() + at + 5;
    long pid = 0;
    int digits = 0;
    for (; *p >= '0' && *p <= '9' && digits < 10; ++p, ++digits)
        pid = pid * 10 + (*p - '0');
    if (digits == 0 || *p != '-' || !p[1])
        return 0;
    for (++p; *p; ++p)
        if (*p < '0' || *p > '9')
            return 0;
    return pid;
}

// Creates `dir` and its missing parents. Their new entries are synced too, or a
// power cut could lose the folder along with the file written into it.
bool MakeFolders(const fs::path& dir, std::string& error)
{
    std::error_code ec;
    if (fs::is_directory(dir, ec))
        return true;
    std::vector<fs::path> missing;
    for (fs::path p = dir; !p.empty() && !fs::exists(p, ec); p = p.parent_path()) {
        missing.push_back(p);
        if (p == p.parent_path())
            break;
    }
    fs::create_directories(dir, ec);
    if (ec) {
        error = StrCat("cannot create folder ", dir.string(), ": ", ec.message());
        return false;
    }
    for (const fs::path& p : missing)
        if (!SyncFolder(p.has_parent_path() ? p.parent_path() : fs::path("."), error))
            return false;
    return true;
}

} // namespace

bool WriteFileAtomic(const fs::path& path, std::span<const uint8_t> bytes)
{
    std::string error;
    fs::path dir = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    if (path.filename().empty()) {
        Log::Error("cannot write ", path.string(), ": not a file name");
        return false;
    }
    if (!MakeFolders(dir, error)) {
        Log::Error("cannot write ", path.string(), ": ", error);
        return false;
    }

    fs::path temp = TempNameFor(path);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("cannot write ", path.string(), ": cannot create ", temp.string(), ": ", ErrnoText(errno));
        return false;
    }
    if (!WriteAll(fd, bytes.data(), bytes.size()))
        error = StrCat("write failed: ", ErrnoText(errno));
    else if (::fsync(fd) != 0)
        error = StrCat("fsync failed: ", ErrnoText(errno));
    // close can report a deferred write error (NFS, quotas); it counts as a failure.
    if (::close(fd) != 0 && error.empty())
        error = StrCat("close failed: ", ErrnoText(errno));
    if (error.empty() && ::rename(temp.c_str(), path.c_str()) != 0)
        error = StrCat("cannot replace it: ", ErrnoText(errno));
    if (!error.empty()) {
        ::unlink(temp.c_str());
        Log::Error("cannot write ", path.string(), ": ", error);
        return false;
    }
    // The new content is in place; without this the rename itself may not survive a power cut.
    if (!SyncFolder(dir, error)) {
        Log::Error("wrote ", path.string(), " but ", error);
        return false;
    }
    return true;
}

bool WriteFileAtomic(const fs::path& path, std::string_view text)
{
    return WriteFileAtomic(path, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

int RemoveStaleTemporaries(const fs::path& folder)
{
    std::error_code ec;
    int removed = 0;
    const long self = static_cast<long>(::getpid());
    std::vector<fs::path> stale;
    for (fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec))
            continue;
        const long pid = TempOwner(it->path().filename().string());
        // A live writer's file stays; kill(pid, 0) fails with ESRCH once it is gone.
        if (pid > 0 && pid != self && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
            stale.push_back(it->path());
    }
    for (const fs::path& p : stale)
        if (fs::remove(p, ec))
            ++removed;
    if (removed > 0)
        Log::Info("removed ", removed, " temporary files that interrupted writes left in ", folder.string());
    return removed;
}

std::optional<std::vector<uint8_t>> ReadFileBytes(const fs::path& path, uint64_t maxBytes)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT && errno != ENOTDIR)
            Log::Warning("cannot read ", path.string(), ": ", ErrnoText(errno));
        return std::nullopt;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        Log::Warning("cannot read ", path.string(), ": not a regular file");
        return std::nullopt;
    }
    if (static_cast<uint64_t>(st.st_size) > maxBytes) {
        ::close(fd);
        Log::Warning("cannot read ", path.string(), ": ", static_cast<uint64_t>(st.st_size),
                     " bytes is over the limit of ", maxBytes);
        return std::nullopt;
    }
    std::vector<uint8_t> out;
    out.reserve(static_cast<size_t>(st.st_size));
    // Read to the end rather than trusting the size: the file may change under us,
    // and the limit holds whatever happens.
    uint8_t buffer[16384];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            Log::Warning("cannot read ", path.string(), ": ", ErrnoText(errno));
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0)
            break;
        if (out.size() + static_cast<uint64_t>(n) > maxBytes) {
            Log::Warning("cannot read ", path.string(), ": over the limit of ", maxBytes, " bytes");
            ::close(fd);
            return std::nullopt;
        }
        out.insert(out.end(), buffer, buffer + n);
    }
    ::close(fd);
    return out;
}

std::optional<std::string> ReadFileText(const fs::path& path, uint64_t maxBytes)
{
    auto bytes = ReadFileBytes(path, maxBytes);
    if (!bytes)
        return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

} // namespace engine
