/*
 * Runs valid, malformed, oversized and too deeply nested text through ParseJson, with both the
 * plain and the ordered nlohmann type, and checks the outcome and the reason given for a refusal.
 * A final check confirms that the ordered type keeps keys as written.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Json.hpp"

using namespace engine;

namespace {

// Nested(2) gives [[1]]. An object level needs a key, so each opening brace brings a "k" with it,
// while the closing side is just a run of braces.
std::string Nested(int depth, char open = '[', char close = ']')
{
    std::string s;
    for (int i = 0; i < depth; ++i)
        s += open == '{' ? std::string("{\"k\":") : std::string(1, open);
    s += "1";
    s.append(static_cast<size_t>(depth), close);
    return s;
}

} // namespace

TEST(Json, SizeAndDepthLimits)
{
    struct Case {
        const char* what;
        std::string text;
        // The byte limit comes first, then the depth; with empty braces the default depth is 32.
        JsonLimits limits;
        bool parses;
        // Compared as a whole string, so rewording a message breaks its case. It stays empty when
        // the text parses.
        const char* why;
    };
    const Case cases[] = {
        {"flat object", R"({"a":1,"b":[1,2]})", {}, true, ""},
        {"arrays at the limit", Nested(32), {}, true, ""},
        {"arrays one past", Nested(33), {}, false, "nests deeper than 32 levels"},
        {"objects one past", Nested(9, '{', '}'), {1 << 20, 8}, false, "nests deeper than 8 levels"},
        {"brackets inside strings do not count", R"({"a":"[[[[[[[[[[[[\"{{{{{{"})", {1 << 20, 2}, true, ""},
        {"too large", std::string(2000, ' ') + "1", {1000, 32}, false, "is 2001 bytes, more than the limit of 1000"},
        {"not JSON", "{\"a\":", {}, false, "is not valid JSON"},
        {"trailing rubbish", "[1] x", {}, false, "is not valid JSON"},
        // 100,000 levels in 200 KB: refused at level 33 without walking it.
        {"a hostile nest", Nested(100000), {1 << 20, 32}, false, "nests deeper than 32 levels"},
        {"a hostile nest of objects", Nested(100000, '{', '}'), {1 << 21, 32}, false, "nests deeper than 32 levels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string why;
        auto plain = ParseJson<nlohmann::json>(c.text, c.limits, &why);
        EXPECT_EQ(plain.has_value(), c.parses);
        EXPECT_EQ(why, c.why);
        auto ordered = ParseJson<nlohmann::ordered_json>(c.text, c.limits);
        EXPECT_EQ(ordered.has_value(), c.parses);
    }
    auto doc = ParseJson<nlohmann::ordered_json>(R"({"z":1,"a":[true,null,"x"]})", {});
    // Stops the test here on failure, since the lines below dereference doc.
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->begin().key(), "z"); // order kept
    EXPECT_EQ((*doc)["a"][2], "x");
}
