/*
 * Turns JSON text into a controller whose states, clips and parameters refer to each other by
 * index, and keeps loaded ones for reuse. Load looks in a path-keyed cache, then reads the text
 * and hands it to Parse, which fills a fresh controller through ControllerParser. The parser goes
 * in dependency order: parameters and clips, then states with their transitions, then the
 * any-state transitions and the default state, so each name is looked up after its target exists.
 * The first failure ends the parse, with the reason held in the shared JsonReader.
 */
#include "engine/anim/AnimatorController.hpp"

#include <map>

#include "engine/core/Log.hpp"
#include "engine/resources/JsonReader.hpp"
#include "engine/resources/Resources.hpp"

namespace engine {

namespace {

// Generous for hand-written content, small enough that a bad file cannot make
// the loader allocate without end.
constexpr size_t kMaxBytes = 4u << 20;
constexpr int kMaxDepth = 16;
// The caps on lists apply to one JSON array each, not to the whole file: kMaxTransitions bounds
// each state's list and the any-state list separately, and kMaxKeys bounds position, rotation and
// scale each on its own.
constexpr size_t kMaxParameters = 256;
constexpr size_t kMaxClips = 512;
constexpr size_t kMaxStates = 512;
constexpr size_t kMaxTransitions = 64;
constexpr size_t kMaxConditions = 16;
constexpr size_t kMaxEvents = 256;
constexpr size_t kMaxTracks = 256;
constexpr size_t kMaxKeys = 4096;
constexpr float kMaxClipLength = 3600.0f;
// Keeps zero-length clips out, so a clip read from JSON has a positive length.
constexpr float kMinClipLength = 0.001f;

using Json = JsonReader::Json;

// Matches case-sensitively, so "Float" is refused. On false, out keeps its old value and the
// caller words the error.
bool ParseParameterType(std::string_view s, AnimatorParameterType& out)
{
    if (s == "float")
        out = AnimatorParameterType::Float;
    else if (s == "int")
        out = AnimatorParameterType::Int;
    else if (s == "bool")
        out = AnimatorParameterType::Bool;
    else if (s == "trigger")
        out = AnimatorParameterType::Trigger;
    else
        return false;
    return true;
}

// Recognises the word alone; whether the mode suits the parameter it tests is a separate check in
// ModeFits, made once the parameter's type is known.
bool ParseMode(std::string_view s, AnimatorConditionMode& out)
{
    if (s == "if")
        out = AnimatorConditionMode::If;
    else if (s == "ifNot")
        out = AnimatorConditionMode::IfNot;
    else if (s == "greater")
        out = AnimatorConditionMode::Greater;
    else if (s == "less")
        out = AnimatorConditionMode::Less;
    else if (s == "equals")
        out = AnimatorConditionMode::Equals;
    else if (s == "notEqual")
        out = AnimatorConditionMode::NotEqual;
    else
        return false;
    return true;
}

// Pairs each parameter type with the tests that make sense for it. For example "equals" passes for
// an int but not for a float, and "ifNot" passes for a bool but not for a trigger.
bool ModeFits(AnimatorParameterType type, AnimatorConditionMode mode)
{
    switch (type) {
    case AnimatorParameterType::Bool:
        return mode == AnimatorConditionMode::If || mode == AnimatorConditionMode::IfNot;
    case AnimatorParameterType::Trigger:
        return mode == AnimatorConditionMode::If;
    case AnimatorParameterType::Float:
        return mode == AnimatorConditionMode::Greater || mode == AnimatorConditionMode::Less;
    case AnimatorParameterType::Int:
        return mode == AnimatorConditionMode::Greater || mode == AnimatorConditionMode::Less ||
               mode == AnimatorConditionMode::Equals || mode == AnimatorConditionMode::NotEqual;
    }
    // Reached just for a value outside the enum, since every enumerator returns above. Leaving out
    // a default case lets the compiler warn when a new type is added.
    return false;
}

// Single-use worker for Parse. It holds references, so the reader and the controller must outlive
// it, and it expects the controller to be empty, because States matches JSON positions to state
// indices.
class ControllerParser {
public:
    ControllerParser(JsonReader& reader, AnimatorController& out) : r(reader), c(out) {}

