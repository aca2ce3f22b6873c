// Text layout cost for the longest texts a screen shows (the guide pages), in
// each game language: cold (shaping every run) and cached (the text unchanged,
// as a widget re-lays out), with heap allocations per layout.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

#include "engine/ui/text/Format.hpp"
#include "engine/ui/text/TextLayout.hpp"
#include "support/AllocCounter.hpp"

namespace {

// One benchmark case. All three members refer to string literals, so copying an entry is cheap and
// its text stays valid for the whole program.
struct Paragraph {
    // Becomes the suffix of the benchmark name, as in LayoutCold/Korean, so each entry needs a
    // different one for results and filters to tell them apart.
    const char* name;
    const char* language;
    std::string_view text;
};

// Adjacent literals join into one text. Languages that put spaces between words or sentences keep
// one inside the quotes at each break, or two words would fuse; the Japanese and Chinese entries
// join without one. The array must outlive registration, because every registered benchmark keeps
// a pointer to its entry.
constexpr Paragraph kParagraphs[] = {
    {"Korean", "ko",
     "왼쪽이나 오른쪽으로 밀어서 줄을 바꾸세요. 위로 밀면 장애물을 뛰어넘고, 아래로 밀면 그 밑으로 미끄러집니다. "
     "달리면서 코인을 모아 상점에서 새 의상과 부스터를 구입하세요."},
    {"English", "en",
     "Swipe left or right to change lanes. Swipe up to jump over obstacles and swipe down to slide under them. "
     "Collect coins on the way and spend them in the shop on new costumes and boosts."},
    {"Japanese", "ja",
     "左右にスワイプしてレーンを変えよう。上にスワイプすると障害物を飛び越え、下にスワイプするとその下をくぐり抜けます。"
     "走りながらコインを集めて、ショップで新しいコスチュームやブーストを買おう。"},
    {"ChineseSimplified", "zh-Hans",
     "向左或向右滑动来切换跑道。向上滑动可以跳过障碍物，向下滑动可以从障碍物下面滑过。"
     "沿途收集金币，在商店里购买新服装和加速道具。"},
    {"ChineseTraditional", "zh-Hant",
     "向左或向右滑動來切換跑道。向上滑動可以跳過障礙物，向下滑動可以從障礙物下面滑過。"
     "沿途收集金幣，在商店裡購買新服裝和加速道具。"},
    {"German", "de",
     "Wische nach links oder rechts, um die Spur zu wechseln. Wische nach oben, um über Hindernisse zu springen, "
     "und nach unten, um darunter durchzurutschen. Sammle unterwegs Münzen und kaufe im Shop neue Kostüme und "
     "Verstärkungen."},
    {"Italian", "it",
     "Scorri a sinistra o a destra per cambiare corsia. Scorri verso l'alto per saltare gli ostacoli e verso il "
     "basso per scivolarci sotto. Raccogli le monete lungo la strada e spendile nel negozio per nuovi costumi e "
     "potenziamenti."},
    {"Spanish", "es",
     "Desliza a la izquierda o a la derecha para cambiar de carril. Desliza hacia arriba para saltar los obstáculos "
     "y hacia abajo para deslizarte por debajo. ¡Recoge monedas por el camino y gástalas en la tienda en trajes y "
     "potenciadores nuevos!"},
    {"French", "fr",
     "Glissez vers la gauche ou la droite pour changer de voie. Glissez vers le haut pour sauter par-dessus les "
     "obstacles et vers le bas pour passer dessous. Ramassez des pièces en chemin et dépensez-les à la boutique en "
     "costumes et bonus."},
    {"Indonesian", "id",
     "Geser ke kiri atau ke kanan untuk pindah jalur. Geser ke atas untuk melompati rintangan dan ke bawah untuk "
     "meluncur di bawahnya. Kumpulkan koin di sepanjang jalan dan belanjakan di toko untuk kostum dan penguat baru."},
    {"Portuguese", "pt",
     "Deslize para a esquerda ou para a direita para mudar de pista. Deslize para cima para pular os obstáculos e "
     "para baixo para deslizar por baixo deles. Colete moedas pelo caminho e gaste-as na loja em novas fantasias e "
     "impulsos."},
    {"Vietnamese", "vi",
     "Vuốt sang trái hoặc phải để đổi làn. Vuốt lên để nhảy qua chướng ngại vật và vuốt xuống để trượt bên dưới "
     "chúng. Thu thập xu trên đường chạy và dùng chúng trong cửa hàng để mua trang phục và vật phẩm tăng tốc mới."},
    {"Turkish", "tr",
     "Şerit değiştirmek için sola veya sağa kaydırın. Engellerin üzerinden atlamak için yukarı, altından kaymak için "
     "aşağı kaydırın. Yol boyunca altın toplayın ve mağazada yeni kostümler ve güçlendiriciler için harcayın."},
    {"Thai", "th",
     "ปัดไปทางซ้ายหรือขวาเพื่อเปลี่ยนเลน ปัดขึ้นเพื่อกระโดดข้ามสิ่งกีดขวาง และปัดลงเพื่อสไลด์ลอดใต้สิ่งกีดขวาง "
     "เก็บเหรียญระหว่างทางแล้วนำไปซื้อชุดใหม่และไอเทมเสริมพลังในร้านค้า"},
    {"Russian", "ru",
     "Проведите влево или вправо, чтобы сменить дорожку. Проведите вверх, чтобы перепрыгнуть препятствие, и вниз, "
     "чтобы проскользнуть под ним. Собирайте монеты по пути и тратьте их в магазине на новые костюмы и ускорители."},
    {"Hindi", "hi",
     "लेन बदलने के लिए बाएँ या दाएँ स्वाइप करें। बाधाओं के ऊपर से कूदने के लिए ऊपर और उनके नीचे से फिसलने के लिए "
     "नीचे स्वाइप करें। रास्ते में सिक्के इकट्ठा करें और उन्हें दुकान में नई पोशाकों और बूस्ट पर खर्च करें।"},
};

// Cold and cached runs both take their style from here, so for one paragraph they differ only in
// the state of the cache. Language is the one field that varies between entries.
engine::TextStyle GuideStyle(const Paragraph& p)
{
    engine::TextStyle style;
    style.fontSize = 32.0f;
    // Wrapping against the fixed width below makes line breaking part of the measured work; the
    // "lines" counter shows how many lines came out.
    style.wrap = true;
    style.boxWidth = 600.0f;
    style.alignment = engine::TextAlignment::UpperCenter;
    style.language = p.language;
    return style;
}

// Called once after the timing loop: the line, glyph and missing counts describe the last layout,
// while allocs is the sum over all iterations.
void ReportCounts(benchmark::State& state, const Paragraph& p, const engine::TextLayoutResult& r, uint64_t allocs)
{
    // Encoded bytes, not characters: in UTF-8 a Hangul syllable counts 3, so compare languages by
    // glyphs rather than by this.
    state.counters["bytes"] = static_cast<double>(p.text.size());
    state.counters["lines"] = static_cast<double>(r.lines.size());
    state.counters["glyphs"] = static_cast<double>(r.glyphs.size());
    state.counters["missing"] = static_cast<double>(r.missingGlyphCount);
    // kAvgIterations divides the sum by the iteration count: 500 allocations over 100 iterations
    // show as 5.
    state.counters["allocs_per_layout"] =
        benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
}

// Every run shaped again: the first layout of a text.
void LayoutCold(benchmark::State& state, const Paragraph* p)
{
    engine::TextLayout& layout = engine::TextLayout::Shared();
    const engine::TextStyle style = GuideStyle(*p);
    // Kept across iterations, so only the first layout starts from an empty result.
    engine::TextLayoutResult result;
    uint64_t allocs = 0;
    for (auto _ : state) {
        // Inside the timed loop, so the time includes emptying the cache; it comes before the
        // scope opens, so the allocation count covers the layout alone.
        layout.ClearCache();
        bench::AllocationScope scope;
        layout.Layout(p->text, style, result);
        allocs += scope.Count();
        // Uses a value of the result so that the compiler cannot treat the layout as dead work.
        benchmark::DoNotOptimize(result.width);
    }
    ReportCounts(state, *p, result, allocs);
}

// The same text again into the same result: what a widget pays when its
// rect changes or the screen is shown again.
void LayoutCached(benchmark::State& state, const Paragraph* p)
{
    engine::TextLayout& layout = engine::TextLayout::Shared();
    const engine::TextStyle style = GuideStyle(*p);
    engine::TextLayoutResult result;
    // Fills the cache and the result before timing and counting begin. The layout object is shared
    // and LayoutCold clears its cache, so without this the first iteration would be a cold one.
    layout.Layout(p->text, style, result);
    uint64_t allocs = 0;
    for (auto _ : state) {
        bench::AllocationScope scope;
        layout.Layout(p->text, style, result);
        allocs += scope.Count();
        benchmark::DoNotOptimize(result.width);
    }
    ReportCounts(state, *p, result, allocs);
}

// The HUD's per-frame strings.
void FormatHud(benchmark::State& state)
{
    std::string out;
    // Room for the whole line up front: by .NET-style rules the first one reads "1,234,567 07:59",
    // 15 characters, so growth of the output string does not show up as allocations.
    out.reserve(64);
    uint64_t allocs = 0;
    int64_t score = 1234567;
    for (auto _ : state) {
        bench::AllocationScope scope;
        // Drops the last text but keeps the reserved buffer.
        out.clear();
        // The score rises by one each iteration, 1234567 then 1234568, so the same text is never
        // formatted twice in a row. Building the arguments falls inside the scope and is counted
        // too.
        const engine::FormatArg args[] = {score++, 7, 59};
        engine::FormatArgsTo(out, "{0:N0} {1:00}:{2:00}", args);
        allocs += scope.Count();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["allocs_per_format"] =
        benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
}

// The initializer runs before main, which registers the benchmarks in time for the library's
// runner; the bool exists only to give the lambda a place to run. Each &p points into the static
// array, not at a loop copy, so it is still valid when the benchmark runs later.
const bool kRegistered = [] {
    for (const Paragraph& p : kParagraphs)
        benchmark::RegisterBenchmark((std::string("LayoutCold/") + p.name).c_str(), LayoutCold, &p);
    // A second loop rather than a second call in the first one, so all cold results are registered
    // ahead of all cached ones.
    for (const Paragraph& p : kParagraphs)
        benchmark::RegisterBenchmark((std::string("LayoutCached/") + p.name).c_str(), LayoutCached, &p);
    benchmark::RegisterBenchmark("FormatHud", FormatHud);
    return true;
}();

} // namespace
