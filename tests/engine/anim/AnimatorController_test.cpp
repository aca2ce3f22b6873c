/*
 * Checks how animator controllers are read from JSON, first from strings and then from fixture
 * files. The parse tests cover both outcomes: a null result with an error that names the file and
 * the place, or a controller whose clips, states and transitions match the text. The load test
 * adds the path lookup, the cache and the logging of failures. It changes the assets folder and
 * the controller cache, which are shared by the whole process, and so resets both at its end.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/AnimatorController.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Paths.hpp"

using namespace engine;

namespace {

// Builds balanced brackets, so Nested(3) gives [[[]]]. Because they match, the depth is what the
// parser has to object to, not a syntax error. A negative depth would turn into a huge size in the
// cast.
std::string Nested(int depth)
{
    return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']');
}

} // namespace

TEST(AnimatorControllerParse, MalformedFilesFailNamingFileAndPlace)
{
    // The json member is a std::string because one row is put together at run time from Nested; a
    // plain pointer would dangle once that temporary is gone. The fragment is the part of the
    // message that shows which rule was broken.
    struct Case {
        const char* label;
        std::string json;
        const char* fragment;
    };
    // A row breaks one rule and keeps the rest of its document valid. The clip and parameter rows
    // carry a state "a" for this reason: without it, the missing states could be reported in place
    // of the fault under test.
    const Case cases[] = {
        {"not json", "{\"states\": [", "is not valid JSON"},
        {"too deep", "{\"states\": " + Nested(100) + "}", "nests deeper than"},
        {"no states", "{}", "\"states\" is missing"},
        {"empty states", "{\"states\": []}", "at least one state"},
        {"typo", R"({"states": [{"name": "a", "lopo": true}]})", "state \"a\": unknown key \"lopo\""},
        {"state type", R"({"states": [{"name": 3}]})", "\"name\" must be a string"},
        {"duplicate state", R"({"states": [{"name": "a"}, {"name": "a"}]})", "state \"a\": is defined twice"},
        {"unknown clip", R"({"states": [{"name": "a", "clip": "x"}]})", "plays clip \"x\", which is not defined"},
        {"unknown target", R"({"states": [{"name": "a", "transitions": [{"to": "b", "exitTime": 1}]}]})",
         "goes to \"b\", which is not a state"},
        {"fires at once", R"({"states": [{"name": "a", "transitions": [{"to": "a"}]}]})", "would fire at once"},
        {"mode misfit",
         R"({"parameters": [{"name": "p", "type": "bool"}],
             "states": [{"name": "a", "transitions": [{"to": "a", "conditions": [{"parameter": "p", "mode": "greater"}]}]}]})",
         "does not fit parameter \"p\""},
        {"unknown parameter",
         R"({"states": [{"name": "a", "transitions": [{"to": "a", "conditions": [{"parameter": "q", "mode": "if"}]}]}]})",
         "tests \"q\", which is not a parameter"},
        {"any state exit",
         R"({"states": [{"name": "a"}], "anyState": [{"to": "a", "exitTime": 0.5}]})", "has no exit time"},
        {"negative speed", R"({"states": [{"name": "a", "speed": -1}]})", "\"speed\" must lie in"},
        {"zero length", R"({"clips": [{"name": "c", "length": 0}], "states": [{"name": "a"}]})", "\"length\" must lie in"},
        {"length as text", R"({"clips": [{"name": "c", "length": "1"}], "states": [{"name": "a"}]})", "must be a number"},
        {"event time", R"({"clips": [{"name": "c", "length": 1, "events": [{"time": 1.5, "function": "f"}]}], "states": [{"name": "a"}]})",
         "\"time\" must lie in 0..1"},
        {"key beyond clip",
         R"({"clips": [{"name": "c", "length": 1, "tracks": [{"node": "n", "position": [[2, 0, 0, 0]]}]}], "states": [{"name": "a"}]})",
         "lies outside the clip"},
        {"keys out of order",
         R"({"clips": [{"name": "c", "length": 1, "tracks": [{"node": "n", "scale": [[0.5, 1, 1, 1], [0.2, 1, 1, 1]]}]}], "states": [{"name": "a"}]})",
         "keys must be in time order"},
        {"short key", R"({"clips": [{"name": "c", "length": 1, "tracks": [{"node": "n", "rotation": [[0, 1]]}]}], "states": [{"name": "a"}]})",
         "must be [seconds, x, y, z]"},
        {"trigger default", R"({"parameters": [{"name": "t", "type": "trigger", "default": true}], "states": [{"name": "a"}]})",
         "a trigger has no default"},
        {"unknown default state", R"({"states": [{"name": "a"}], "defaultState": "b"})", "no state named \"b\""},
        {"huge int", R"({"parameters": [{"name": "i", "type": "int", "default": 99999999999}], "states": [{"name": "a"}]})",
         "\"default\" must lie in"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::string error;
        EXPECT_EQ(AnimatorController::Parse(c.json, "ctrl.json", &error), nullptr);
        // Searching backwards from position 0 can match at the very start or not at all, so this
        // is a prefix test: the message must begin with the name given to Parse.
        EXPECT_EQ(error.rfind("ctrl.json: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
    }
}

TEST(AnimatorControllerParse, ReadsEveryPartOfTheFormat)
{
    std::string error;
    auto c = AnimatorController::Parse(R"({
      "parameters": [{"name": "n", "type": "int", "default": 3}, {"name": "go", "type": "trigger"}],
      "clips": [{"name": "walk", "length": 0.8,
                 "events": [{"time": 0.5, "function": "B"}, {"time": 0.5, "function": "A", "int": 2}, {"time": 0.1, "function": "C"}],
                 "tracks": [{"node": "Hip", "rotation": [[0, 0, 90, 0]]}]}],
      "defaultState": "walk",
      "states": [{"name": "still"},
                 {"name": "walk", "clip": "walk", "loop": true, "speed": 1.5,
                  "transitions": [{"to": "still", "exitTime": 0.5, "fade": 0.2,
                                   "conditions": [{"parameter": "n", "mode": "notEqual", "threshold": 3}]}]}],
      "anyState": [{"to": "still", "conditions": [{"parameter": "go", "mode": "if"}]}]
    })", "walk.json", &error);
    // Stops the test here on failure, since the lines below dereference the controller.
    ASSERT_TRUE(c) << error;
    EXPECT_EQ(c->name(), "walk.json");
    // "walk" is the second state listed, so a parser that ignored defaultState and took the first
    // one would be caught.
    EXPECT_EQ(c->defaultState(), c->FindState("walk"));
    EXPECT_EQ(c->parameters()[0].defaultInt, 3);
    const AnimationClip& walk = c->clips()[0];
    ASSERT_EQ(walk.events().size(), 3u);
    // Sorted by time; equal times keep the authored order.
    EXPECT_EQ(walk.events()[0].function, "C");
    // B and A are both at 0.5 and were written in that order, so B must stay ahead; A is
    // recognised below by its int of 2. An unstable sort could swap them.
    EXPECT_EQ(walk.events()[1].function, "B");
    EXPECT_EQ(walk.events()[2].intParameter, 2);
    // A key is written as seconds, x, y, z with rotations in degrees, so [0, 0, 90, 0] means a
    // turn of 90 degrees about y at time 0.
    EXPECT_TRUE(walk.tracks()[0].rotation[0].value == Quaternion::Euler(0.0f, 90.0f, 0.0f));
    const AnimatorState& state = c->states()[1];
    EXPECT_TRUE(state.loop);
    EXPECT_FLOAT_EQ(state.speed, 1.5f);
    ASSERT_EQ(state.transitions.size(), 1u);
    EXPECT_TRUE(state.transitions[0].hasExitTime);
    EXPECT_FLOAT_EQ(state.transitions[0].fadeDuration, 0.2f);
    EXPECT_EQ(state.transitions[0].conditions[0].mode, AnimatorConditionMode::NotEqual);
    EXPECT_EQ(c->anyStateTransitions().size(), 1u);
    // State 0 is "still", which names no clip; its length is zero rather than an error.
    EXPECT_FLOAT_EQ(c->StateLength(0), 0.0f);
}

TEST(AnimatorControllerLoad, LoadsByPathOnceAndNamesBrokenFiles)
{
    // The cache outlives a single test, so it is emptied after the folder changes; otherwise a
    // controller cached earlier could answer for the fixture.
    Paths::SetAssetsDir(ZIB_FIXTURE_DIR "/models");
    AnimatorController::ClearCache();
    auto first = AnimatorController::Load("ArtResources/Animators/TestRunner");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->name(), "TestRunner");
    // Compares pointers: the second load must hand back the same shared controller, not an equal
    // one parsed again.
    EXPECT_EQ(AnimatorController::Load("ArtResources/Animators/TestRunner"), first);

    // Capture starts after the good loads, so the counts below cover just the two failing paths. A
    // missing file and a file that fails to parse both give null plus one error, and the parse
    // error carries the asset path in front of the parser's own text.
    LogCapture log;
    EXPECT_EQ(AnimatorController::Load("ArtResources/Animators/Missing"), nullptr);
    EXPECT_EQ(log.Count("\"ArtResources/Animators/Missing\" not found", LogLevel::Error), 1);
    EXPECT_EQ(AnimatorController::Load("ArtResources/Animators/Broken"), nullptr);
    EXPECT_EQ(log.Count("ArtResources/Animators/Broken: state \"run\": plays clip \"missing_clip\"", LogLevel::Error), 1);
    // Puts the shared state back so later tests neither find fixture controllers nor look in the
    // fixture folder.
    AnimatorController::ClearCache();
    Paths::SetAssetsDir({});
}
