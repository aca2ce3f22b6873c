#pragma once

namespace engine {

class RectTransform;

// Lays out one UI tree: widths first (every layout element computes its inputs,
// children before parents, then controllers set rectangles, parents before
// children), then heights the same way, so a wrapped text knows its width
// before it reports its height. Hidden nodes and disabled components take no
// part; a node without a RectTransform ends the walk below it.
class LayoutRebuilder {
public:
    static void Rebuild(RectTransform& root);
};

} // namespace engine
