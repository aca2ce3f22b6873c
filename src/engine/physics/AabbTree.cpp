/*
 * Keeps a tree of bounding boxes over numbered items, as a flat node array plus an array of item
 * numbers. Build splits the items at the median centre until the leaves are small, Refit updates
 * the boxes without changing that shape, and RayEnters tests a ray against one node. In a leaf,
 * count is positive and first is a slot in m_items. In an inner node count is 0 and first is the
 * left child, with the right child next to it.
 */
#include "engine/physics/AabbTree.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// The query stacks hold 96 entries; a median split halves the range at each
// level, so 40 levels reach any item count that fits in memory.
constexpr int kMaxDepth = 40;
} // namespace

void AabbTree::Clear()
{
    m_nodes.clear();
    m_items.clear();
    m_itemCount = 0;
}

void AabbTree::SetBox(Node& node, Vector3 lo, Vector3 hi)
{
    // A little slack so a cast that grazes an item's box is not lost to
    // rounding in the node test; the item's own test decides.
    for (int a = 0; a < 3; ++a) {
        // Float steps grow with the coordinate, so the pad does too: at 1000 it is about 0.00101,
        // at 0 just 0.00001.
        float pad = 1e-5f + 1e-6f * std::max(std::abs(lo[a]), std::abs(hi[a]));
        node.lo[a] = lo[a] - pad;
        node.hi[a] = hi[a] + pad;
    }
}

void AabbTree::Build(std::span<const Bounds> bounds, int maxLeafSize)
{
    Clear();
    m_itemCount = static_cast<int>(bounds.size());
    if (bounds.empty())
        return;
    // With a limit below 1 a single item would be split again, leaving an empty half that
    // BuildNode cannot measure.
    maxLeafSize = std::max(1, maxLeafSize);
    m_items.resize(bounds.size());
    m_centres.resize(bounds.size());
    for (size_t i = 0; i < bounds.size(); ++i) {
        m_items[i] = static_cast<int32_t>(i);
        m_centres[i] = bounds[i].center;
    }
    // This is an estimate, and the array may still grow and move during the recursion. BuildNode
    // therefore reaches nodes by index and holds no reference across a push.
    m_nodes.reserve(4 * bounds.size() / static_cast<size_t>(maxLeafSize) + 4);
    m_nodes.push_back({});
    BuildNode(bounds, 0, 0, m_itemCount, maxLeafSize, 0);
}

// Fills node index from the slots begin up to but not including end, a range that must hold at
// least one item, since the first one seeds the boxes.
void AabbTree::BuildNode(std::span<const Bounds> bounds, int index, int begin, int end, int maxLeafSize, int depth)
{
    auto item = [this](int slot) { return static_cast<size_t>(m_items[static_cast<size_t>(slot)]); };
    Vector3 lo = bounds[item(begin)].min();
    Vector3 hi = bounds[item(begin)].max();
    Vector3 clo = m_centres[item(begin)];
    Vector3 chi = clo;
    for (int i = begin + 1; i < end; ++i) {
        const Bounds& b = bounds[item(i)];
        lo = Vector3::Min(lo, b.min());
        hi = Vector3::Max(hi, b.max());
        clo = Vector3::Min(clo, m_centres[item(i)]);
        chi = Vector3::Max(chi, m_centres[item(i)]);
    }
    SetBox(m_nodes[static_cast<size_t>(index)], lo, hi);
    if (end - begin <= maxLeafSize || depth >= kMaxDepth) {
        m_nodes[static_cast<size_t>(index)].first = begin;
        m_nodes[static_cast<size_t>(index)].count = end - begin;
        return;
    }
    // The axis comes from the spread of the centres, not of the boxes, because the centres are
    // what gets divided. Ties prefer x, then y: (4, 4, 1) splits on x.
    Vector3 spread = chi - clo;
    int axis = spread.x >= spread.y && spread.x >= spread.z ? 0 : (spread.y >= spread.z ? 1 : 2);
    // Five items from slot 0 give mid 2: slots 0 and 1 go left, 2 to 4 go right. A range of two or
    // more leaves neither half empty.
    int mid = begin + (end - begin) / 2;
    const std::vector<Vector3>& centres = m_centres;
    // Ties broken by item number: the same input always builds the same tree.
    std::nth_element(m_items.begin() + begin, m_items.begin() + mid, m_items.begin() + end,
                     [&centres, axis](int32_t a, int32_t b) {
                         float ca = centres[static_cast<size_t>(a)][axis];
                         float cb = centres[static_cast<size_t>(b)][axis];
                         return ca < cb || (ca == cb && a < b);
                     });
    // Both children are added before either recursion, which keeps them adjacent and after their
    // parent. Refit depends on both.
    int left = static_cast<int>(m_nodes.size());
    m_nodes.push_back({});
    m_nodes.push_back({});
    m_nodes[static_cast<size_t>(index)].first = left;
    m_nodes[static_cast<size_t>(index)].count = 0;
    BuildNode(bounds, left, begin, mid, maxLeafSize, depth + 1);
    BuildNode(bounds, left + 1, mid, end, maxLeafSize, depth + 1);
}

