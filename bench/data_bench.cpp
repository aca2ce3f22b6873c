// Loading every shipped table through the real loaders, beside two
// splitters of the same lines: the table format's separator expression with
// std::regex, and a plain memchr cut at every comma (the floor). The texts
// are read once up front, so all measure parsing and filling, not the disk.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "data/table/CSV2Class.hpp"
#include "data/content/DisplayStringCSV.hpp"
#include "data/content/DisplayStringManager.hpp"
#include "data/table/LoadData.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Paths.hpp"
#include "engine/resources/Resources.hpp"
#include "support/AllocCounter.hpp"

namespace {

struct Table {
    zib::LoadData::DataLoaderInfo info;
    std::string text;
};

struct Shipped {
    std::vector<Table> tables; // the pass's tables that have a loader
    std::vector<std::string> early; // TIP, EARLY_UI, UI as the loading scene pours them
    size_t bytes = 0;
};

const Shipped& Texts()
{
    static const Shipped shipped = [] {
        engine::Log::SetEnabled(false);
        engine::Paths::SetAssetsDir(ZIB_ASSETS_FOR_BENCH);
        Shipped s;
        zib::DisplayStringManager& strings = zib::DisplayStringManager::Instance();
        strings.PrepareLanguages("English", true);
        for (const auto& loader : strings.EarlyLoaders())
            if (auto text = engine::Resources::LoadText(zib::DisplayStringManager::EarlyTablePath(*loader)))
                s.early.push_back(std::move(*text));
        for (auto& info : zib::LoadData::BuildDataLoaderInfoList())
            if (info.m_objLoader)
                if (auto text = engine::Resources::LoadText(zib::LoadData::ResourcePath(info)))
                    s.tables.push_back({std::move(info), std::move(*text)});
        for (const std::string& t : s.early)
            s.bytes += t.size();
        for (const Table& t : s.tables)
            s.bytes += t.text.size();
        return s;
    }();
    return shipped;
}

// One start-up's worth of table loading: the early phrase tables, then every
// table of the pass, each loader cleared first as a restart pass does.
bool LoadAll(const Shipped& s)
{
    zib::DisplayStringManager& strings = zib::DisplayStringManager::Instance();
    strings.PrepareLanguages("English", true);
    const zib::DISPLAYSTRING_CATEGORY_TYPE categories[] = {zib::DISPLAYSTRING_CATEGORY_TYPE::TIP,
                                                          zib::DISPLAYSTRING_CATEGORY_TYPE::EARLY_UI,
                                                          zib::DISPLAYSTRING_CATEGORY_TYPE::UI};
    for (size_t i = 0; i < s.early.size() && i < 3; ++i)
        if (!strings.SetDataFromCSVString(categories[i], s.early[i]))
            return false;
    for (const Table& t : s.tables) {
        t.info.m_objLoader->DataClear();
        if (!t.info.m_objLoader->SetData(t.text))
            return false;
    }
    return true;
}

// The reference: every line of every table split at the matches of the
// separator expression (cells between matches, the tail included).
size_t RegexSplitAll(const Shipped& s)
{
    static const std::regex separator{std::string(zib::CSV2Class<zib::DisplayStringCSV>::SPLIT_RE)};
    size_t cells = 0;
    auto splitText = [&](const std::string& text) {
        size_t pos = 0;
        while (pos < text.size()) {
            size_t end = text.find('\n', pos);
            if (end == std::string::npos)
                end = text.size();
            const std::string line = text.substr(pos, end - pos);
            pos = end + 1;
            size_t start = 0;
            for (auto it = std::sregex_iterator(line.begin(), line.end(), separator); it != std::sregex_iterator();
                 ++it) {
                benchmark::DoNotOptimize(line.substr(start, static_cast<size_t>(it->position(0)) - start));
                start = static_cast<size_t>(it->position(0) + it->length(0));
                ++cells;
            }
            benchmark::DoNotOptimize(line.substr(start));
            ++cells;
        }
    };
    for (const std::string& t : s.early)
        splitText(t);
    for (const Table& t : s.tables)
        splitText(t.text);
    return cells;
}

void BM_LoadShippedTables(benchmark::State& state)
{
    const Shipped& s = Texts();
    uint64_t allocations = 0;
    for (auto _ : state) {
        bench::AllocationScope scope;
        if (!LoadAll(s)) {
            state.SkipWithError("a shipped table was rejected");
            return;
        }
        allocations += scope.Count();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * s.bytes));
    state.counters["tables"] = static_cast<double>(s.tables.size() + s.early.size());
    state.counters["allocs_per_load"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LoadShippedTables)->Unit(benchmark::kMillisecond);

void BM_RegexReferenceSplit(benchmark::State& state)
{
    const Shipped& s = Texts();
    for (auto _ : state)
        benchmark::DoNotOptimize(RegexSplitAll(s));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * s.bytes));
}
BENCHMARK(BM_RegexReferenceSplit)->Unit(benchmark::kMillisecond);

