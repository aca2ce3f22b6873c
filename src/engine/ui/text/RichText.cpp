/*
 * Turns marked-up source text into plain bytes plus a list of coloured spans. Parse jumps from '<'
 * to '<' and lets ReadTag judge each one; an accepted tag flushes the text before it through
 * AddPlain, while a rejected '<' stays in the pending stretch and comes out as text. Each span
 * records where it starts in both texts, which is what SourceOffset uses to map back.
 */
#include "engine/ui/text/RichText.hpp"

#include <algorithm>
#include <array>
#include <optional>

namespace engine {

namespace {

enum class TagKind { None, Open, Close };

// Folds only ASCII capitals of text; lowerPrefix must already be lower case.
bool StartsWithIgnoreCase(std::string_view text, std::string_view lowerPrefix)
{
    if (text.size() < lowerPrefix.size())
        return false;
    for (std::size_t i = 0; i < lowerPrefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != lowerPrefix[i])
            return false;
    }
    return true;
}

// The tag starting at the '<' at `open`, if it is one of ours. For an opening
// tag, `color` is its colour or none for a value that names no colour.
TagKind ReadTag(std::string_view source, std::size_t open, std::size_t& end, std::optional<Color>& color)
{
    // The limit counts both brackets, so a tag of exactly kMaxTagBytes still passes.
    const std::size_t limit = std::min(source.size(), open + RichText::kMaxTagBytes);
    std::size_t close = open + 1;
    // Stopping at a second '<' gives that one its own try: in "<b <color=red>" the first is text,
    // the second a tag.
    while (close < limit && source[close] != '>' && source[close] != '<')
        ++close;
    if (close >= limit || source[close] != '>')
        return TagKind::None;
    const std::string_view body = source.substr(open + 1, close - open - 1);
    end = close + 1;
    if (body.size() == 6 && StartsWithIgnoreCase(body, "/color"))
        return TagKind::Close;
    if (!StartsWithIgnoreCase(body, "color="))
        return TagKind::None;
    const std::string_view value = body.substr(6);
    if (value.empty())
        return TagKind::None;
    for (char c : value) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r')
            return TagKind::None;
    }
    // A value that does not parse still counts as Open, so its closing tag has something to pair
    // with.
    color = Color::Parse(value);
    return TagKind::Open;
}

} // namespace

void RichText::Parse(std::string_view source, Color baseColor, bool richText)
{
    m_plain.clear();
    m_spans.clear();
    m_sourceSize = static_cast<uint32_t>(source.size());
    if (!richText) {
        AddPlain(source, 0, source.size(), baseColor);
        return;
    }
    // Colours to go back to, innermost last. Tags deeper than the stack are
    // counted so that their closing tags do not close an outer colour.
    std::array<Color, kMaxDepth> stack;
    int depth = 0;
    int overflow = 0;
    Color current = baseColor;
    std::size_t plainStart = 0;
    std::size_t i = source.find('<');
    while (i != std::string_view::npos) {
        std::size_t end = 0;
        std::optional<Color> color;
        const TagKind kind = ReadTag(source, i, end, color);
        if (kind == TagKind::None) {
            // plainStart stays put, so this '<' is written out with the text around it.
            i = source.find('<', i + 1);
            continue;
        }
        AddPlain(source, plainStart, i, current);
        if (kind == TagKind::Open) {
            if (depth < kMaxDepth) {
                // Pushed even when the tag names no colour; otherwise its </color> would pop an
                // outer one.
                stack[static_cast<std::size_t>(depth++)] = current;
                if (color)
                    current = *color;
            } else {
                ++overflow;
            }
        } else if (overflow > 0) {
            --overflow;
        } else if (depth > 0) {
            current = stack[static_cast<std::size_t>(--depth)];
        }
        plainStart = end;
        i = source.find('<', end);
    }
    AddPlain(source, plainStart, source.size(), current);
}

void RichText::AddPlain(std::string_view source, std::size_t begin, std::size_t end, Color color)
{
    // Skipping empty stretches keeps plainBegin strictly ascending, as the search in SourceOffset
    // needs.
    if (end <= begin)
        return;
    const auto sourceBegin = static_cast<uint32_t>(begin);
    const auto length = static_cast<uint32_t>(end - begin);
    const auto plainBegin = static_cast<uint32_t>(m_plain.size());
    m_plain.append(source.substr(begin, end - begin));
    m_spans.push_back({sourceBegin, plainBegin, length, color});
}

uint32_t RichText::SourceOffset(uint32_t plainOffset) const
{
    // Past this check there is a span, and the first starts at 0, so `it - 1` is valid. For
    // "a<color=red>b</color>", offset 1 gives 12 and offset 2 gives 21, the source size.
    if (plainOffset >= m_plain.size())
        return m_sourceSize;
    // The last span starting at or before the offset holds it.
    auto it = std::upper_bound(m_spans.begin(), m_spans.end(), plainOffset,
                               [](uint32_t offset, const Span& span) { return offset < span.plainBegin; });
    const Span& span = *(it - 1);
    return span.sourceBegin + (plainOffset - span.plainBegin);
}

std::string RichText::PlainText(std::string_view source)
{
    RichText rich;
    rich.Parse(source, Color::white());
    // A member is not moved implicitly on return, hence the explicit move.
    return std::move(rich.m_plain);
}

} // namespace engine
