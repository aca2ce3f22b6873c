/*
 * Appends log lines, stamped in UTC, to a size-limited file and moves full files to numbered
 * names. Open installs WriteLine as a sink; lines then flow from Log::Write into WriteLine, which
 * writes and counts them and starts a rotation at the limit. One mutex guards the stream, the
 * options and the byte count.
 */
#include "engine/core/LogFile.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <system_error>

#include "engine/core/Log.hpp"

namespace engine {

namespace {

struct FileState {
    std::mutex mutex;
    std::FILE* file = nullptr;
    LogFile::Options options;
    // Size of the current file with the still buffered text included, counted here so that no line
    // needs a stat.
    uint64_t bytes = 0;
    int sinkId = 0;
};

FileState& State()
{
    static FileState state;
    return state;
}

std::filesystem::path Numbered(const std::filesystem::path& file, int n)
{
    std::filesystem::path p = file;
    p += StrCat(".", n);
    return p;
}

// Call with the mutex held.
bool OpenFileLocked(FileState& s)
{
    // Only the player reads their log: it names their files and ids.
    int fd = ::open(s.options.file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    s.file = ::fdopen(fd, "a");
    // Once fdopen succeeds the stream owns the descriptor and fclose closes it; only on failure is
    // it closed by hand.
    if (!s.file) {
        ::close(fd);
        return false;
    }
    // A large buffer: lines reach the disk in big writes.
    std::setvbuf(s.file, nullptr, _IOFBF, 1 << 16);
    struct stat st {};
    // Writing appends to an existing file, so the count starts at its present size.
    s.bytes = ::stat(s.options.file.c_str(), &st) == 0 ? static_cast<uint64_t>(st.st_size) : 0;
    return true;
}

void RotateLocked(FileState& s)
{
    std::fclose(s.file);
    s.file = nullptr;
    std::error_code ec;
    const int keep = s.options.keep < 0 ? 0 : s.options.keep;
    if (keep == 0) {
        std::filesystem::remove(s.options.file, ec);
    } else {
        std::filesystem::remove(Numbered(s.options.file, keep), ec);
        // Goes from the highest number down so that no rename lands on a file still to be moved.
        // With keep = 2, ".2" is removed, ".1" becomes ".2", and then the file itself becomes
        // ".1".
        for (int n = keep - 1; n >= 1; --n)
            std::filesystem::rename(Numbered(s.options.file, n), Numbered(s.options.file, n + 1), ec);
        std::filesystem::rename(s.options.file, Numbered(s.options.file, 1), ec);
    }
    // Reported on stderr and not through Log: a logged line would come back to WriteLine, which
    // locks the mutex this thread already holds.
    if (!OpenFileLocked(s))
        std::fprintf(stderr, "[error] the log file %s cannot be reopened; lines go to the terminal only\n",
                     s.options.file.c_str());
}

void WriteLine(LogLevel level, std::string_view message)
{
    FileState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    // After a failed reopen the sink stays installed and drops its lines here.
    if (!s.file)
        return;
    timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    tm utc {};
    gmtime_r(&now.tv_sec, &utc);
    char stamp[40];
    int n = std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02dT%02d:%02d:%02d.%03ldZ [%s] ", utc.tm_year + 1900,
                          utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, now.tv_nsec / 1000000,
                          Log::LevelName(level));
    std::fwrite(stamp, 1, static_cast<size_t>(n), s.file);
    std::fwrite(message.data(), 1, message.size(), s.file);
    std::fputc('\n', s.file);
    // An info line "hello" adds 32 bytes of stamp and level, 5 of text and 1 newline, 38 in all.
    s.bytes += static_cast<uint64_t>(n) + message.size() + 1;
    if (level >= LogLevel::Warning)
        std::fflush(s.file);
    if (s.bytes >= s.options.maxBytes)
        RotateLocked(s);
}

} // namespace

bool LogFile::Open(const Options& options)
{
    // Comes before the lock because Close takes the same mutex, which is not recursive.
    Close();
    FileState& s = State();
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        s.options = options;
        if (s.options.maxBytes < 4096)
            s.options.maxBytes = 4096;
        if (!OpenFileLocked(s)) {
            std::fprintf(stderr, "[error] the log file %s cannot be opened (%s); lines go to the terminal only\n",
                         options.file.c_str(), std::strerror(errno));
            return false;
        }
        // A file left over full by an earlier run starts the rotation at once.
        if (s.bytes >= s.options.maxBytes)
            RotateLocked(s);
    }
    s.sinkId = Log::AddSink(WriteLine);
    return true;
}

void LogFile::Close()
{
    FileState& s = State();
    if (s.sinkId) {
        Log::RemoveSink(s.sinkId);
        s.sinkId = 0;
    }
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.file) {
        std::fclose(s.file);
        s.file = nullptr;
    }
}

bool LogFile::IsOpen()
{
    FileState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.file != nullptr;
}

void LogFile::Flush()
{
    FileState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.file)
        std::fflush(s.file);
}

} // namespace engine