// The floor: every line of every table cut at its commas with memchr, the
// least any reader must do with the same bytes.
size_t MemchrSplitAll(const Shipped& s)
{
    size_t cells = 0;
    auto splitText = [&](std::string_view text) {
        const char* p = text.data();
        const char* end = p + text.size();
        while (p < end) {
            const char* eol = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
            if (!eol)
                eol = end;
            const char* start = p;
            while (const char* comma = static_cast<const char*>(std::memchr(start, ',', static_cast<size_t>(eol - start)))) {
                benchmark::DoNotOptimize(std::string_view(start, static_cast<size_t>(comma - start)));
                start = comma + 1;
                ++cells;
            }
            benchmark::DoNotOptimize(std::string_view(start, static_cast<size_t>(eol - start)));
            ++cells;
            p = eol + 1;
        }
    };
    for (const std::string& t : s.early)
        splitText(t);
    for (const Table& t : s.tables)
        splitText(t.text);
    return cells;
}

void BM_MemchrSplit(benchmark::State& state)
{
    const Shipped& s = Texts();
    for (auto _ : state)
        benchmark::DoNotOptimize(MemchrSplitAll(s));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * s.bytes));
}
BENCHMARK(BM_MemchrSplit)->Unit(benchmark::kMillisecond);

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

// The three in one loop, for the ratios: the regex and memchr only split,
// the loaders split, convert, check and fill their holders. Each round times
// many passes of the fast ones so the clock's grain does not show, and the
// counters are medians over the rounds, so a busy machine moves them little.
void BM_SideBySide(benchmark::State& state)
{
    const Shipped& s = Texts();
    constexpr int kLoaderPasses = 20;
    constexpr int kMemchrPasses = 200;
    std::vector<double> loaders, memchrs, regexes;
    using Clock = std::chrono::steady_clock;
    auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    for (auto _ : state) {
        auto t0 = Clock::now();
        for (int i = 0; i < kLoaderPasses; ++i)
            LoadAll(s);
        auto t1 = Clock::now();
        for (int i = 0; i < kMemchrPasses; ++i)
            benchmark::DoNotOptimize(MemchrSplitAll(s));
        auto t2 = Clock::now();
        benchmark::DoNotOptimize(RegexSplitAll(s));
        auto t3 = Clock::now();
        loaders.push_back(ms(t1 - t0) / kLoaderPasses);
        memchrs.push_back(ms(t2 - t1) / kMemchrPasses);
        regexes.push_back(ms(t3 - t2));
    }
    const double loader = Median(loaders), memchr = Median(memchrs), regex = Median(regexes);
    state.counters["loaders_ms"] = loader;
    state.counters["memchr_split_ms"] = memchr;
    state.counters["regex_split_ms"] = regex;
    state.counters["loaders_over_memchr"] = memchr > 0.0 ? loader / memchr : 0.0;
    state.counters["regex_over_loaders"] = loader > 0.0 ? regex / loader : 0.0;
}
BENCHMARK(BM_SideBySide)->Unit(benchmark::kMillisecond)->Iterations(25);

} // namespace