    // Returns false at the first problem and leaves the controller half filled; Parse then throws
    // it away.
    bool Run(const Json& root)
    {
        if (!r.OnlyKeys(root, {"name", "parameters", "clips", "states", "anyState", "defaultState"}, "top level"))
            return false;
        std::string name;
        if (!r.String(root, "name", name, "top level"))
            return false;
        c.SetName(name);
        // The order matters: states look up clips, and transition conditions look up parameters,
        // so both lists must be complete before States runs.
        if (!Parameters(root) || !Clips(root) || !States(root))
            return false;
        // Read after States, because each destination is resolved with FindState at once. The true
        // passed to Transition forbids an exit time here.
        if (const Json* any = r.Array(root, "anyState", "anyState", kMaxTransitions)) {
            for (size_t i = 0; i < any->size(); ++i) {
                AnimatorTransition t;
                if (!Transition((*any)[i], StrCat("anyState[", i, "]"), true, t))
                    return false;
                c.AddAnyStateTransition(std::move(t));
            }
        }
        // A null from Array can mean an absent list or a malformed one. The reader's ok flag tells
        // them apart, so this check must follow the block above.
        if (!r.ok())
            return false;
        std::string initial;
        if (!r.String(root, "defaultState", initial, "top level"))
            return false;
        // An absent or empty name picks the first state. Index 0 is valid here because States
        // refuses an empty list.
        if (!initial.empty()) {
            int s = c.FindState(initial);
            if (s < 0)
                return r.Fail("defaultState", StrCat("no state named \"", initial, "\""));
            c.SetDefaultState(s);
        } else {
            c.SetDefaultState(0);
        }
        return true;
    }

private:
    bool Parameters(const Json& root)
    {
        // The list is optional: when it is missing, ok() is still true and the controller simply
        // has no parameters.
        const Json* list = r.Array(root, "parameters", "parameters", kMaxParameters);
        if (!list)
            return r.ok();
        for (size_t i = 0; i < list->size(); ++i) {
            const Json& p = (*list)[i];
            // Errors name the entry by position until its name has been read, then by that name.
            std::string where = StrCat("parameters[", i, "]");
            AnimatorParameter param;
            std::string type;
            if (!r.IsObject(p, where) || !r.String(p, "name", param.name, where, true))
                return false;
            where = StrCat("parameter \"", param.name, "\"");
            if (!r.OnlyKeys(p, {"name", "type", "default"}, where) || !r.String(p, "type", type, where, true))
                return false;
            if (param.name.empty())
                return r.Fail(where, "has an empty name");
            // Conditions find parameters by name and FindParameter returns the first match, so a
            // second one of the same name could not be reached.
            if (c.FindParameter(param.name) >= 0)
                return r.Fail(where, "is defined twice");
            if (!ParseParameterType(type, param.type))
                return r.Fail(where, StrCat("has type \"", type, "\"; use float, int, bool or trigger"));
            bool ok = true;
            // Fills the default field that belongs to the type; the other two keep the values from
            // the struct.
            switch (param.type) {
            case AnimatorParameterType::Float: ok = r.Float(p, "default", param.defaultFloat, where); break;
            case AnimatorParameterType::Int: ok = r.Int(p, "default", param.defaultInt, where); break;
            case AnimatorParameterType::Bool: ok = r.Bool(p, "default", param.defaultBool, where); break;
            case AnimatorParameterType::Trigger:
                if (p.contains("default"))
                    return r.Fail(where, "a trigger has no default");
                break;
            }
            if (!ok)
                return false;
            c.AddParameter(std::move(param));
        }
        return true;
    }

    // Reads one channel of a track. The flag decides which vector is written: with euler true rot
    // must be non-null, otherwise vec must be, and the other may be null. An absent channel is
    // fine and leaves its vector empty.
    bool Keys(const Json& track, const char* key, float length, std::string_view where, bool euler,
              std::vector<ClipKeyframe<Vector3>>* vec, std::vector<ClipKeyframe<Quaternion>>* rot)
    {
        const Json* keys = r.Array(track, key, where, kMaxKeys);
        if (!keys)
            return r.ok();
        // Below any allowed time, so a first key at 0 passes the order check.
        float previous = -1.0f;
        for (size_t k = 0; k < keys->size(); ++k) {
            const Json& entry = (*keys)[k];
            std::string at = StrCat(where, ": \"", key, "\"[", k, "]");
            // The array test comes first, so the size and the elements are looked at for arrays
            // alone.
            if (!entry.is_array() || entry.size() != 4)
                return r.Fail(at, "must be [seconds, x, y, z]");
            float v[4];
            for (size_t n = 0; n < 4; ++n)
                if (!r.Number(entry[n], v[n], at))
                    return false;
            // Both ends are allowed: in a 2 second clip a key at 2.0 passes and one at 2.1 fails.
            if (v[0] < 0.0f || v[0] > length)
                return r.Fail(at, StrCat("key time ", v[0], " lies outside the clip (0..", length, " s)"));
            // Equal times pass, which permits two keys at one instant. Times 0, 0.5, 0.5 are
            // accepted, while 0, 0.5, 0.4 fails at index 2.
            if (v[0] < previous)
                return r.Fail(at, "keys must be in time order");
            previous = v[0];
            // Rotations are written in the file as three Euler angles and converted here, so the
            // clip stores quaternions.
            if (euler)
                rot->push_back({v[0], Quaternion::Euler(v[1], v[2], v[3])});
            else
                vec->push_back({v[0], Vector3(v[1], v[2], v[3])});
        }
        return true;
    }

