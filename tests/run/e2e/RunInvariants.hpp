#pragma once

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>

#include "engine/core/GameObject.hpp"
#include "run/character/ZibFriendController.hpp"
#include "run/character/ZibRunnerController.hpp"
#include "run/manager/ZibInGameManager.hpp"
#include "run/object/ZibInGameItem.hpp"
#include "run/obstacle/Bus.hpp"
#include "run/scene/MainScene.hpp"
#include "run/track/DynamicPlatform.hpp"
#include "run/track/PlatformBuilder.hpp"
#include "run/track/PlatformNode.hpp"

namespace runtest {

using STATE = zib::IRunState::STATE;

// What must hold after every frame of a run (the run tests' harness and the soak check it): the run state
// only takes legal steps, the track window is covered by contiguous pieces, placed rows are in order, bus
// trains neither loop nor hang on idle cars, every listed pickup is live, and both runners stand on finite
// coordinates.
class RunInvariants {
public:
    STATE lastState = STATE::UNINIT;

    static bool Legal(STATE from, STATE to)
    {
        static const std::map<STATE, std::set<STATE>> next = {
            {STATE::UNINIT, {STATE::UNINIT, STATE::INITIALIZED}},
            {STATE::INITIALIZED, {STATE::INITIALIZED, STATE::LOBBY}},
            // A run start passes START_INGAME within one call: from one frame to the next it reads as a step
            // from the lobby straight to the run.
            {STATE::LOBBY, {STATE::LOBBY, STATE::START_INGAME, STATE::PLAYING, STATE::PLAYING_TUTORIAL}},
            {STATE::START_INGAME, {STATE::PLAYING, STATE::PLAYING_TUTORIAL}},
            {STATE::PLAYING_TUTORIAL, {STATE::PLAYING_TUTORIAL, STATE::PLAYING, STATE::START_INGAME, STATE::LOBBY}},
            {STATE::PLAYING, {STATE::PLAYING, STATE::GAME_END, STATE::START_INGAME, STATE::LOBBY}},
            {STATE::GAME_END, {STATE::GAME_END, STATE::START_INGAME, STATE::LOBBY}},
        };
        auto it = next.find(from);
        return it != next.end() && it->second.count(to) > 0;
    }

    // Empty when everything holds, else what broke first.
    std::string Check(const zib::MainSceneNodes& nodes)
    {
        const STATE now = nodes.manager->GetState();
        if (!Legal(lastState, now))
            return "state " + std::to_string(static_cast<int>(lastState)) + " -> " + std::to_string(static_cast<int>(now));
        lastState = now;

        for (const zib::ZibRunnerController* r : {static_cast<const zib::ZibRunnerController*>(nodes.runner),
                                                  static_cast<const zib::ZibRunnerController*>(nodes.companion)}) {
            const engine::Vector3 p = r->platformPos;
            if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
                return "a runner's track position is not a number";
        }

        const zib::DynamicPlatform* track = nodes.track;
        const auto& pieces = track->platformList();
        if (pieces.empty())
            return "no live piece";
        for (size_t i = 0; i + 1 < pieces.size(); ++i) {
            const zib::PlatformNode* a = pieces[i].get();
            const zib::PlatformNode* b = pieces[i + 1].get();
            if (!a || !b)
                return "a listed piece is gone";
            if (std::abs(a->bounds.max - b->bounds.min) > 1e-3f)
                return "pieces not contiguous at " + std::to_string(a->bounds.max);
        }
        const float z = track->m_playerPos.z;
        const float from = std::max(0.0f, z - zib::DynamicPlatform::windowBehind);
        if (pieces.front()->bounds.min > from + 1e-3f || pieces.back()->bounds.max < z + track->cameraFar - 1e-3f)
            return "pieces do not cover the window at z " + std::to_string(z);

        float previous = -1e9f;
        for (const auto& row : nodes.builder->m_platformObjects) {
            if (row.m_z < previous)
                return "placed rows out of order at " + std::to_string(row.m_z);
            previous = row.m_z;
        }

        for (zib::Bus* bus : track->gameObject()->GetComponentsInChildren<zib::Bus>()) {
            if (bus->prev() == bus || bus->next() == bus)
                return "a bus linked to itself";
            if (bus->prev() && !bus->prev()->gameObject()->activeInHierarchy())
                return "a bus linked to an inactive car";
        }

        std::string item;
        zib::ZibInGameItem::ForEachItem([&](zib::ZibInGameItem& i) {
            if (!i.gameObject()->activeInHierarchy())
                item = "a listed pickup is inactive: " + i.gameObject()->name();
        });
        return item;
    }
};

} // namespace runtest
