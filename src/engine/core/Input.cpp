/*
 * Turns raw key and pointer events into input state that holds still for a whole frame. The Queue
 * functions only append to a list; BeginFrame ages the touches and edges of the last frame, then
 * applies that list in order, and the queries read the result. An event that would hide an edge
 * goes, with those behind it, to a second list that the next BeginFrame takes first. BeginFrame
 * therefore has to run once per frame, before game code polls. The state sits in function-local
 * statics without locks, so callers must not overlap across threads.
 */
#include "engine/core/Input.hpp"

#include <array>

namespace engine {

namespace {

struct QueuedEvent {
    enum class Type : uint8_t { Key, Down, Move, Up };
    explicit QueuedEvent(Type t) : type(t) {}
    Type type;
    KeyCode key = KeyCode::None;
    bool down = false;
    int finger = 0;
    Vector2 position;
};

// `held` lasts as long as the key is down, while the two edge arrays live for one frame.
// BeginFrame never leaves both edges set for the same key.
struct InputState {
    static constexpr size_t kKeys = static_cast<size_t>(KeyCode::Count);
    std::array<bool, kKeys> held{};
    std::array<bool, kKeys> downEdge{};
    std::array<bool, kKeys> upEdge{};
    std::vector<Touch> touches;
    std::vector<QueuedEvent> queue;
    std::vector<QueuedEvent> later;
    Vector2 mouse;
};

InputState& S()
{
    static InputState s;
    return s;
}

struct ScreenState {
    int width = 720;
    int height = 1280;
    float dpi = 320.0f;
};

ScreenState& Scr()
{
    static ScreenState s;
    return s;
}

size_t K(KeyCode k) { return static_cast<size_t>(k); }

// Null when the finger has no touch. The pointer goes stale once `touches` grows or shrinks, so it
// must not be kept.
Touch* FindTouch(int finger)
{
    for (Touch& t : S().touches)
        if (t.fingerId == finger)
            return &t;
    return nullptr;
}

} // namespace

// The range test comes first, so KeyCode::Count or above reads as not pressed instead of indexing
// past the array.
bool Input::GetKey(KeyCode key) { return key < KeyCode::Count && S().held[K(key)]; }
bool Input::GetKeyDown(KeyCode key) { return key < KeyCode::Count && S().downEdge[K(key)]; }
bool Input::GetKeyUp(KeyCode key) { return key < KeyCode::Count && S().upEdge[K(key)]; }

bool Input::anyKeyDown()
{
    for (bool b : S().downEdge)
        if (b)
            return true;
    for (const Touch& t : S().touches)
        if (t.phase == TouchPhase::Began)
            return true;
    return false;
}

int Input::touchCount() { return static_cast<int>(S().touches.size()); }

// An index out of range gives a default Touch whose phase is Began, so callers should check
// touchCount first.
Touch Input::GetTouch(int index)
{
    const auto& t = S().touches;
    if (index < 0 || index >= static_cast<int>(t.size()))
        return {};
    return t[static_cast<size_t>(index)];
}

const std::vector<Touch>& Input::touches() { return S().touches; }

bool Input::GetMouseButton(int button)
{
    if (button != 0)
        return false;
    // A lifted finger stays listed until the next BeginFrame, so finding finger 0 is not enough
    // and its phase decides.
    Touch* t = FindTouch(0);
    return t && t->phase != TouchPhase::Ended && t->phase != TouchPhase::Canceled;
}

bool Input::GetMouseButtonDown(int button)
{
    Touch* t = button == 0 ? FindTouch(0) : nullptr;
    return t && t->phase == TouchPhase::Began;
}

bool Input::GetMouseButtonUp(int button)
{
    Touch* t = button == 0 ? FindTouch(0) : nullptr;
    return t && (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled);
}

Vector2 Input::mousePosition() { return S().mouse; }

void Input::QueueKey(KeyCode key, bool down)
{
    QueuedEvent e{QueuedEvent::Type::Key};
    e.key = key;
    e.down = down;
    S().queue.push_back(e);
}

namespace {
void QueuePointer(QueuedEvent::Type type, int fingerId, Vector2 position)
{
    QueuedEvent e{type};
    e.finger = fingerId;
    e.position = position;
    S().queue.push_back(e);
}
} // namespace

void Input::QueuePointerDown(int fingerId, Vector2 position) { QueuePointer(QueuedEvent::Type::Down, fingerId, position); }
void Input::QueuePointerMove(int fingerId, Vector2 position) { QueuePointer(QueuedEvent::Type::Move, fingerId, position); }
void Input::QueuePointerUp(int fingerId, Vector2 position) { QueuePointer(QueuedEvent::Type::Up, fingerId, position); }

void Input::BeginFrame()
{
    InputState& s = S();
    s.downEdge.fill(false);
    s.upEdge.fill(false);
    // Lifted fingers go; the rest stand still until moved.
    std::erase_if(s.touches,
                  [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (Touch& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vector2::zero();
    }
    std::vector<QueuedEvent> events;
    // The swap empties `later` so the loop can refill it while walking `events`. Held-over events
    // go in front because they are older than those in `queue`.
    events.swap(s.later);
    events.insert(events.end(), s.queue.begin(), s.queue.end());
    s.queue.clear();
    bool deferRest = false;
    for (const QueuedEvent& e : events) {
        // Once one event waits, the rest wait too; otherwise a later event could overtake it.
        if (deferRest) {
            s.later.push_back(e);
            continue;
        }
        switch (e.type) {
        case QueuedEvent::Type::Key: {
            size_t k = K(e.key);
            if (k >= InputState::kKeys)
                break;
            if (e.down) {
                if (s.upEdge[k]) { // released and pressed again in one frame: next frame
                    deferRest = true;
                    s.later.push_back(e);
                    break;
                }
                // A repeated down for a key already held sets no new edge.
                if (!s.held[k])
                    s.downEdge[k] = true;
                s.held[k] = true;
            } else {
                // With down and up in one batch, downEdge shows this frame and the waiting release
                // sets upEdge in the next.
                if (s.downEdge[k]) {
                    deferRest = true;
                    s.later.push_back(e);
                    break;
                }
                if (s.held[k])
                    s.upEdge[k] = true;
                s.held[k] = false;
            }
            break;
        }
        case QueuedEvent::Type::Down: {
            Touch* t = FindTouch(e.finger);
            if (t && t->phase != TouchPhase::Began)
                t->phase = TouchPhase::Canceled; // a finger id reused without an up
            // Two touches must not share an id, so the new one waits until the old is erased. If
            // the old one began in frame 1, it is canceled in frame 2 and the new one begins in
            // frame 3.
            if (t) {
                deferRest = true;
                s.later.push_back(e);
                break;
            }
            s.touches.push_back({e.finger, e.position, Vector2::zero(), TouchPhase::Began});
            if (e.finger == 0)
                s.mouse = e.position;
            break;
        }
        case QueuedEvent::Type::Move: {
            Touch* t = FindTouch(e.finger);
            if (!t)
                break;
            // Several moves in one frame add up: x going from 10 to 14 to 20 gives 4 + 6 = 10. A
            // touch that began this frame keeps its phase, so the press still shows.
            t->deltaPosition += e.position - t->position;
            t->position = e.position;
            if (t->phase == TouchPhase::Stationary)
                t->phase = TouchPhase::Moved;
            if (e.finger == 0)
                s.mouse = e.position;
            break;
        }
        case QueuedEvent::Type::Up: {
            Touch* t = FindTouch(e.finger);
            if (!t)
                break;
            // A QueueTap thus reads as Began in frame 1 and Ended in frame 2, and is gone in frame
            // 3.
            if (t->phase == TouchPhase::Began) {
                // Down and up in the same frame: let the press be seen first.
                deferRest = true;
                s.later.push_back(e);
                break;
            }
            t->deltaPosition += e.position - t->position;
            t->position = e.position;
            t->phase = TouchPhase::Ended;
            if (e.finger == 0)
                s.mouse = e.position;
            break;
        }
        }
    }
}

// Also drops events still queued or held over; the Screen values stay.
void Input::Reset()
{
    S() = InputState{};
}

int Screen::width() { return Scr().width; }
int Screen::height() { return Scr().height; }
float Screen::dpi() { return Scr().dpi; }
// Sizes stay at least 1 and dpi positive, so dividing by them is defined: Set(0, 800, -1) stores
// 1, 800 and 96.
void Screen::Set(int width, int height, float dpi)
{
    Scr().width = width > 0 ? width : 1;
    Scr().height = height > 0 ? height : 1;
    Scr().dpi = dpi > 0.0f ? dpi : 96.0f;
}

} // namespace engine