    // Builds each clip completely in a local before adding it, so an entry that fails halfway is
    // not added to the controller.
    bool Clips(const Json& root)
    {
        const Json* list = r.Array(root, "clips", "clips", kMaxClips);
        if (!list)
            return r.ok();
        for (size_t i = 0; i < list->size(); ++i) {
            const Json& j = (*list)[i];
            std::string where = StrCat("clips[", i, "]");
            std::string name;
            float length = 0.0f;
            if (!r.IsObject(j, where) || !r.String(j, "name", name, where, true))
                return false;
            where = StrCat("clip \"", name, "\"");
            if (!r.OnlyKeys(j, {"name", "length", "events", "tracks"}, where))
                return false;
            if (name.empty())
                return r.Fail(where, "has an empty name");
            if (c.FindClip(name) >= 0)
                return r.Fail(where, "is defined twice");
            // Must be read before the tracks, since Keys checks every key time against it.
            if (!r.Float(j, "length", length, where, true, kMinClipLength, kMaxClipLength))
                return false;
            AnimationClip clip(name, length);
            if (const Json* events = r.Array(j, "events", where, kMaxEvents)) {
                for (size_t e = 0; e < events->size(); ++e) {
                    const Json& ej = (*events)[e];
                    std::string at = StrCat(where, ": events[", e, "]");
                    ClipEvent ev;
                    // Event times are limited to 0..1 whatever the clip's length, unlike key
                    // times, which are in seconds and run up to the length.
                    if (!r.OnlyKeys(ej, {"time", "function", "int"}, at) ||
                        !r.Float(ej, "time", ev.time, at, true, 0.0f, 1.0f) ||
                        !r.String(ej, "function", ev.function, at, true) || !r.Int(ej, "int", ev.intParameter, at))
                        return false;
                    if (ev.function.empty())
                        return r.Fail(at, "names no function");
                    clip.AddEvent(std::move(ev));
                }
            }
            // Catches an "events" value that was present but malformed, which the block above
            // skips just like an absent one.
            if (!r.ok())
                return false;
            if (const Json* tracks = r.Array(j, "tracks", where, kMaxTracks)) {
                for (size_t t = 0; t < tracks->size(); ++t) {
                    const Json& tj = (*tracks)[t];
                    std::string at = StrCat(where, ": tracks[", t, "]");
                    NodeTrack track;
                    if (!r.OnlyKeys(tj, {"node", "position", "rotation", "scale"}, at) ||
                        !r.String(tj, "node", track.node, at, true))
                        return false;
                    if (track.node.empty())
                        return r.Fail(at, "names no node");
                    at = StrCat(where, ": track of \"", track.node, "\"");
                    if (!Keys(tj, "position", length, at, false, &track.position, nullptr) ||
                        !Keys(tj, "rotation", length, at, true, nullptr, &track.rotation) ||
                        !Keys(tj, "scale", length, at, false, &track.scale, nullptr))
                        return false;
                    // Covers both missing channels and channels given as empty arrays. A single
                    // key in one of the three is enough.
                    if (track.position.empty() && track.rotation.empty() && track.scale.empty())
                        return r.Fail(at, "has no keys");
                    clip.AddTrack(std::move(track));
                }
            }
            if (!r.ok())
                return false;
            c.AddClip(std::move(clip));
        }
        return true;
    }

