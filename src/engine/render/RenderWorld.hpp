#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Camera;
class Light;
class Renderer;

// What one runtime would draw: the renderers, cameras and lights that are
// enabled on active objects, each list in the order they were enabled. The
// desktop backend walks these each frame; headless keeps them for tests.
class RenderWorld {
public:
    // Room for a busy scene's renderers up front: enabling one never grows the list in the middle of a run.
    RenderWorld() { m_renderers.reserve(4096); }
    RenderWorld(const RenderWorld&) = delete;
    RenderWorld& operator=(const RenderWorld&) = delete;

    static RenderWorld& Current();

    const std::vector<Renderer*>& renderers() const { return m_renderers; }
    const std::vector<Camera*>& cameras() const { return m_cameras; }
    const std::vector<Light*>& lights() const { return m_lights; }

    void Add(Renderer* r) { Insert(m_renderers, r); }
    void Remove(Renderer* r) { Erase(m_renderers, r); }
    void Add(Camera* c) { Insert(m_cameras, c); }
    void Remove(Camera* c) { Erase(m_cameras, c); }
    void Add(Light* l) { Insert(m_lights, l); }
    void Remove(Light* l) { Erase(m_lights, l); }

private:
    template <class T>
    static void Insert(std::vector<T*>& list, T* item)
    {
        for (T* existing : list)
            if (existing == item)
                return;
        list.push_back(item);
    }
    template <class T>
    static void Erase(std::vector<T*>& list, T* item)
    {
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i] == item) {
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
    }

    std::vector<Renderer*> m_renderers;
    std::vector<Camera*> m_cameras;
    std::vector<Light*> m_lights;
};

} // namespace engine
