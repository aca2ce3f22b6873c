/*
 * Parses JSON text under a size and a depth limit. ParseJson checks the size, then lets the
 * library's SAX parser drive a BoundedBuilder, which counts nesting and passes events on to the
 * library's own tree builder. A callback that returns false stops the parse, and ParseJson then
 * turns the builder's state into a reason.
 */
#include "engine/core/Json.hpp"

#include "engine/core/StrCat.hpp"

namespace engine {

namespace {

// Builds the tree like the library's own parser and counts the nesting on the
// way: opening a level past the limit ends the parse at once.
template <class J>
class BoundedBuilder {
public:
    using Number = typename J::number_integer_t;
    using Unsigned = typename J::number_unsigned_t;
    using Float = typename J::number_float_t;
    using String = typename J::string_t;
    using Binary = typename J::binary_t;

    // The `false` turns off exceptions in the library's builder, so failures come back as return
    // values.
    BoundedBuilder(J& root, int maxDepth) : m_dom(root, false), m_maxDepth(maxDepth) {}

    bool null() { return m_dom.null(); }
    bool boolean(bool v) { return m_dom.boolean(v); }
    bool number_integer(Number v) { return m_dom.number_integer(v); }
    bool number_unsigned(Unsigned v) { return m_dom.number_unsigned(v); }
    bool number_float(Float v, const String& s) { return m_dom.number_float(v, s); }
    bool string(String& v) { return m_dom.string(v); }
    bool binary(Binary& v) { return m_dom.binary(v); }
    // Enter has to come first: when it refuses, the && keeps the level from being built.
    bool start_object(std::size_t n) { return Enter() && m_dom.start_object(n); }
    bool key(String& v) { return m_dom.key(v); }
    bool end_object() { return Leave() && m_dom.end_object(); }
    bool start_array(std::size_t n) { return Enter() && m_dom.start_array(n); }
    bool end_array() { return Leave() && m_dom.end_array(); }
    template <class Exception>
    bool parse_error(std::size_t, const std::string&, const Exception&)
    {
        m_invalid = true;
        return false;
    }

    bool tooDeep() const { return m_tooDeep; }

private:
    // The root array or object is level 1 and a bare scalar stays at 0. With a limit of 2, [[1]]
    // passes and [[[1]]] stops at its third bracket.
    bool Enter()
    {
        if (++m_depth > m_maxDepth) {
            m_tooDeep = true;
            return false;
        }
        return true;
    }
    bool Leave()
    {
        --m_depth;
        return true;
    }

    nlohmann::detail::json_sax_dom_parser<J> m_dom;
    int m_maxDepth;
    int m_depth = 0;
    bool m_tooDeep = false;
    bool m_invalid = false;
};

} // namespace

template <class J>
std::optional<J> ParseJson(std::string_view text, const JsonLimits& limits, std::string* error)
{
    auto fail = [error](std::string why) {
        if (error)
            *error = std::move(why);
        return std::nullopt;
    };
    // Checked before parsing, so an oversized text costs no tree. Exactly maxBytes still passes.
    if (text.size() > limits.maxBytes)
        return fail(StrCat("is ", text.size(), " bytes, more than the limit of ", limits.maxBytes));
    J doc;
    BoundedBuilder<J> builder(doc, limits.maxDepth);
    // The last argument makes the parse strict: anything but whitespace after the document is an
    // error.
    const bool ok = J::sax_parse(text.begin(), text.end(), &builder, nlohmann::detail::input_format_t::json, true);
    // Must be tested before `ok`, which is false here too and would give the wrong reason.
    if (builder.tooDeep())
        return fail(StrCat("nests deeper than ", limits.maxDepth, " levels"));
    if (!ok || doc.is_discarded())
        return fail("is not valid JSON");
    return doc;
}

// The template body is visible only in this file, so any further JSON type needs its own
// instantiation here or its callers will not link.
template std::optional<nlohmann::json> ParseJson<nlohmann::json>(std::string_view, const JsonLimits&, std::string*);
template std::optional<nlohmann::ordered_json> ParseJson<nlohmann::ordered_json>(std::string_view, const JsonLimits&,
                                                                                 std::string*);

} // namespace engine
