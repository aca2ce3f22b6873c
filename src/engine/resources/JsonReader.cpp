/*
 * Turns text into a parsed document and then reads single values out of it with the type, length
 * and range checked first. The typed reads share one shape: look the key up, treat a missing one
 * as success unless it is required, test the type, and write the caller's variable only once the
 * value has passed. Failures go through one function that fills a shared error string, so state
 * carries over from read to read and a caller can run many of them before looking at the result.
 * The array lookup hands back a pointer into the document rather than a copy.
 */
#include "engine/resources/JsonReader.hpp"

#include <cmath>

#include "engine/core/Json.hpp"
#include "engine/core/StrCat.hpp"

namespace engine {

namespace {

const char* TypeName(const nlohmann::json& v)
{
    return v.type_name();
}

} // namespace

std::optional<JsonReader::Json> JsonReader::Parse(std::string_view text, size_t maxBytes, int maxDepth)
{
    std::string why;
    std::optional<Json> doc = ParseJson<Json>(text, {maxBytes, maxDepth}, &why);
    if (!doc)
        Fail("file", why);
    return doc;
}

bool JsonReader::Fail(std::string_view where, std::string_view what)
{
    // Later failures are often consequences of the first, so they don't overwrite it. The stored
    // text holds at least the separators, so it can't be empty after a failure, which is what ok()
    // relies on.
    if (m_error.empty())
        m_error = StrCat(m_source, ": ", where, ": ", what);
    return false;
}

bool JsonReader::IsObject(const Json& value, std::string_view where)
{
    if (!value.is_object())
        return Fail(where, StrCat("must be an object, not ", TypeName(value)));
    return true;
}

bool JsonReader::OnlyKeys(const Json& object, std::initializer_list<std::string_view> allowed, std::string_view where)
{
    // An object without keys passes, and a value that isn't an object fails here, so callers can
    // use this as their only type check before reading members.
    if (!IsObject(object, where))
        return false;
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool known = false;
        for (std::string_view a : allowed)
            if (it.key() == a)
                known = true;
        if (!known)
            return Fail(where, StrCat("unknown key \"", it.key(), "\""));
    }
    return true;
}

bool JsonReader::String(const Json& object, const char* key, std::string& out, std::string_view where, bool required,
                        size_t maxLength)
{
    // On a value that isn't an object, find() returns end(), which looks like an absent key. Check
    // the value with IsObject or OnlyKeys first, or an optional read will quietly succeed.
    auto it = object.find(key);
    if (it == object.end())
        return required ? Fail(where, StrCat("\"", key, "\" is missing")) : true;
    if (!it->is_string())
        return Fail(where, StrCat("\"", key, "\" must be a string, not ", TypeName(*it)));
    // get_ref throws on a type mismatch, so it has to stay below the is_string test. The length
    // limit counts UTF-8 bytes.
    const std::string& s = it->get_ref<const std::string&>();
    if (s.size() > maxLength)
        return Fail(where, StrCat("\"", key, "\" is longer than ", maxLength, " characters"));
    out = s;
    return true;
}

bool JsonReader::Bool(const Json& object, const char* key, bool& out, std::string_view where, bool required)
{
    auto it = object.find(key);
    if (it == object.end())
        return required ? Fail(where, StrCat("\"", key, "\" is missing")) : true;
    if (!it->is_boolean())
        return Fail(where, StrCat("\"", key, "\" must be true or false, not ", TypeName(*it)));
    out = it->get_ref<const bool&>();
    return true;
}

bool JsonReader::Int(const Json& object, const char* key, int& out, std::string_view where, bool required, int min,
                     int max)
{
    auto it = object.find(key);
    if (it == object.end())
        return required ? Fail(where, StrCat("\"", key, "\" is missing")) : true;
    int64_t v = 0;
    if (it->is_number_integer()) {
        // The library stores non-negative literals as unsigned and negative ones as signed, and
        // is_number_integer is true for both. Values above INT64_MAX, such as 9223372036854775808,
        // are refused before the cast because they would turn negative.
        if (it->is_number_unsigned()) {
            uint64_t u = it->get_ref<const uint64_t&>();
            if (u > static_cast<uint64_t>(INT64_MAX))
                return Fail(where, StrCat("\"", key, "\" must lie in ", min, "..", max));
            v = static_cast<int64_t>(u);
        } else {
            v = it->get_ref<const int64_t&>();
        }
    } else {
        return Fail(where, StrCat("\"", key, "\" must be a whole number, not ", TypeName(*it)));
    }
    // The comparison is done in 64 bits, so 4294967297 is refused rather than narrowed to 1. A
    // literal such as 2.0 never gets here, since it parses as a float.
    if (v < min || v > max)
        return Fail(where, StrCat("\"", key, "\" must lie in ", min, "..", max));
    out = static_cast<int>(v);
    return true;
}

