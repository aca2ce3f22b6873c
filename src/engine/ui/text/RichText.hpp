#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Color.hpp"

namespace engine {

// The markup texts may carry: <color=VALUE>...</color>, VALUE being a name
// Color::Parse knows or #RRGGBB / #RRGGBBAA. Phrase texts are downloaded, so
// every input is read without failing:
// - a well-formed tag with a value that is no colour is dropped and keeps the
//   colour around it (its </color> still closes it);
// - a </color> with nothing open is dropped;
// - a tag still open at the end colours the text to the end;
// - anything else starting with '<' (no '>', another tag name, a space in
//   the value, a tag longer than kMaxTagBytes) is plain text, shown as written;
// - tags nested deeper than kMaxDepth are dropped, their colour ignored.
class RichText {
public:
    static constexpr int kMaxDepth = 16;
    static constexpr std::size_t kMaxTagBytes = 32;

    // A stretch of plain text in one colour that comes from one stretch of the
    // source, so a plain offset maps back to a source offset.
    struct Span {
        uint32_t sourceBegin = 0;
        uint32_t plainBegin = 0;
        uint32_t length = 0;
        Color color;
    };

    // Reads source (tags when richText, else all plain); the result stays in
    // this object and its buffers are reused by the next call.
    void Parse(std::string_view source, Color baseColor, bool richText = true);

    const std::string& Plain() const { return m_plain; }
    const std::vector<Span>& Spans() const { return m_spans; }
    // Source offset of a plain offset; the end of the plain text maps to the end of the source.
    uint32_t SourceOffset(uint32_t plainOffset) const;

    // The text a player reads: tags removed by the rules above.
    static std::string PlainText(std::string_view source);

private:
    void AddPlain(std::string_view source, std::size_t begin, std::size_t end, Color color);

    std::string m_plain;
    std::vector<Span> m_spans;
    uint32_t m_sourceSize = 0;
};

} // namespace engine
