#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>

#include "data/content/ContentTypes.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Singleton.hpp"
#include "engine/ui/Sprite.hpp"
#include "library/GameNamespace.hpp"

namespace zib {

class Item;
class ProductData;

// Character, vehicle and toy models, made once at start-up under a hidden container and shared between the
// lobby screens and the run: acquiring hands out the one instance of a key (turned and reset, not activated
// or re-parented), releasing parks it under the container again. Also the item and product icons, cached.
class ResourceManager : public engine::Singleton<ResourceManager> {
    friend class engine::Singleton<ResourceManager>;

public:
    using ModelMap = std::map<std::string, engine::Ref<engine::GameObject>>;
    using ON_FINISH_PRELOAD = std::function<void()>;
    // (requester, model); the model is null when the key had none.
    using ModelEvent = engine::Event<const void*, engine::GameObject*>;

    // The restart drops the manager (the models go with "Global", where the container lives).
    static void DataClear() { DestroyInstance(); }

    // Starts the loading scene's preloader (ResourcePreLoader::Instance) under `hiddenObjectContainer`; the
    // callback comes once the five maps are adopted. Without a preloader it preloads at once.
    void StartPreloading(ON_FINISH_PRELOAD fnOnFinishPreload, engine::GameObject* hiddenObjectContainer);
    // Makes every model now under `hiddenObjectContainer` (tests and the stand-alone "Main" scene).
    void PreloadNow(engine::GameObject* hiddenObjectContainer);
    // The preloader's result.
    void OnResourcePreloaderComplete(ModelMap uiCharacters, ModelMap gameCharacters, ModelMap uiVehicles,
                                     ModelMap gameVehicles, ModelMap gameToys);

    void DispatchUIStartUsingCharacterModelsEvent() { OnUIStartUsingCharacterModels.Raise(); }
    void DispatchUIEndUsingCharacterModelsEvent() { OnUIEndUsingCharacterModels.Raise(); }

    engine::GameObject* AcquireUICharacterModel(const void* requester, int32_t idCharacter, int32_t idCostume);
    engine::GameObject* AcquireGameCharacterModel(const void* requester, int32_t idCharacter, int32_t idCostume);
    void ReleaseCharacterModel(const void* requester, engine::GameObject* model);
    engine::GameObject* AcquireUIVehicleModel(const void* requester, int32_t vehicleID, int32_t optionIndex);
    engine::GameObject* AcquireGameVehicleModel(const void* requester, int32_t vehicleID, int32_t optionIndex);
    void ReleaseVehicleModel(const void* requester, engine::GameObject* model);
    engine::GameObject* AcquireGameToyModel(const void* requester, int32_t toyCharacterID, int32_t toyCostumeID);
    void ReleaseToyModel(const void* requester, engine::GameObject* model);

    engine::Sprite GetIcon(const ProductData& product);
    engine::Sprite GetIcon(int32_t nItemID);
    engine::Sprite GetIcon(const Item& item);
    engine::Sprite GetVehicleSkillIconMini(VehicleSkillType type);
    // A new instance of the item's model each call (the caller destroys it); none when missing.
    engine::GameObject* LoadItemModel(int32_t eItemID, engine::Transform* parent = nullptr);

    engine::GameObject* hiddenObjectContainer() const { return m_hiddenObjectContainer.get(); }
    const ModelMap& gameCharacterModels() const { return m_gameCharacterModelList; }
    const ModelMap& gameVehicleModels() const { return m_gameVehicleModelList; }
    const ModelMap& gameToyModels() const { return m_gameToyModelList; }

    engine::Event<> OnUIStartUsingCharacterModels;
    engine::Event<> OnUIEndUsingCharacterModels;
    ModelEvent OnCharacterModelAcquired, OnCharacterModelReleased;
    ModelEvent OnVehicleModelAcquired, OnVehicleModelReleased;
    ModelEvent OnToyModelAcquired, OnToyModelReleased;

private:
    ResourceManager() = default;

    engine::GameObject* Acquire(const ModelMap& map, const std::string& key, float facingZ, ModelEvent& event,
                                const void* requester);
    void Release(engine::GameObject* model, ModelEvent& event, const void* requester);

    ModelMap m_uiCharacterModelList, m_gameCharacterModelList;
    ModelMap m_uiVehicleModelList, m_gameVehicleModelList;
    ModelMap m_gameToyModelList;
    engine::Ref<engine::GameObject> m_hiddenObjectContainer;
    ON_FINISH_PRELOAD m_fnOnFinishPreload;
    engine::Connection m_preloaderConnection;

    std::unordered_map<int32_t, engine::Sprite> m_loadedItemIconList;
    std::unordered_map<int32_t, engine::Sprite> m_loadedSetProductIconList;
    std::unordered_map<int32_t, engine::Sprite> m_loadedVehicleSkillMiniIconList;
};

// The loading scene's model maker: one frame after LoadAndCreate starts, it makes every character, vehicle
// and toy model within one frame and raises OnCompleteLoadEvent with the five maps.
class ResourcePreLoader : public engine::Component {
public:
    using ModelMap = ResourceManager::ModelMap;

    ResourcePreLoader() = default;
    ResourcePreLoader(const ResourcePreLoader& other) : engine::Component(other) {}

    // The first live preloader; null once it is destroyed.
    static ResourcePreLoader* Instance();

    engine::Routine LoadAndCreate(engine::Transform* parent);
    // All three at once (what LoadAndCreate does after its frame).
    void CreateAll(engine::Transform* parent);
    void CreateCharacterModel(engine::Transform* parent);
    void CreateVehicleModel(engine::Transform* parent);
    void CreateToyModel(engine::Transform* parent);

    engine::Event<ModelMap&, ModelMap&, ModelMap&, ModelMap&, ModelMap&> OnCompleteLoadEvent;

    ModelMap m_dicCharacterModel_UI, m_dicCharacterModel_InGame;
    ModelMap m_dicVehicleModel_UI, m_dicVehicleModel_InGame;
    ModelMap m_dicToyModel_InGame;

protected:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace zib
