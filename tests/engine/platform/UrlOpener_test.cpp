/*
 * Checks which links are accepted, what address each becomes, and how that address reaches the
 * browser helper. The first tests call the resolver alone; the later ones go through an opener
 * that either records the address or starts xdg-open. The spawning tests swap the PATH of the
 * whole test process and put it back before they check what was left behind.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "TempDataDir.hpp"
#include "engine/core/Settings.hpp"
#include "engine/platform/LocalUrlOpener.hpp"
#include "engine/storage/AtomicFile.hpp"

using namespace engine;
namespace fs = std::filesystem;

TEST(UrlOpener, ResolvesWebAddressesAndStoreLinksOnly)
{
    ScopedSetting store("urls.store_web", "https://store.example.com/details?id={0}");
    struct Case {
        const char* url;
        const char* resolved; // null: refused
    };
    const Case cases[] = {
        {"https://example.com/GdprServer/aosdesc.html", "https://example.com/GdprServer/aosdesc.html"},
        {"http://127.0.0.1:8080/page?a=1&b=2", "http://127.0.0.1:8080/page?a=1&b=2"},
        {"HTTPS://Example.com", "HTTPS://Example.com"},
        {"market://details?id=com.studio.game", "https://store.example.com/details?id=com.studio.game"},
        {"market://details?id=com.studio.game&x=1", nullptr},
        {"market://details?id=../../etc", nullptr},
        {"market://details?id=game", nullptr},
        {"market://search?q=cats", nullptr},
        {"file:///etc/passwd", nullptr},
        {"javascript:alert(1)", nullptr},
        {"--help", nullptr},
        {"https://", nullptr},
        {"https:///path", nullptr},
        {"https://example.com/a b", nullptr},
        {"https://example.com/\nX-Header: 1", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        std::optional<std::string> resolved = UrlOpener::Resolve(c.url);
        // The null cases take their own branch because comparing a string with a null char pointer
        // is undefined.
        if (c.resolved)
            EXPECT_EQ(resolved, c.resolved);
        else
            EXPECT_FALSE(resolved);
    }
}

TEST(UrlOpener, AStoreLinkNeedsAStorePageSetting)
{
    // Without {0} the setting has no place for the id, so the link is refused and the reason names
    // the missing {0}.
    ScopedSetting store("urls.store_web", "https://store.example.com/details");
    std::string why;
    EXPECT_FALSE(UrlOpener::Resolve("market://details?id=com.studio.game", &why));
    EXPECT_NE(why.find("{0}"), std::string::npos);
}

TEST(LocalUrlOpener, HeadlessRecordsWhatItWouldOpen)
{
    ScopedSetting store("urls.store_web", "https://store.example.com/details?id={0}");
    LocalUrlOpener opener(LocalUrlOpener::Mode::Record);
    EXPECT_TRUE(opener.Open("https://example.com/privacy"));
    EXPECT_FALSE(opener.Open("file:///etc/passwd"));
    EXPECT_TRUE(opener.Open("market://details?id=com.other.game"));
    // The record holds resolved addresses in call order, and the refused file link leaves no
    // entry.
    EXPECT_EQ(opener.Opened(), (std::vector<std::string>{"https://example.com/privacy",
                                                         "https://store.example.com/details?id=com.other.game"}));
}

// A stand-in xdg-open on PATH that writes each argument it got on its own line.
TEST(LocalUrlOpener, SpawnsTheBrowserWithOneArgumentAndNoShell)
{
    TempDataDir dir;
    const fs::path log = dir.path() / "args.txt";
    const fs::path script = dir.path() / "xdg-open";
    {
        // The inner scope closes the stream before the script is run: the text must be flushed,
        // and Linux refuses to execute a file that is still open for writing.
        std::ofstream out(script);
        out << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" << log.string() << "'; done\n";
    }
    chmod(script.c_str(), 0755);
    const char* oldPath = std::getenv("PATH");
    // Copied into a string because setenv may invalidate the pointer that getenv returned.
    std::string savedPath = oldPath ? oldPath : "";
    setenv("PATH", StrCat(dir.path().string(), ":/usr/bin:/bin").c_str(), 1);

    const fs::path planted = dir.path() / "planted";
    // A shell would act on the $(...), the backticks, the semicolon, the pipe and the ampersand;
    // the touch would then create the planted file.
    const std::string url = StrCat("https://example.com/a?b=$(touch%20", planted.string(), ");c=`id`|x&y");
    LocalUrlOpener opener(LocalUrlOpener::Mode::Spawn);
    EXPECT_TRUE(opener.Open(url));
    EXPECT_FALSE(opener.Open("ftp://example.com/"));
    // The script runs in its own process, so it has to be reaped before its log is read.
    opener.Reap(true);
    setenv("PATH", savedPath.c_str(), 1);

    // One line equal to the whole address proves a single argument: a split address would give
    // several lines, and the refused ftp link would add another.
    EXPECT_EQ(ReadFileText(log), url + "\n");
    EXPECT_FALSE(fs::exists(planted));
}

TEST(LocalUrlOpener, AMissingBrowserHelperIsAFailure)
{
    TempDataDir empty;
    const char* oldPath = std::getenv("PATH");
    std::string savedPath = oldPath ? oldPath : "";
    // PATH is nothing but an empty folder here, so no xdg-open can be found.
    setenv("PATH", empty.path().c_str(), 1);
    LocalUrlOpener opener(LocalUrlOpener::Mode::Spawn);
    EXPECT_FALSE(opener.Open("https://example.com/"));
    setenv("PATH", savedPath.c_str(), 1);
    // An address whose helper could not be started is not listed as opened.
    EXPECT_TRUE(opener.Opened().empty());
}
