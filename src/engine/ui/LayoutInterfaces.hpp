#pragma once

#include <cstdint>

namespace engine {

// A component that tells layout groups and size fitters how big its node wants
// to be. The layout pass first asks every element, children before parents,
// to compute its inputs for an axis, then reads the sizes. A value below zero
// means "no opinion" and leaves the choice to other elements on the node.
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float minWidth() const { return -1.0f; }
    virtual float preferredWidth() const { return -1.0f; }
    virtual float flexibleWidth() const { return -1.0f; }
    virtual float minHeight() const { return -1.0f; }
    virtual float preferredHeight() const { return -1.0f; }
    virtual float flexibleHeight() const { return -1.0f; }
    // Among elements on one node, the highest priority with an opinion wins.
    virtual int layoutPriority() const { return 0; }
};

// A component that sets rectangles: layout groups place their children, size
// fitters size their own node. Called parents before children, width first.
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
    // Controllers that size their own node run before the ones that place children.
    virtual bool controlsOwnSize() const { return false; }
    // A hash of everything the controller's result depends on; the layout pass
    // lays out again when it changes.
    virtual uint64_t LayoutSignature() const = 0;
};

// A node whose layout element says so is left out of its parent's layout group.
class ILayoutIgnorer {
public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool ignoreLayout() const = 0;
};

} // namespace engine
