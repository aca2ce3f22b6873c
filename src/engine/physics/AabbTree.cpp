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
    m_itemBoxes.clear();
    m_parent.clear();
    m_slotOfItem.clear();
    m_leafOfSlot.clear();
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

namespace {
// A run's track keeps a few hundred colliders in the world at once.
constexpr size_t kRoomItems = 1024;
} // namespace

void AabbTree::Build(std::span<const Bounds> bounds, int maxLeafSize)
{
    Clear();
    m_itemCount = static_cast<int>(bounds.size());
    if (bounds.empty())
        return;
    maxLeafSize = std::max(1, maxLeafSize);
    // Every list is sized by the item count: grown together with room to spare, so rebuilds that meet a few
    // more colliders than before (a busy stretch of track) reuse the storage instead of making it anew.
    const size_t items = bounds.size();
    const size_t nodes = 4 * items / static_cast<size_t>(maxLeafSize) + 4;
    if (m_items.capacity() < items || m_nodes.capacity() < nodes) {
        const size_t roomItems = std::max({items, 2 * m_items.capacity(), kRoomItems});
        const size_t roomNodes = 4 * roomItems / static_cast<size_t>(maxLeafSize) + 4;
        for (auto* list : {&m_items, &m_slotOfItem, &m_leafOfSlot})
            list->reserve(roomItems);
        m_centres.reserve(roomItems);
        m_itemBoxes.reserve(roomItems);
        m_nodes.reserve(roomNodes);
        m_parent.reserve(roomNodes);
    }
    m_items.resize(bounds.size());
    m_centres.resize(bounds.size());
    for (size_t i = 0; i < bounds.size(); ++i) {
        m_items[i] = static_cast<int32_t>(i);
        m_centres[i] = bounds[i].center;
    }
    m_nodes.push_back({});
    m_parent.assign(1, -1);
    m_leafOfSlot.resize(bounds.size());
    BuildNode(bounds, 0, 0, m_itemCount, maxLeafSize, 0);
    m_slotOfItem.resize(bounds.size());
    for (size_t slot = 0; slot < m_items.size(); ++slot)
        m_slotOfItem[static_cast<size_t>(m_items[slot])] = static_cast<int32_t>(slot);
    StoreItemBoxes(bounds);
}

void AabbTree::StoreItemBoxes(std::span<const Bounds> bounds)
{
    m_itemBoxes.resize(m_items.size());
    for (size_t slot = 0; slot < m_items.size(); ++slot) {
        const Bounds& b = bounds[static_cast<size_t>(m_items[slot])];
        SetBox(m_itemBoxes[slot], b.min(), b.max());
    }
}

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
        for (int slot = begin; slot < end; ++slot)
            m_leafOfSlot[static_cast<size_t>(slot)] = index;
        return;
    }
    Vector3 spread = chi - clo;
    int axis = spread.x >= spread.y && spread.x >= spread.z ? 0 : (spread.y >= spread.z ? 1 : 2);
    int mid = begin + (end - begin) / 2;
    const std::vector<Vector3>& centres = m_centres;
    // Ties broken by item number: the same input always builds the same tree.
    std::nth_element(m_items.begin() + begin, m_items.begin() + mid, m_items.begin() + end,
                     [&centres, axis](int32_t a, int32_t b) {
                         float ca = centres[static_cast<size_t>(a)][axis];
                         float cb = centres[static_cast<size_t>(b)][axis];
                         return ca < cb || (ca == cb && a < b);
                     });
    int left = static_cast<int>(m_nodes.size());
    m_nodes.push_back({});
    m_nodes.push_back({});
    m_parent.push_back(index);
    m_parent.push_back(index);
    m_nodes[static_cast<size_t>(index)].first = left;
    m_nodes[static_cast<size_t>(index)].count = 0;
    BuildNode(bounds, left, begin, mid, maxLeafSize, depth + 1);
    BuildNode(bounds, left + 1, mid, end, maxLeafSize, depth + 1);
}

void AabbTree::Update(int item, const Bounds& bounds)
{
    if (item < 0 || static_cast<size_t>(item) >= m_slotOfItem.size())
        return;
    size_t slot = static_cast<size_t>(m_slotOfItem[static_cast<size_t>(item)]);
    SetBox(m_itemBoxes[slot], bounds.min(), bounds.max());
    for (int32_t node = m_leafOfSlot[slot]; node >= 0; node = m_parent[static_cast<size_t>(node)])
        Regrow(node);
}

void AabbTree::Regrow(int32_t index)
{
    Node& node = m_nodes[static_cast<size_t>(index)];
    const Node* a;
    int32_t n;
    if (node.count > 0) {
        a = &m_itemBoxes[static_cast<size_t>(node.first)];
        n = node.count;
    } else {
        a = &m_nodes[static_cast<size_t>(node.first)];
        n = 2;
    }
    for (int k = 0; k < 3; ++k) {
        node.lo[k] = a[0].lo[k];
        node.hi[k] = a[0].hi[k];
    }
    for (int32_t i = 1; i < n; ++i)
        for (int k = 0; k < 3; ++k) {
            node.lo[k] = std::min(node.lo[k], a[i].lo[k]);
            node.hi[k] = std::max(node.hi[k], a[i].hi[k]);
        }
}

void AabbTree::Prepare(Vector3 origin, Vector3 dir, float o[3], float inv[3])
{
    for (int a = 0; a < 3; ++a) {
        o[a] = origin[a];
        float d = dir[a];
        inv[a] = std::abs(d) > 1e-30f ? 1.0f / d : std::copysign(1e30f, d);
    }
}

} // namespace engine
