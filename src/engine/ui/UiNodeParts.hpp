#pragma once

#include <cstdint>

namespace engine {

class Canvas;
class Component;
class Graphic;
class ILayoutController;
class ILayoutElement;
class ILayoutIgnorer;
class Mask;
class RectMask2D;
class UiModelHolder;

// The UI components of one node, found once and kept by its RectTransform until
// the node's component list changes, so the per-frame walks (hit test, drawing,
// layout) need no type checks. Entries may be disabled: callers check. A node
// with more layout parts than the arrays hold has the rest ignored (logged).
struct UiNodeParts {
    static constexpr int kMaxLayoutParts = 8;

    struct Element {
        Component* owner = nullptr;
        ILayoutElement* element = nullptr;
    };
    struct Controller {
        Component* owner = nullptr;
        ILayoutController* controller = nullptr;
    };
    struct Ignorer {
        Component* owner = nullptr;
        ILayoutIgnorer* ignorer = nullptr;
    };

    // The node's first graphic (a node draws one).
    Graphic* graphic = nullptr;
    Mask* mask = nullptr;
    RectMask2D* rectMask = nullptr;
    Canvas* canvas = nullptr;
    UiModelHolder* model = nullptr;
    Element elements[kMaxLayoutParts];
    int elementCount = 0;
    Controller controllers[kMaxLayoutParts];
    int controllerCount = 0;
    Ignorer ignorer;

    // What the list was made from: the components and their types.
    uint64_t key = 0;
    bool valid = false;
};

} // namespace engine