    // Works in two passes over the same list: the first adds every state without transitions, the
    // second fills the transitions in. State 0 can therefore go to state 5.
    bool States(const Json& root)
    {
        const Json* list = r.Array(root, "states", "states", kMaxStates, true);
        // The list is asked for as required, so null is a failure here and not, as for clips, a
        // possibly absent list.
        if (!list)
            return false;
        if (list->empty())
            return r.Fail("states", "there must be at least one state");
        // Names first, so transitions can point forward.
        for (size_t i = 0; i < list->size(); ++i) {
            const Json& j = (*list)[i];
            std::string where = StrCat("states[", i, "]");
            AnimatorState state;
            std::string clip;
            if (!r.IsObject(j, where) || !r.String(j, "name", state.name, where, true))
                return false;
            where = StrCat("state \"", state.name, "\"");
            if (!r.OnlyKeys(j, {"name", "clip", "speed", "loop", "transitions"}, where))
                return false;
            if (state.name.empty())
                return r.Fail(where, "has an empty name");
            if (c.FindState(state.name) >= 0)
                return r.Fail(where, "is defined twice");
            if (!r.String(j, "clip", clip, where) || !r.Float(j, "speed", state.speed, where, false, 0.0f, 100.0f) ||
                !r.Bool(j, "loop", state.loop, where))
                return false;
            if (!clip.empty()) {
                // An unnamed clip leaves the index at -1, a state without animation. A name that
                // is given must exist.
                state.clip = c.FindClip(clip);
                if (state.clip < 0)
                    return r.Fail(where, StrCat("plays clip \"", clip, "\", which is not defined"));
            }
            c.AddState(std::move(state));
        }
        // Index i means the same state in the JSON and in the controller, because the first pass
        // added one state per entry, in order, to an empty controller.
        for (size_t i = 0; i < list->size(); ++i) {
            const Json& j = (*list)[i];
            // The reference points into the controller's vector. It stays valid because this pass
            // adds no states; an AddState call in this loop could move the storage.
            AnimatorState& state = c.state(static_cast<int>(i));
            std::string where = StrCat("state \"", state.name, "\"");
            const Json* transitions = r.Array(j, "transitions", where, kMaxTransitions);
            if (!transitions) {
                if (!r.ok())
                    return false;
                continue;
            }
            for (size_t t = 0; t < transitions->size(); ++t) {
                AnimatorTransition tr;
                if (!Transition((*transitions)[t], StrCat(where, ": transitions[", t, "]"), false, tr))
                    return false;
                state.transitions.push_back(std::move(tr));
            }
        }
        return true;
    }

    // Fills out, which must come in freshly constructed. After a false return it may be partly
    // filled, and both callers then drop it.
    bool Transition(const Json& j, const std::string& where, bool anyState, AnimatorTransition& out)
    {
        if (!r.OnlyKeys(j, {"to", "exitTime", "fade", "conditions"}, where))
            return false;
        std::string to;
        if (!r.String(j, "to", to, where, true))
            return false;
        // The target is stored as an index. A state may name itself as the target.
        out.destination = c.FindState(to);
        if (out.destination < 0)
            return r.Fail(where, StrCat("goes to \"", to, "\", which is not a state"));
        if (j.contains("exitTime")) {
            if (anyState)
                return r.Fail(where, "a transition from any state has no exit time");
            // Presence of the key decides, not its value, so an exit time of 0 still counts as
            // one.
            out.hasExitTime = true;
            if (!r.Float(j, "exitTime", out.exitTime, where, true, 0.0f, 1000.0f))
                return false;
        }
        if (!r.Float(j, "fade", out.fadeDuration, where, false, 0.0f, 60.0f))
            return false;
        if (const Json* conditions = r.Array(j, "conditions", where, kMaxConditions)) {
            for (size_t k = 0; k < conditions->size(); ++k) {
                const Json& cj = (*conditions)[k];
                std::string at = StrCat(where, ": conditions[", k, "]");
                std::string param;
                std::string mode;
                AnimatorCondition cond;
                if (!r.OnlyKeys(cj, {"parameter", "mode", "threshold"}, at) ||
                    !r.String(cj, "parameter", param, at, true) || !r.String(cj, "mode", mode, at, true) ||
                    !r.Float(cj, "threshold", cond.threshold, at))
                    return false;
                // Conditions also keep an index, so the parameter list must not be reordered after
                // this.
                cond.parameter = c.FindParameter(param);
                if (cond.parameter < 0)
                    return r.Fail(at, StrCat("tests \"", param, "\", which is not a parameter"));
                if (!ParseMode(mode, cond.mode))
                    return r.Fail(at, StrCat("has mode \"", mode, "\"; use if, ifNot, greater, less, equals or notEqual"));
                // The cast is good because negative indices were turned away just above.
                if (!ModeFits(c.parameters()[static_cast<size_t>(cond.parameter)].type, cond.mode))
                    return r.Fail(at, StrCat("mode \"", mode, "\" does not fit parameter \"", param, "\""));
                out.conditions.push_back(cond);
            }
        }
        // Must come before the check below: a malformed condition list would otherwise be reported
        // as having no condition.
        if (!r.ok())
            return false;
        // Since an any-state transition cannot have an exit time, this forces it to have at least
        // one condition.
        if (!out.hasExitTime && out.conditions.empty())
            return r.Fail(where, "has neither an exit time nor a condition, so it would fire at once");
        return true;
    }

