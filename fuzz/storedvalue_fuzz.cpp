// The text forms of stored values: integers, 64-bit date forms and the
// cloud snapshot's date text. Whatever the store or a snapshot holds, reading
// never crashes and what reads back writes back to the same value.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "data/prefs/PlayerPrefsDateTime.hpp"
#include "data/prefs/PlayerPrefsInteger.hpp"
#include "data/prefs/PlayerPrefsLong.hpp"
#include "data/prefs/PlayerPrefsManager.hpp"
#include "engine/core/Clock.hpp"
#include "engine/core/DateTime.hpp"
#include "engine/core/Log.hpp"
#include "engine/storage/KeyValueStore.hpp"
#include "library/util/NumberText.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    engine::Log::SetEnabled(false);
    static auto clock = [] {
        auto c = std::make_shared<engine::FakeClock>(engine::DateTime(2024, 1, 1).Ticks());
        c->SetOffsetMinutes(9 * 60);
        engine::Clock::Install(c);
        return c;
    }();
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    // Numbers: a value that parses prints back to a text that parses to it.
    if (std::optional<int64_t> v = zib::NumberText::ParseInt64(text))
        if (zib::NumberText::ParseInt64(engine::StrCat(*v)) != v)
            __builtin_trap();

    // The binary date form: decode, encode, decode gives the same date.
    if (std::optional<int64_t> bits = zib::NumberText::ParseInt64(text))
        if (std::optional<engine::DateTime> d = engine::DateTime::FromBinary(*bits)) {
            std::optional<engine::DateTime> again = engine::DateTime::FromBinary(d->ToBinary());
            if (!again || again->Ticks() != d->Ticks() || again->Kind() != d->Kind())
                __builtin_trap();
        }

    // The snapshot's date text: what parses prints back (to the second) and parses again.
    if (std::optional<engine::DateTime> d = engine::DateTime::TryParseIso(text)) {
        std::optional<engine::DateTime> again = engine::DateTime::TryParseIso(d->ToIsoString());
        if (!again || again->Ticks() / engine::Clock::TicksPerSecond != d->Ticks() / engine::Clock::TicksPerSecond)
            __builtin_trap();
    }

    // The real read path over a store holding this text.
    engine::KeyValueStore::ResetMainToMemory();
    zib::PlayerPrefsManager::DestroyInstance();
    engine::KeyValueStore::Main().SetString("I", text);
    engine::KeyValueStore::Main().SetString("L", text);
    engine::KeyValueStore::Main().SetString("D", text);
    auto i = zib::PlayerPrefsInteger::Create("I", 7);
    auto l = zib::PlayerPrefsLong::Create("L", 7);
    auto d = zib::PlayerPrefsDateTime::Create("D", engine::DateTime());
    if (engine::KeyValueStore::Main().GetString("I") != i->ToStoreText() ||
        engine::KeyValueStore::Main().GetString("D") != d->ToStoreText())
        __builtin_trap();
    if (engine::KeyValueStore::Main().GetString("L") != l->ToStoreText())
        __builtin_trap();
    zib::PlayerPrefsManager::DestroyInstance();
    return 0;
}
