#pragma once

#include <cstdint>

#include "engine/core/Component.hpp"
#include "engine/math/Vector2.hpp"

namespace engine {

class RectTransform;

// The root of a UI tree drawn over the screen. A canvas with no canvas above it
// (a root canvas) sizes its RectTransform to the screen in UI units, scaled by
// its CanvasScaler, and places it so that world units are screen pixels with
// the origin at the bottom left: put root canvases at the top of the scene or
// under untransformed parents. Canvases draw in ascending sort order (equal
// orders in the order they were first enabled), so the highest order is on top
// for drawing and hit tests. A canvas under another canvas is part of that
// tree and has no order of its own; disabling it hides its subtree.
class Canvas : public Component {
public:
    Canvas() = default;
    // A copy is a new canvas: it takes its place in the order when first enabled.
    Canvas(const Canvas& other) : Component(other), m_sortingOrder(other.m_sortingOrder) {}
    ~Canvas() override = default;

    int sortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order);
    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    RectTransform* rectTransform() const;
    // Screen pixels per UI unit (1 without a scaler).
    float scaleFactor() const { return m_scaleFactor; }
    // The order among canvases of equal sorting order.
    uint64_t enableSerial() const { return m_serial; }

    // Fits a root canvas to the screen now; true when its size or scale changed.
    // The layout pass calls it every frame.
    bool UpdateSize();

    // Runs the layout pass now (normally once a frame), so code can read the
    // rectangles of nodes it has just built.
    static void ForceUpdateCanvases();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int m_sortingOrder = 0;
    uint64_t m_serial = 0;
    float m_scaleFactor = 1.0f;
    int m_screenWidth = 0;
    int m_screenHeight = 0;
};

} // namespace engine