// bounds must list the same items in the same order as for Build. Items are not regrouped, so
// boxes can grow looser as items move apart; Cost shows by how much.
void AabbTree::Refit(std::span<const Bounds> bounds)
{
    // Children always come after their parent, so one backward pass sees
    // every child before the node that holds it.
    for (size_t n = m_nodes.size(); n-- > 0;) {
        Node& node = m_nodes[n];
        Vector3 lo, hi;
        if (node.count > 0) {
            const Bounds& b0 = bounds[static_cast<size_t>(m_items[static_cast<size_t>(node.first)])];
            lo = b0.min();
            hi = b0.max();
            for (int32_t i = 1; i < node.count; ++i) {
                const Bounds& b = bounds[static_cast<size_t>(m_items[static_cast<size_t>(node.first + i)])];
                lo = Vector3::Min(lo, b.min());
                hi = Vector3::Max(hi, b.max());
            }
        } else {
            const Node& l = m_nodes[static_cast<size_t>(node.first)];
            const Node& r = m_nodes[static_cast<size_t>(node.first + 1)];
            // The children carry their slack already.
            for (int a = 0; a < 3; ++a) {
                node.lo[a] = std::min(l.lo[a], r.lo[a]);
                node.hi[a] = std::max(l.hi[a], r.hi[a]);
            }
            continue;
        }
        SetBox(node, lo, hi);
    }
}

// Sums half the surface area of each node's box: a 1 by 2 by 3 box adds 2 + 6 + 3 = 11. The figure
// is useful for comparing a refitted tree with its fresh state, and an empty tree gives 0.
float AabbTree::Cost() const
{
    float sum = 0.0f;
    for (const Node& n : m_nodes) {
        float x = n.hi[0] - n.lo[0], y = n.hi[1] - n.lo[1], z = n.hi[2] - n.lo[2];
        sum += x * y + y * z + z * x;
    }
    return sum;
}

// Narrows the stretch 0..limit of the ray to the part inside the box, one axis at a time, and
// misses once nothing is left. inflate widens the box on each side. t is in multiples of dir and
// is written just on a hit; it is 0 when the origin is already inside.
bool AabbTree::RayEnters(const Node& node, Vector3 origin, Vector3 dir, float inflate, float limit, float& t)
{
    float tNear = 0.0f;
    float tFar = limit;
    for (int a = 0; a < 3; ++a) {
        float lo = node.lo[a] - inflate;
        float hi = node.hi[a] + inflate;
        float o = origin[a];
        float d = dir[a];
        // A ray nearly parallel to this pair of faces never crosses them in a useful range, so the
        // origin must already lie between them. This also avoids dividing by zero.
        if (d > -1e-12f && d < 1e-12f) {
            if (o < lo || o > hi)
                return false;
            continue;
        }
        float inv = 1.0f / d;
        float t0 = (lo - o) * inv;
        float t1 = (hi - o) * inv;
        // A negative direction meets the far face first: from 5 with d = -1 and faces at 2 and 4,
        // t0 is 3 and t1 is 1, so they are swapped to enter at 1 and leave at 3.
        if (t0 > t1)
            std::swap(t0, t1);
        tNear = std::max(tNear, t0);
        tFar = std::min(tFar, t1);
        if (tNear > tFar)
            return false;
    }
    t = tNear;
    return true;
}

} // namespace engine