bool JsonReader::Number(const Json& value, float& out, std::string_view where)
{
    double d = 0.0;
    // Unsigned is tested before integer because is_number_integer also accepts unsigned values,
    // and reading one of those as int64_t would throw.
    if (value.is_number_float())
        d = value.get_ref<const double&>();
    else if (value.is_number_unsigned())
        d = static_cast<double>(value.get_ref<const uint64_t&>());
    else if (value.is_number_integer())
        d = static_cast<double>(value.get_ref<const int64_t&>());
    else
        return Fail(where, StrCat("must be a number, not ", TypeName(value)));
    // 3.0e38 lies just below the largest float, so the cast below can't overflow: 1e39 is finite
    // as a double but is refused here.
    if (!std::isfinite(d) || std::fabs(d) > 3.0e38)
        return Fail(where, "must be a finite single-precision number");
    out = static_cast<float>(d);
    return true;
}

bool JsonReader::Float(const Json& object, const char* key, float& out, std::string_view where, bool required,
                       float min, float max)
{
    auto it = object.find(key);
    if (it == object.end())
        return required ? Fail(where, StrCat("\"", key, "\" is missing")) : true;
    float v = 0.0f;
    if (!Number(*it, v, StrCat(where, ": \"", key, "\"")))
        return false;
    // The range is tested on the value already rounded to float, the same precision as the bounds.
    if (v < min || v > max)
        return Fail(where, StrCat("\"", key, "\" must lie in ", min, "..", max));
    out = v;
    return true;
}

bool JsonReader::Vector(const Json& object, const char* key, Vector3& out, std::string_view where, bool required)
{
    auto it = object.find(key);
    if (it == object.end())
        return required ? Fail(where, StrCat("\"", key, "\" is missing")) : true;
    if (!it->is_array() || it->size() != 3)
        return Fail(where, StrCat("\"", key, "\" must be an array of 3 numbers"));
    // Components are collected in a local, so [1, 2, "x"] fails without leaving a half-written
    // vector in the caller's variable.
    Vector3 v;
    for (int i = 0; i < 3; ++i)
        if (!Number((*it)[static_cast<size_t>(i)], v[i], StrCat(where, ": \"", key, "\"")))
            return false;
    out = v;
    return true;
}

bool JsonReader::Rotation(const Json& object, const char* key, Quaternion& out, std::string_view where)
{
    Vector3 euler;
    // Vector also returns true for an absent key, so presence is noted separately. Without it, a
    // missing rotation would replace the caller's value with one built from the unread angles.
    bool present = object.contains(key);
    if (!Vector(object, key, euler, where))
        return false;
    if (present)
        out = Quaternion::Euler(euler);
    return true;
}

const JsonReader::Json* JsonReader::Array(const Json& object, const char* key, std::string_view where,
                                          size_t maxCount, bool required)
{
    auto it = object.find(key);
    if (it == object.end()) {
        if (required)
            Fail(where, StrCat("\"", key, "\" is missing"));
        // nullptr stands for both an absent optional array and a failure. Callers tell them apart
        // with ok().
        return nullptr;
    }
    if (!it->is_array()) {
        Fail(where, StrCat("\"", key, "\" must be an array, not ", TypeName(*it)));
        return nullptr;
    }
    if (it->size() > maxCount) {
        Fail(where, StrCat("\"", key, "\" has ", it->size(), " entries, more than the limit of ", maxCount));
        return nullptr;
    }
    // Points into the caller's document, so it is valid only while that document lives and isn't
    // modified.
    return &*it;
}

} // namespace engine
