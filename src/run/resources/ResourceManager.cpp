/*
 * Builds the character, vehicle and toy models ahead of use, lends them out by string key, and
 * loads item, product and skill icons on demand. A preload fills the preloader's five maps, and
 * OnResourcePreloaderComplete copies them into the manager before running the stored callback, so
 * models can be acquired from that callback on. Characters and vehicles have one instance each,
 * listed in both the UI map and the in-game map, so the two sides share its pose, parent and
 * active state. Acquire and release both reset the pose and raise an event, even when there is no
 * model. Icons are cached by number after a successful load.
 */
#include "run/resources/ResourceManager.hpp"

#include <string>

#include "data/constant/ModelPath.hpp"
#include "data/constant/SpritePath.hpp"
#include "data/content/CharacterDataManager.hpp"
#include "data/content/CostumeDataManager.hpp"
#include "data/content/ToyDataManager.hpp"
#include "data/content/VehicleDataManager.hpp"
#include "data/item/Item.hpp"
#include "data/item/ItemPredefinedId.hpp"
#include "data/store/ProductData.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/resources/ModelLibrary.hpp"
#include "library/util/EnumNames.hpp"

namespace zib {

namespace {

// The id's enumeration name, else its decimal number.
std::string ItemResourceName(int32_t id)
{
    std::string_view name = ItemPredefinedIdName(id);
    return name.empty() ? std::to_string(id) : std::string(name);
}

// The position is zeroed before LookAt because the direction depends on where the model stands:
// from the origin, a facingZ of 1 turns it towards +z and -1 towards -z.
void ResetPose(engine::GameObject* model, float facingZ)
{
    engine::Transform* t = model->transform();
    t->SetLocalScale(engine::Vector3::one());
    t->SetLocalPosition(engine::Vector3::zero());
    t->LookAt(engine::Vector3(0.0f, 0.0f, facingZ));
}

// A function-local static is built on the first call, so the slot exists whenever a preloader's
// Awake reaches it, whatever the order of static initialisation.
engine::Ref<ResourcePreLoader>& PreLoaderSlot()
{
    static engine::Ref<ResourcePreLoader> s_instance;
    return s_instance;
}

// One inactive instance of a model file under the container; none when the file is missing.
engine::GameObject* MakeParked(std::string_view path, engine::Transform* parent, bool resetScale)
{
    engine::GameObject* model = engine::ModelLibrary::Instantiate(path, parent, false);
    if (model && resetScale)
        model->transform()->SetLocalScale(engine::Vector3::one());
    return model;
}

} // namespace

void ResourceManager::StartPreloading(ON_FINISH_PRELOAD fnOnFinishPreload, engine::GameObject* hiddenObjectContainer)
{
    // Both members are stored before the loader is looked up, because the fallback finishes inside
    // this call: PreloadNow ends in OnResourcePreloaderComplete, which takes the callback, so it
    // runs before StartPreloading returns.
    m_fnOnFinishPreload = std::move(fnOnFinishPreload);
    m_hiddenObjectContainer = hiddenObjectContainer;
    ResourcePreLoader* loader = ResourcePreLoader::Instance();
    if (!loader) {
        PreloadNow(hiddenObjectContainer);
        return;
    }
    // Subscribing comes before the routine starts because CreateAll raises the event only when it
    // has a subscriber; without one the maps would stay in the loader and the callback would not
    // run.
    m_preloaderConnection = loader->OnCompleteLoadEvent.Subscribe(
        [this](ModelMap& a, ModelMap& b, ModelMap& c, ModelMap& d, ModelMap& e) {
            // The maps arrive by reference but are passed on as by-value parameters, so the
            // manager gets copies that refer to the same models and the loader's own maps stay
            // filled.
            OnResourcePreloaderComplete(a, b, c, d, e);
        });
    loader->StartRoutine(loader->LoadAndCreate(hiddenObjectContainer ? hiddenObjectContainer->transform() : nullptr));
}

// Uses a temporary preloader that nobody has subscribed to, so CreateAll raises no event and the
// maps are handed over directly. A callback left by StartPreloading still runs from here.
void ResourceManager::PreloadNow(engine::GameObject* hiddenObjectContainer)
{
    m_hiddenObjectContainer = hiddenObjectContainer;
    engine::GameObject* holder = engine::GameObject::Create("ResourcePreLoader");
    auto* loader = holder->AddComponent<ResourcePreLoader>();
    loader->CreateAll(hiddenObjectContainer ? hiddenObjectContainer->transform() : nullptr);
    OnResourcePreloaderComplete(loader->m_dicCharacterModel_UI, loader->m_dicCharacterModel_InGame,
                                loader->m_dicVehicleModel_UI, loader->m_dicVehicleModel_InGame,
                                loader->m_dicToyModel_InGame);
    // The models were created under the container and not under this holder, so destroying it does
    // not take them along.
    engine::Destroy(holder);
}

void ResourceManager::OnResourcePreloaderComplete(ModelMap uiCharacters, ModelMap gameCharacters, ModelMap uiVehicles,
                                                  ModelMap gameVehicles, ModelMap gameToys)
{
    // Disconnecting first keeps a later raise by the same loader from replacing the adopted maps.
    // PreloadNow also comes through here without having subscribed.
    m_preloaderConnection.Disconnect();
    m_uiCharacterModelList = std::move(uiCharacters);
    m_gameCharacterModelList = std::move(gameCharacters);
    m_uiVehicleModelList = std::move(uiVehicles);
    m_gameVehicleModelList = std::move(gameVehicles);
    m_gameToyModelList = std::move(gameToys);
    // The callback is moved to a local and the member emptied before the call, so it runs once,
    // and a callback that starts another preload can store a new one without it being wiped
    // afterwards. The explicit null is needed because a moved-from std::function has an
    // unspecified value.
    if (auto done = std::move(m_fnOnFinishPreload)) {
        m_fnOnFinishPreload = nullptr;
        done();
    }
}

// Looks the key up without inserting, resets the pose if there is a model, then raises the event
// before the caller receives the result. Acquiring does not check for a current holder: if a
// screen has character model K facing -1 and the run acquires K, the same object is turned to 1
// and its local position zeroed where it hangs.
engine::GameObject* ResourceManager::Acquire(const ModelMap& map, const std::string& key, float facingZ,
                                             ModelEvent& event, const void* requester)
{
    engine::GameObject* model = nullptr;
    auto it = map.find(key);
    if (it != map.end())
        model = it->second.get();
    if (model)
        ResetPose(model, facingZ);
    event.Raise(requester, model);
    return model;
}

// A null model is accepted: nothing is parked, but the event is still raised. Without a container
// the model becomes an inactive root object.
void ResourceManager::Release(engine::GameObject* model, ModelEvent& event, const void* requester)
{
    if (model) {
        ResetPose(model, 1.0f);
        // Without keeping the world position: the container's local frame is the model's rest pose.
        model->transform()->SetParent(m_hiddenObjectContainer ? m_hiddenObjectContainer->transform() : nullptr,
                                      false);
        model->SetActive(false);
    }
    event.Raise(requester, model);
}

// UI requests face the model towards -1 and in-game requests towards 1; for characters and
// vehicles that is the only difference, as both maps hold the same instances.
engine::GameObject* ResourceManager::AcquireUICharacterModel(const void* requester, int32_t idCharacter, int32_t idCostume)
{
    return Acquire(m_uiCharacterModelList, CostumeDataManager::CostumeIDString(idCharacter, idCostume), -1.0f,
                   OnCharacterModelAcquired, requester);
}

engine::GameObject* ResourceManager::AcquireGameCharacterModel(const void* requester, int32_t idCharacter, int32_t idCostume)
{
    return Acquire(m_gameCharacterModelList, CostumeDataManager::CostumeIDString(idCharacter, idCostume), 1.0f,
                   OnCharacterModelAcquired, requester);
}

void ResourceManager::ReleaseCharacterModel(const void* requester, engine::GameObject* model)
{
    Release(model, OnCharacterModelReleased, requester);
}

// The option index is ignored because models are keyed by vehicle ID alone, matching
// CreateVehicleModel, which makes one model per vehicle.
engine::GameObject* ResourceManager::AcquireUIVehicleModel(const void* requester, int32_t vehicleID, int32_t)
{
    return Acquire(m_uiVehicleModelList, VehicleDataManager::VehicleIDString(vehicleID), -1.0f,
                   OnVehicleModelAcquired, requester);
}

engine::GameObject* ResourceManager::AcquireGameVehicleModel(const void* requester, int32_t vehicleID, int32_t)
{
    return Acquire(m_gameVehicleModelList, VehicleDataManager::VehicleIDString(vehicleID), 1.0f,
                   OnVehicleModelAcquired, requester);
}

void ResourceManager::ReleaseVehicleModel(const void* requester, engine::GameObject* model)
{
    Release(model, OnVehicleModelReleased, requester);
}

engine::GameObject* ResourceManager::AcquireGameToyModel(const void* requester, int32_t toyCharacterID, int32_t toyCostumeID)
{
    return Acquire(m_gameToyModelList, ToyDataManager::GetToyIDString(toyCharacterID, toyCostumeID), 1.0f,
                   OnToyModelAcquired, requester);
}

void ResourceManager::ReleaseToyModel(const void* requester, engine::GameObject* model)
{
    Release(model, OnToyModelReleased, requester);
}

engine::Sprite ResourceManager::GetIcon(int32_t nItemID)
{
    if (auto it = m_loadedItemIconList.find(nItemID); it != m_loadedItemIconList.end())
        return it->second;
    engine::Sprite sprite = engine::Sprite::Load(std::string(SpritePath::ITEM_ICON) + ItemResourceName(nItemID));
    // Only a successful load is cached, so a missing icon is looked for again on every call.
    if (sprite)
        m_loadedItemIconList.emplace(nItemID, sprite);
    return sprite;
}

engine::Sprite ResourceManager::GetIcon(const Item& item)
{
    return GetIcon(item.ID());
}

engine::Sprite ResourceManager::GetIcon(const ProductData& product)
{
    // Set products are keyed by product ID in a cache of their own, so a product and an item with
    // the same number cannot receive each other's icon. Other products use the icon of their item,
    // or an empty sprite when they have no item data.
    if (product.IsSetProduct()) {
        const int32_t id = product.ID();
        if (auto it = m_loadedSetProductIconList.find(id); it != m_loadedSetProductIconList.end())
            return it->second;
        engine::Sprite sprite = engine::Sprite::Load(std::string(SpritePath::EVENT_PRODUCT_ICON) + std::to_string(id));
        if (sprite)
            m_loadedSetProductIconList.emplace(id, sprite);
        return sprite;
    }
    auto data = product.ItemData();
    return data ? GetIcon(data->ID) : engine::Sprite{};
}

engine::Sprite ResourceManager::GetVehicleSkillIconMini(VehicleSkillType type)
{
    const auto key = static_cast<int32_t>(type);
    if (auto it = m_loadedVehicleSkillMiniIconList.find(key); it != m_loadedVehicleSkillMiniIconList.end())
        return it->second;
    std::string_view name = EnumNames::NameOf(type, kVehicleSkillTypeNames);
    // A type without a name has no file to look for, so it returns an empty sprite before any load
    // and leaves the cache untouched.
    if (name.empty())
        return {};
    engine::Sprite sprite = engine::Sprite::Load(std::string(SpritePath::VEHICLE_SKILL_ICON_MINI) + std::string(name));
    if (sprite)
        m_loadedVehicleSkillMiniIconList.emplace(key, sprite);
    return sprite;
}

// The file name follows the same rule as the item's icon, enumeration name or else decimal ID,
// under a different path prefix.
engine::GameObject* ResourceManager::LoadItemModel(int32_t eItemID, engine::Transform* parent)
{
    return engine::ModelLibrary::Instantiate(std::string(ModelPath::ITEM) + ItemResourceName(eItemID), parent, true);
}

ResourcePreLoader* ResourcePreLoader::Instance()
{
    return PreLoaderSlot().get();
}

void ResourcePreLoader::Awake()
{
    // The first preloader to wake keeps the slot; later ones leave it alone while it is occupied.
    if (!PreLoaderSlot())
        PreLoaderSlot() = this;
}

void ResourcePreLoader::OnDestroy()
{
    // Whichever preloader goes, the slot is cleared.
    PreLoaderSlot() = nullptr;
}

engine::Routine ResourcePreLoader::LoadAndCreate(engine::Transform* parent)
{
    // Held through a Ref and not as the raw pointer, because the transform could be destroyed
    // during the one-frame wait.
    engine::Ref<engine::Transform> holder = parent;
    co_await engine::NextFrame();
    CreateAll(holder.get());
}

void ResourcePreLoader::CreateAll(engine::Transform* parent)
{
    CreateCharacterModel(parent);
    CreateVehicleModel(parent);
    CreateToyModel(parent);
    // The maps are complete before the event goes out. Without a subscriber they simply stay in
    // the members, where PreloadNow reads them.
    if (OnCompleteLoadEvent.HasSubscribers())
        OnCompleteLoadEvent.Raise(m_dicCharacterModel_UI, m_dicCharacterModel_InGame, m_dicVehicleModel_UI,
                                  m_dicVehicleModel_InGame, m_dicToyModel_InGame);
}

void ResourcePreLoader::CreateCharacterModel(engine::Transform* parent)
{
    m_dicCharacterModel_UI.clear();
    m_dicCharacterModel_InGame.clear();
    const CostumeDataManager& costumes = CostumeDataManager::Instance();
    for (const CharacterData& character : CharacterDataManager::Instance().CharacterDataArray()) {
        for (const CostumeData& costume : costumes.GetCostumeDataByCharacterID(character.CharacterID)) {
            engine::GameObject* model =
                MakeParked(std::string(ModelPath::CHARACTER) + costume.PrefabUIModelFile, parent, true);
            if (!model) {
                engine::Log::Warning("Load CharacetModel fail: ", costume.PrefabUIModelFile);
                // A costume whose model fails to load gets no entry, so acquiring its key later
                // yields null and the other costumes are unaffected.
                continue;
            }
            const std::string key = CostumeDataManager::CostumeIDString(character.CharacterID, costume.CostumeID);
            // Both maps point to the one instance, so a costume costs a single model however it is
            // requested.
            m_dicCharacterModel_UI[key] = model;
            m_dicCharacterModel_InGame[key] = model;
        }
    }
}

void ResourcePreLoader::CreateVehicleModel(engine::Transform* parent)
{
    m_dicVehicleModel_UI.clear();
    m_dicVehicleModel_InGame.clear();
    for (const auto& vehicle : VehicleDataManager::Instance().GetVehicleDataList()) {
        if (!vehicle)
            continue;
        // Vehicles without an option or a model file name are skipped silently; only a named file
        // that fails to load is logged.
        auto option = vehicle->GetOption();
        if (!option || option->PrefabUIModelFile.empty())
            continue;
        engine::GameObject* model = MakeParked(std::string(ModelPath::VEHICLE) + option->PrefabUIModelFile, parent, true);
        if (!model) {
            engine::Log::Warning("Load Vehiecle fail: ", option->PrefabUIModelFile);
            continue;
        }
        const std::string key = VehicleDataManager::VehicleIDString(vehicle->ID);
        m_dicVehicleModel_UI[key] = model;
        m_dicVehicleModel_InGame[key] = model;
    }
}

void ResourcePreLoader::CreateToyModel(engine::Transform* parent)
{
    m_dicToyModel_InGame.clear();
    for (const auto& [characterId, rows] : ToyDataManager::Instance().GetToyDataList()) {
        for (const ToyData& toy : rows) {
            // Toys keep their file's own scale while parked, but acquiring one sets it to one like
            // the other models. A toy that fails to load is left out without a warning.
            engine::GameObject* model = MakeParked(std::string(ModelPath::TOY) + toy.PrefabName, parent, false);
            if (model)
                m_dicToyModel_InGame[ToyDataManager::GetToyIDString(toy.CharacterID, toy.CostumeID)] = model;
        }
    }
}

} // namespace zib
