/*
 * Passes a component's state changes and routine requests on to the current Runtime, which holds
 * the scheduler. The component's own fields are checked first, so a call with nothing to do, such
 * as stopping routines when m_routineCount is zero, never reaches it.
 */
#include "engine/core/Component.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"

namespace engine {

Component::~Component()
{
    // Normally Destroy unregistered it already; this covers objects freed wholesale.
    if (m_allIndex >= 0 || m_updateIndex >= 0 || m_lateUpdateIndex >= 0 || m_fixedUpdateIndex >= 0 || m_startPending)
        Runtime::Current().Unregister(this);
}

Transform* Component::transform() const { return m_gameObject ? m_gameObject->transform() : nullptr; }

const std::string& Component::name() const
{
    // Static, so the returned reference outlives the call when there is no object.
    static const std::string none;
    return m_gameObject ? m_gameObject->name() : none;
}

void Component::SetEnabled(bool enabled)
{
    if (m_enabled == enabled || IsDestroyed())
        return;
    // The flag changes before the sync, so the sync sees the new value.
    m_enabled = enabled;
    Runtime::Current().SyncComponent(this);
}

RoutineHandle Component::StartRoutine(Routine routine, std::string_view name)
{
    // Only the object's state counts here: a disabled component on an active object can still
    // start a routine.
    if (IsDestroyed() || !m_gameObject || !m_gameObject->activeInHierarchy()) {
        Log::Warning("A routine cannot start on '", this->name(), "': its object is inactive or destroyed");
        return {};
    }
    return Runtime::Current().routines.Start(this, std::move(routine), name);
}

void Component::StopRoutine(RoutineHandle handle) { Runtime::Current().routines.Stop(handle); }

void Component::StopRoutine(std::string_view name)
{
    if (m_routineCount > 0)
        Runtime::Current().routines.StopNamed(this, name);
}

void Component::StopAllRoutines()
{
    if (m_routineCount > 0)
        Runtime::Current().routines.StopAll(this);
}

bool Component::IsRoutineRunning(RoutineHandle handle) const { return Runtime::Current().routines.IsRunning(handle); }

} // namespace engine
