#include "run/scene/MainScene.hpp"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "data/content/CharacterData.hpp"
#include "data/content/CharacterDataManager.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorController.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Paths.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/LayerMask.hpp"
#include "engine/pool/ObjectPool.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/resources/ModelLibrary.hpp"
#include "run/camera/FollowSceneParts.hpp"
#include "run/character/ZibFriendController.hpp"
#include "run/character/ZibInGameInputManager.hpp"
#include "run/content/RunContentPaths.hpp"
#include "run/character/ZibRunnerController.hpp"
#include "run/manager/InGameTimeManager.hpp"
#include "run/manager/ZibInGameManager.hpp"
#include "run/object/EffectManager.hpp"
#include "run/object/ZibInGameItem.hpp"
#include "run/obstacle/TrackTemplates.hpp"
#include "run/resources/ResourceManager.hpp"
#include "run/scene/PoolPreload.hpp"
#include "run/sound/SoundManager.hpp"
#include "run/track/DynamicPlatform.hpp"
#include "run/track/PlatformBuilder.hpp"
#include "run/track/PlatformNode.hpp"
#include "run/track/PlatformPoolRegister.hpp"

namespace zib {

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

// The piece templates the row builder asks for by name.
constexpr const char* kPieceTemplates[] = {"start", "ground_01", "ground_hanok", "ground_village", "ground_end"};

// The palette's sky (tools/gen/palette.py SKY, #8FD3FF): the camera's clear colour and its fog's.
constexpr engine::Color kSkyColor = engine::Color::FromBytes(0x8F, 0xD3, 0xFF);
// The camera behind and above the rig, looking down the track; in a portrait window the horizontal view opens
// to this many degrees, so all three lanes (9.9 units) and a margin fit at the runner's depth.
constexpr Vector3 kCameraOffset(0.0f, 6.5f, -12.0f);
constexpr float kCameraPitch = 17.0f;
constexpr float kMinimumHorizontalView = 43.0f;

// Road behind the start: the track begins at the runner's feet, but the camera stands behind it and looks
// down at what lies between. A plain copy of a ground piece (no colliders, nothing pooled) ends where the
// track begins, so the first frames show road instead of an empty bottom of the screen.
void BuildStartApron(const std::string& trackFolder)
{
    GameObject* apron = engine::ModelLibrary::Instantiate(trackFolder + "ground_01", nullptr, true);
    if (!apron) {
        engine::Log::Error("Main: no model for the road behind the start");
        return;
    }
    apron->SetName("StartApron");
    float length = 0.0f;
    for (const engine::MeshFilter* filter : apron->GetComponentsInChildren<engine::MeshFilter>(true))
        if (const auto& mesh = filter->sharedMesh())
            for (const Vector3& v : mesh->vertices())
                length = std::max(length, v.z);
    apron->transform()->SetPosition(Vector3(0.0f, 0.0f, -length));
    for (engine::Collider* collider : apron->GetComponentsInChildren<engine::Collider>(true))
        engine::Destroy(collider);
}

// The model names in a folder of the assets (the files' stems), sorted so the scene is the same every time.
std::vector<std::string> ModelsIn(const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code ec;
    const std::filesystem::path dir = engine::Paths::AssetsDir() / folder;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A copy of a model named as its template (without the copy's suffix); none when the file is missing.
GameObject* Template(const std::string& path, const std::string& name, Transform* parent)
{
    GameObject* go = engine::ModelLibrary::Instantiate(path, parent, true);
    if (!go) {
        engine::Log::Error("Main: no model \"", path, "\"");
        return nullptr;
    }
    go->SetName(name);
    return go;
}

engine::AudioSource* AddSource(GameObject* go, const std::string& clipPath, bool loop)
{
    auto* source = go->AddComponent<engine::AudioSource>();
    source->SetClip(engine::AudioClip::Load(clipPath));
    source->SetLoop(loop);
    return source;
}

// One voice per character of the character table, indexed by its id: the bump and death cries and the purrs,
// each set's clips as RunContentPaths names them, on the character's own source at the table's voice pitch.
void BuildVoices(SoundManager& sound, GameObject* root)
{
    using Clip = ZibCharacterSound::Clip;
    GameObject* voices = GameObject::Create("Voices", root->transform());
    for (const CharacterData& row : CharacterDataManager::Instance().CharacterDataArray()) {
        const int32_t id = row.CharacterID;
        if (id < 0 || id > 1000) {
            engine::Log::Error("Main: character id ", id, " has no voice slot");
            continue;
        }
        GameObject* go = GameObject::Create("Voice_" + std::to_string(id), voices->transform());
        auto* source = go->AddComponent<engine::AudioSource>();
        if (row.VoicePitch > 0.0f)
            source->SetPitch(row.VoicePitch);
        auto* voice = go->AddComponent<ZibCharacterSound>();
        auto set = [&](std::string_view name) {
            std::vector<Clip> clips;
            for (int n = 0; n < RunContentPaths::kVoicesPerSet; ++n)
                if (Clip clip = engine::AudioClip::Load(RunContentPaths::Voice(id, std::string(name) + std::to_string(n))))
                    clips.push_back(std::move(clip));
            return clips;
        };
        static_assert(RunContentPaths::kVoiceSets.size() == 6, "the six voice sets of a character");
        voice->m_collision = set(RunContentPaths::kVoiceSets[0]);
        voice->m_jump = set(RunContentPaths::kVoiceSets[1]);
        voice->m_legs = set(RunContentPaths::kVoiceSets[2]);
        voice->m_head = set(RunContentPaths::kVoiceSets[3]);
        voice->m_belly = set(RunContentPaths::kVoiceSets[4]);
        voice->m_knockDown = set(RunContentPaths::kVoiceSets[5]);
        voice->m_purr = engine::AudioClip::Load(RunContentPaths::Voice(id, RunContentPaths::kVoiceSingles[0]));
        voice->m_purrEnd = engine::AudioClip::Load(RunContentPaths::Voice(id, RunContentPaths::kVoiceSingles[1]));
        if (sound.characters.size() <= static_cast<size_t>(id))
            sound.characters.resize(static_cast<size_t>(id) + 1);
        sound.characters[static_cast<size_t>(id)] = voice;
    }
}

SoundManager* BuildSound()
{
    GameObject* root = GameObject::Create("SoundManager");
    GameObject* lobby = GameObject::Create("BGM_Lobby", root->transform());
    GameObject* run = GameObject::Create("BGM_Run", root->transform());
    AddSource(lobby, "Sound/BGM_Lobby", true);
    AddSource(run, "Sound/BGM_Run", true);
    auto* sound = root->AddComponent<SoundManager>();
    sound->i_objBGMLobby = lobby;
    sound->i_objBGMRun = run;
    GameObject* effects = GameObject::Create("Effects", root->transform());
    for (int i = 0; i < SoundManager::kEffectCount; ++i) {
        const auto id = static_cast<SoundManager::EFFECT>(i);
        GameObject* go = GameObject::Create(std::string(SoundManager::EffectName(id)), effects->transform());
        AddSource(go, SoundManager::EffectClipPath(id), false);
        sound->i_aobjEffectSound.emplace_back(go);
    }
    BuildVoices(*sound, root);
    return sound;
}

// The bus shift: 0 to 1 over about a second, easing in and out.
engine::AnimationCurve BusShiftCurve()
{
    return engine::AnimationCurve({engine::Keyframe(0.0f, 0.0f, 0.0f, 0.0f), engine::Keyframe(1.0f, 1.0f, 0.0f, 0.0f)});
}

void PreloadModels()
{
    ResourceManager& resources = ResourceManager::Instance();
    if (resources.hiddenObjectContainer())
        return;
    // The models live under the start-up's kept "Global" (made here when the scene is entered without it), so
    // they outlive this scene and go with the restart, which destroys "Global".
    GameObject* global = GameObject::Find("Global");
    if (!global) {
        global = GameObject::Create("Global");
        engine::DontDestroyOnLoad(global);
    }
    GameObject* container = GameObject::Create("HiddenModels", global->transform());
    container->SetActive(false);
    resources.PreloadNow(container);
}

} // namespace

MainSceneNodes BuildMainScene(const MainSceneOptions& options)
{
    MainSceneNodes nodes;
    RunLayers::EnsureRunLayers();
    if (options.preloadModels)
        PreloadModels();

    engine::BuildScope scope;
    const int groundLayer = engine::LayerMask::NameToLayer("Ground");
    const int characterLayer = engine::LayerMask::NameToLayer("Character");

    // Pools first: the templates register with them when they wake.
    GameObject* pools = GameObject::Create("Pools");
    nodes.defaultPool = engine::ObjectPool::Create("Default", pools->transform());
    nodes.effectPool = engine::ObjectPool::Create("Effect", pools->transform());

    nodes.time = GameObject::Create("InGameTimeManager")->AddComponent<InGameTimeManager>();

    GameObject* effectRoot = GameObject::Create("EffectManager");
    effectRoot->AddComponent<EffectManager>();
    for (const std::string& name : ModelsIn(options.effectFolder)) {
        GameObject* effect = Template(options.effectFolder + name, name, effectRoot->transform());
        if (!effect)
            continue;
        effect->AddComponent<ZibInGameEffect>();
        nodes.effectPool->CreateTemplatePool(effect, name);
        effect->SetActive(false);
    }

    nodes.sound = BuildSound();

    GameObject* light = GameObject::Create("Sun");
    light->AddComponent<engine::Light>();
    light->transform()->SetEulerAngles(Vector3(50.0f, -30.0f, 0.0f));

    // The run manager with everything that follows the run state below it.
    GameObject* managerObject = GameObject::Create("InGameManager");
    nodes.manager = managerObject->AddComponent<ZibInGameManager>();
    GameObject* stage = GameObject::Create("StageAnimator", managerObject->transform());
    nodes.manager->m_ani = stage->AddComponent<engine::Animator>(engine::AnimatorController::Load(RunContentPaths::STAGE_ANIMATOR));

    GameObject* runnerObject = GameObject::Create("Runner", managerObject->transform());
    runnerObject->SetLayer(characterLayer);
    nodes.runner = runnerObject->AddComponent<ZibRunnerController>();
    // Arrow keys and swipes.
    runnerObject->AddComponent<ZibInGameInputManager>();
    auto point = [&](const char* name, Vector3 at) {
        GameObject* go = GameObject::Create(name, runnerObject->transform());
        go->transform()->SetLocalPosition(at);
        return go->transform();
    };
    nodes.runner->pos_front_ = point("pos_front_", Vector3(0.0f, 0.9f, 1.5f));
    nodes.runner->pos_closeFront_ = point("pos_closeFront_", Vector3(0.0f, 0.9f, 0.8f));
    nodes.runner->pos_left_ = point("pos_left_", Vector3(-2.0f, 0.9f, 0.0f));
    nodes.runner->pos_right_ = point("pos_right_", Vector3(2.0f, 0.9f, 0.0f));
    GameObject* shadow = GameObject::Create("Shadow", managerObject->transform());
    nodes.runner->m_shadow = shadow;

    // The follow camera moves the rig in world space over the track under the runner; the camera sits behind
    // and above the rig, looking slightly down.
    GameObject* rig = GameObject::Create("CameraRig");
    GameObject* shaker = GameObject::Create("CameraShaker", rig->transform());
    GameObject* cameraObject = GameObject::Create("MainCamera", shaker->transform());
    cameraObject->transform()->SetLocalPosition(kCameraOffset);
    cameraObject->transform()->SetLocalEulerAngles(Vector3(kCameraPitch, 0.0f, 0.0f));
    nodes.camera = cameraObject->AddComponent<engine::Camera>();
    // A bright day from the first frame: the palette's sky behind everything and a fog of the same colour, so
    // what comes into the window ahead rises out of the sky instead of popping in at the far clip (the track
    // sets the fog's distances on its first frame).
    nodes.camera->SetClearColor(kSkyColor);
    nodes.camera->SetFog(true);
    nodes.camera->SetFogColor(kSkyColor);
    // A phone held upright is narrow: the view widens until the three lanes fit at the runner's depth.
    nodes.camera->SetMinimumHorizontalFieldOfView(kMinimumHorizontalView);
    BuildStartApron(options.trackFolder);

    GameObject* friendObject = GameObject::Create("Friend", managerObject->transform());
    friendObject->SetLayer(characterLayer);
    nodes.companion = friendObject->AddComponent<ZibFriendController>();
    GameObject* toyHolder = GameObject::Create("ToyHolder", friendObject->transform());

    GameObject* trackObject = GameObject::Create("DynamicPlatform", managerObject->transform());
    trackObject->SetLayer(groundLayer);
    nodes.builder = trackObject->AddComponent<PlatformBuilder>();
    nodes.track = trackObject->AddComponent<DynamicPlatform>();
    nodes.track->m_builder = nodes.builder;

    // The templates wait outside the manager: they are not receivers of the run state, and its stage animator
    // is the first one below it.
    GameObject* registerObject = GameObject::Create("PlatformPoolRegister");
    for (const char* piece : kPieceTemplates) {
        GameObject* model = Template(options.trackFolder + piece, piece, registerObject->transform());
        if (model && PlatformPoolRegister::MakePieceTemplate(model))
            ++nodes.pieceTemplates;
        // Templates never play: they wait inactive, as the register leaves them, and only their copies wake.
        if (model)
            model->SetActive(false);
    }
    for (const std::string& name : ModelsIn(options.objectFolder)) {
        GameObject* model = Template(options.objectFolder + name, name, registerObject->transform());
        if (model && TrackTemplates::AttachComponents(model, name))
            ++nodes.objectTemplates;
        if (model)
            model->SetActive(false);
    }
    registerObject->AddComponent<PlatformPoolRegister>();
    // Enough idle copies for a window of track at full speed: coins by the line, obstacles and pieces by the row.
    auto* preload = registerObject->AddComponent<PoolPreload>();
    for (const char* piece : kPieceTemplates)
        preload->entries.push_back({"Default", piece, 4});
    for (const std::string& name : ModelsIn(options.objectFolder))
        preload->entries.push_back({"Default", name, name == "Coin" ? 160 : 12});
    for (const std::string& name : ModelsIn(options.effectFolder))
        preload->entries.push_back({"Effect", name, 4});

    GameObject* bump = GameObject::Create("BumpPosition", managerObject->transform());
    BuildFollowSceneParts(managerObject, nodes.runner, rig, nodes.companion);

    nodes.manager->m_runner = nodes.runner;
    nodes.manager->m_friend = nodes.companion;
    nodes.manager->i_objToyHolder = toyHolder;
    nodes.manager->m_mainCamera = nodes.camera;
    nodes.manager->m_cameraShaker = shaker->transform();
    nodes.manager->m_busShiftingCurve = BusShiftCurve();
    nodes.manager->m_bumpPosition = bump->transform();
    return nodes;
}

} // namespace zib
