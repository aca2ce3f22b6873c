#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/Quaternion.hpp"
#include "engine/math/Vector3.hpp"

namespace engine {

// Typed, non-throwing reads of an authored JSON asset (models, animator
// controllers). The first problem is kept as "<source>: <where>: <what>", so a
// failed load names the file and the node or state at fault. Every read checks
// the type before touching the value; nothing here throws.
class JsonReader {
public:
    using Json = nlohmann::json;

    explicit JsonReader(std::string_view source) : m_source(source) {}

    // Parses with limits on size and nesting (ParseJson), so a hostile file
    // can exhaust neither the stack nor the memory.
    std::optional<Json> Parse(std::string_view text, size_t maxBytes, int maxDepth);

    // Records the first failure and returns false, so reads chain with &&.
    bool Fail(std::string_view where, std::string_view what);
    bool ok() const { return m_error.empty(); }
    const std::string& error() const { return m_error; }
    const std::string& source() const { return m_source; }

    // Every key of an object must be one of `allowed`: a typo in content is
    // an error, not a silently ignored field.
    bool OnlyKeys(const Json& object, std::initializer_list<std::string_view> allowed, std::string_view where);
    bool IsObject(const Json& value, std::string_view where);

    // Reads of optional members leave `out` untouched when the key is absent.
    // `required` makes an absent key an error.
    bool String(const Json& object, const char* key, std::string& out, std::string_view where, bool required = false,
                size_t maxLength = 256);
    bool Bool(const Json& object, const char* key, bool& out, std::string_view where, bool required = false);
    bool Int(const Json& object, const char* key, int& out, std::string_view where, bool required = false,
             int min = INT32_MIN, int max = INT32_MAX);
    // Finite numbers only; the range is inclusive.
    bool Float(const Json& object, const char* key, float& out, std::string_view where, bool required = false,
               float min = -3.0e38f, float max = 3.0e38f);
    bool Vector(const Json& object, const char* key, Vector3& out, std::string_view where, bool required = false);
    // Euler angles in degrees.
    bool Rotation(const Json& object, const char* key, Quaternion& out, std::string_view where);
    // An array member with at most maxCount entries; none (nullptr) when absent.
    const Json* Array(const Json& object, const char* key, std::string_view where, size_t maxCount,
                      bool required = false);

    // A finite float from any JSON value (array elements).
    bool Number(const Json& value, float& out, std::string_view where);

private:
    std::string m_source;
    std::string m_error;
};

} // namespace engine
