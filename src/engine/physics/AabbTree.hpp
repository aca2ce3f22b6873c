#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Bounds.hpp"

namespace engine {

// A bounding-volume tree over numbered items (colliders of a world, triangles
// of a mesh). Built top down by median splits, so its depth stays near
// log2(items) and a query needs no heap. Queries hand each candidate item to a
// visitor; the tree itself knows nothing of what the items are.
class AabbTree {
public:
    // Replaces the tree. Items are 0..bounds.size()-1.
    void Build(std::span<const Bounds> bounds, int maxLeafSize);
    // Same items, new boxes: keeps the structure and regrows the nodes.
    void Refit(std::span<const Bounds> bounds);
    void Clear();

    bool empty() const { return m_nodes.empty(); }
    int itemCount() const { return m_itemCount; }
    // Sum of the node surface areas: how loose the tree has become after refits.
    float Cost() const;

    // Visits items whose box the ray (grown by `inflate` on every side) meets
    // within `limit`; nearer subtrees first. The visitor is called as
    // visit(item, limit) and may shrink `limit` to prune the rest.
    template <class Visit>
    void Raycast(Vector3 origin, Vector3 dir, float& limit, float inflate, Visit&& visit) const;
    // Visits items whose box overlaps `box`.
    template <class Visit>
    void Query(const Bounds& box, Visit&& visit) const;

private:
    struct Node {
        float lo[3];
        float hi[3];
        int32_t first; // leaf: first slot in m_items; inner: index of the left child (right = first + 1)
        int32_t count; // items in a leaf; 0 for an inner node
    };

    void BuildNode(std::span<const Bounds> bounds, int index, int begin, int end, int maxLeafSize, int depth);
    static void SetBox(Node& node, Vector3 lo, Vector3 hi);
    static bool RayEnters(const Node& node, Vector3 origin, Vector3 dir, float inflate, float limit, float& t);

    std::vector<Node> m_nodes;
    std::vector<int32_t> m_items;
    std::vector<Vector3> m_centres; // build scratch, kept for its capacity
    int m_itemCount = 0;
};

template <class Visit>
void AabbTree::Raycast(Vector3 origin, Vector3 dir, float& limit, float inflate, Visit&& visit) const
{
    if (m_nodes.empty())
        return;
    struct Entry {
        int32_t node;
        float t;
    };
    Entry stack[96];
    int top = 0;
    float t0;
    if (!RayEnters(m_nodes[0], origin, dir, inflate, limit, t0))
        return;
    stack[top++] = {0, t0};
    while (top > 0) {
        Entry e = stack[--top];
        if (e.t > limit)
            continue;
        const Node& node = m_nodes[static_cast<size_t>(e.node)];
        if (node.count > 0) {
            for (int32_t i = 0; i < node.count; ++i)
                visit(static_cast<int>(m_items[static_cast<size_t>(node.first + i)]), limit);
            continue;
        }
        float tl, tr;
        bool hl = RayEnters(m_nodes[static_cast<size_t>(node.first)], origin, dir, inflate, limit, tl);
        bool hr = RayEnters(m_nodes[static_cast<size_t>(node.first + 1)], origin, dir, inflate, limit, tr);
        // Push the farther child first so the nearer one is searched first.
        if (hl && hr) {
            if (tl <= tr) {
                stack[top++] = {node.first + 1, tr};
                stack[top++] = {node.first, tl};
            } else {
                stack[top++] = {node.first, tl};
                stack[top++] = {node.first + 1, tr};
            }
        } else if (hl) {
            stack[top++] = {node.first, tl};
        } else if (hr) {
            stack[top++] = {node.first + 1, tr};
        }
    }
}

template <class Visit>
void AabbTree::Query(const Bounds& box, Visit&& visit) const
{
    if (m_nodes.empty())
        return;
    Vector3 lo = box.min(), hi = box.max();
    int32_t stack[96];
    int top = 0;
    stack[top++] = 0;
    while (top > 0) {
        const Node& node = m_nodes[static_cast<size_t>(stack[--top])];
        if (node.lo[0] > hi.x || node.hi[0] < lo.x || node.lo[1] > hi.y || node.hi[1] < lo.y || node.lo[2] > hi.z ||
            node.hi[2] < lo.z)
            continue;
        if (node.count > 0) {
            for (int32_t i = 0; i < node.count; ++i)
                visit(static_cast<int>(m_items[static_cast<size_t>(node.first + i)]));
            continue;
        }
        stack[top++] = node.first + 1;
        stack[top++] = node.first;
    }
}

} // namespace engine