    JsonReader& r;
    AnimatorController& c;
};

// Built on first use. The std::less<> comparator lets Load search with a string_view without
// making a string first.
std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>>& Cache()
{
    static std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> cache;
    return cache;
}

} // namespace

// Linear search returning the first match. The Add methods do not check for duplicates, so in a
// controller made by code the earlier of two equal names wins. Indices stay good because those
// methods append.
int AnimatorController::FindState(std::string_view name) const
{
    for (size_t i = 0; i < m_states.size(); ++i)
        if (m_states[i].name == name)
            return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(std::string_view name) const
{
    for (size_t i = 0; i < m_parameters.size(); ++i)
        if (m_parameters[i].name == name)
            return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindClip(std::string_view name) const
{
    for (size_t i = 0; i < m_clips.size(); ++i)
        if (m_clips[i].name() == name)
            return static_cast<int>(i);
    return -1;
}

// Accepts any state index, including -1 for no state, and gives 0 for one out of range as well as
// for a state without a clip. The result ignores the state's speed.
float AnimatorController::StateLength(int state) const
{
    if (state < 0 || state >= static_cast<int>(m_states.size()))
        return 0.0f;
    int clip = m_states[static_cast<size_t>(state)].clip;
    return clip >= 0 ? m_clips[static_cast<size_t>(clip)].length() : 0.0f;
}

// Returns the index of the new entry, for use in conditions: the fourth parameter added gets 3.
int AnimatorController::AddParameter(AnimatorParameter parameter)
{
    m_parameters.push_back(std::move(parameter));
    return static_cast<int>(m_parameters.size()) - 1;
}

int AnimatorController::AddClip(AnimationClip clip)
{
    m_clips.push_back(std::move(clip));
    return static_cast<int>(m_clips.size()) - 1;
}

// The first state added becomes the default when none was set, so a code-made controller has a
// start state without a SetDefaultState call. Later additions leave the choice alone.
int AnimatorController::AddState(AnimatorState state)
{
    m_states.push_back(std::move(state));
    if (m_defaultState < 0)
        m_defaultState = 0;
    return static_cast<int>(m_states.size()) - 1;
}

std::shared_ptr<const AnimatorController> AnimatorController::Parse(std::string_view json, std::string_view source,
                                                                    std::string* error)
{
    JsonReader reader(source);
    auto controller = std::make_shared<AnimatorController>();
    std::optional<Json> doc = reader.Parse(json, kMaxBytes, kMaxDepth);
    // The parser runs just when the text was valid JSON; otherwise the reader already holds the
    // error that is passed on below.
    bool ok = doc && ControllerParser(reader, *controller).Run(*doc);
    if (!ok) {
        if (error)
            *error = reader.error();
        return nullptr;
    }
    // The name is optional in the file, so the source stands in for it.
    if (controller->name().empty())
        controller->SetName(std::string(source));
    return controller;
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(std::string_view path, std::string* error)
{
    auto& cache = Cache();
    auto it = cache.find(path);
    // A hit returns the shared instance and leaves the error string untouched.
    if (it != cache.end())
        return it->second;
    std::optional<std::string> text = Resources::LoadText(path);
    if (!text) {
        Log::Error("animator controller \"", path, "\" not found");
        if (error)
            *error = "not found";
        return nullptr;
    }
    std::string reason;
    auto controller = Parse(*text, path, &reason);
    if (!controller) {
        Log::Error("animator controller ", reason);
        if (error)
            *error = std::move(reason);
        return nullptr;
    }
    // Reached on success alone, so a missing or malformed asset is read again at the next call and
    // can load once it is corrected.
    cache.emplace(std::string(path), controller);
    return controller;
}

// Drops just the cache's own references. Animators that hold a controller keep it alive, and the
// next Load of that path builds a new one.
void AnimatorController::ClearCache() { Cache().clear(); }

} // namespace engine
