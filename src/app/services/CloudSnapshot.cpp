/*
 * Turns the table of stored values into an encrypted text and back. Encode runs ToJson, then
 * RC4Crypt, and hands the resulting text over as bytes; Decode undoes the steps in reverse order
 * and ends in FromJson. The functions share no state, so the same key must be given to both
 * directions. A failed step on the way back gives no table and puts a short reason in `why`, while
 * a single unusable member only costs that member.
 */
#include "app/services/CloudSnapshot.hpp"

#include <limits>

#include "app/services/RC4Crypt.hpp"
#include "engine/core/Json.hpp"
#include "engine/core/Log.hpp"

namespace zib {

namespace {

using nlohmann::ordered_json;

// A snapshot is flat; the cap only keeps a hostile one from costing memory or stack.
constexpr engine::JsonLimits kSnapshotLimits{.maxBytes = 4u << 20, .maxDepth = 8};

// std::visit picks the overload for the type the entry holds, so a new alternative in
// LocalDataValue needs an overload here, unless it converts to one of these.
ordered_json ToJsonValue(const LocalDataValue& value)
{
    struct Visitor {
        ordered_json operator()(int32_t v) const { return v; }
        ordered_json operator()(int64_t v) const
        {
            // The limit itself still goes out as a number: 9007199254740992 stays a number,
            // 9007199254740993 becomes the text "9007199254740993".
            if (v > CloudSnapshot::kExactDoubleLimit || v < -CloudSnapshot::kExactDoubleLimit)
                return std::to_string(v);
            return v;
        }
        ordered_json operator()(const DateTime& d) const
        {
            return d.Kind() == DateTimeKind::Local ? d.ToUniversalTime().ToIsoString() : d.ToIsoString();
        }
        ordered_json operator()(const std::string& s) const { return s; }
    };
    return std::visit(Visitor{}, value);
}

void Fail(std::string* why, const char* reason)
{
    if (why)
        *why = reason;
}

} // namespace

std::string CloudSnapshot::ToJson(const LocalDatas& table)
{
    ordered_json object = ordered_json::object();
    for (const auto& [key, value] : table)
        object[key] = ToJsonValue(value);
    // A stored text that is not valid UTF-8 (a hand-edited store) must not stop the save.
    return object.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

// The types are not restored: an int32_t saved by ToJson comes back as int64_t, and a date or a
// very large long comes back as text. Whoever takes the table must accept these forms.
std::optional<LocalDatas> CloudSnapshot::FromJson(std::string_view text, std::string* why)
{
    std::string error;
    std::optional<ordered_json> doc = engine::ParseJson<ordered_json>(text, kSnapshotLimits, &error);
    if (!doc) {
        Fail(why, "the snapshot is not JSON");
        return std::nullopt;
    }
    if (!doc->is_object()) {
        Fail(why, "the snapshot is not a JSON object");
        return std::nullopt;
    }
    if (doc->empty()) {
        Fail(why, "the snapshot holds no values");
        return std::nullopt;
    }
    LocalDatas table;
    for (auto it = doc->begin(); it != doc->end(); ++it) {
        const ordered_json& v = it.value();
        // The parser marks numbers without a minus sign as unsigned, and is_number_integer is true
        // for both kinds. So -5 is taken here and 5 in the next branch.
        if (v.is_number_integer() && !v.is_number_unsigned()) {
            table.insert_or_assign(it.key(), v.get<int64_t>());
        } else if (v.is_number_unsigned() &&
                   v.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
            // The cast cannot wrap, because the condition has bounded the value:
            // 9223372036854775807 is kept, while 9223372036854775808 falls through to the warning,
            // as does a fraction such as 1.5.
            table.insert_or_assign(it.key(), static_cast<int64_t>(v.get<uint64_t>()));
        } else if (v.is_string()) {
            table.insert_or_assign(it.key(), v.get<std::string>());
        } else {
            // The key goes into the log as JSON text, so a hostile one cannot forge log lines.
            engine::Log::Warning("cloud snapshot: ", ordered_json(it.key()).dump(-1, ' ', true,
                                 ordered_json::error_handler_t::replace),
                                 " is not an integer or a text; its stored value keeps its default");
        }
    }
    return table;
}

std::vector<uint8_t> CloudSnapshot::Encode(std::string_view key, const LocalDatas& table)
{
    std::string text = RC4Crypt::EncryptRC4(key, ToJson(table));
    return std::vector<uint8_t>(text.begin(), text.end());
}

std::optional<LocalDatas> CloudSnapshot::Decode(std::string_view key, std::span<const uint8_t> bytes,
                                                std::string* why)
{
    // A view of the caller's bytes, not a copy; they need to stay in place only until this call
    // returns.
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    std::optional<std::string> json = RC4Crypt::DecryptRC4(key, text);
    if (!json) {
        Fail(why, "the snapshot is not Base64");
        return std::nullopt;
    }
    return FromJson(*json, why);
}

} // namespace zib
