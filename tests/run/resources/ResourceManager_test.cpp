/*
 * The tests write small model and picture files and CSV tables into a temporary asset folder, then
 * run ResourceManager against them and check what it builds, hands out and takes back. Data flows
 * from table rows to preloaded model instances parked under an inactive container, from there to a
 * requester through the acquire calls, and back to the container through the release calls. The
 * tables and caches are static or singleton state that outlives a test, so the fixture empties
 * them on both sides of each one. The tables and the files they name must exist before preloading
 * starts.
 */
#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/DataTestSupport.hpp"
#include "data/content/CharacterDataManager.hpp"
#include "data/content/CostumeDataManager.hpp"
#include "data/content/ToyDataManager.hpp"
#include "data/content/VehicleDataManager.hpp"
#include "engine/app/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/resources/ModelLibrary.hpp"
#include "engine/ui/Sprite.hpp"
#include "run/resources/ResourceManager.hpp"

using namespace engine;
using namespace zib;
namespace fs = std::filesystem;

namespace {

class ResourceManagerTest : public ::testing::Test {
protected:
    // The members are already constructed when this body runs, so the Application exists before
    // the first GameObject is created. The static caches are emptied first, because a model or
    // sprite left by an earlier test would hide a file that this test leaves out on purpose.
    ResourceManagerTest()
    {
        ModelLibrary::Clear();
        Sprite::ClearCache();
        ResourceManager::DataClear();
        container = GameObject::Create("HiddenModels");
        container->SetActive(false);
    }
    // This body runs before the members are destroyed, so cached models and sprites are let go
    // while the Application and the asset folder still exist.
    ~ResourceManagerTest() override
    {
        ResourceManager::DataClear();
        ModelLibrary::Clear();
        Sprite::ClearCache();
        // The list type is spelled out because four pointers to different manager classes give no
        // common type to deduce.
        for (DataLoader* d : std::initializer_list<DataLoader*>{&CharacterDataManager::Instance(), &CostumeDataManager::Instance(),
                                                                 &ToyDataManager::Instance(), &VehicleDataManager::Instance()})
            d->DataClear();
    }

    // Writes the smallest model these tests need: a named root with one child, "Bip001". The path
    // is relative to the asset folder and has no extension. The name is separate from the path
    // because the tests recognise an instance by its root's name, as in "CatC(Clone)".
    void Model(const std::string& path, const std::string& name) const
    {
        const fs::path file = assets.Dir() / (path + ".json");
        fs::create_directories(file.parent_path());
        // The temporary stream closes at the end of this statement, so the file is complete before
        // a load can read it.
        std::ofstream(file) << R"({"version": 1, "root": {"name": ")" << name << R"(", "children": [{"name": "Bip001"}]}})";
    }
    // Writes a plain 4 by 4 picture with four channels: 4 * 4 * 4 = 64 bytes of value 200, with a
    // row stride of 4 * 4 = 16 bytes. A failed write returns 0 and fails the test, though the
    // assertion only leaves this helper and the caller goes on.
    void Png(const std::string& path) const
    {
        const fs::path file = assets.Dir() / (path + ".png");
        fs::create_directories(file.parent_path());
        std::vector<unsigned char> pixels(4 * 4 * 4, 200);
        ASSERT_NE(stbi_write_png(file.c_str(), 4, 4, 4, pixels.data(), 16), 0);
    }

    // Characters 0 and 1; costume 0_1 and toy 0_1 have no model file; costume 1_0 is listed twice.
    void LoadTables()
    {
        // An ASSERT here returns from LoadTables alone, so a rejected table marks the test as
        // failed while the test body still runs on.
        ASSERT_TRUE(CharacterDataManager::Instance().SetData("CharacterID,VoicePitch\n0,1\n1,1\n"));
        ASSERT_TRUE(CostumeDataManager::Instance().SetData(
            "CharacterID,CostumeID,PrefabUIModelFile,PrefabGameModelFile,PaymentType,Price,NeedBaseCostume\n"
            "0,0,CatA,CatA,COIN,0,0\n0,1,Missing,Missing,COIN,0,0\n1,0,CatB,CatB,COIN,0,0\n1,0,CatC,CatC,COIN,0,0\n"));
        ASSERT_TRUE(ToyDataManager::Instance().SetData(
            "CharacterID,CostumeID,PrefabGameModelFile,PaymentType,Price,NeedBaseCostume\n"
            "0,0,ToyA,COIN,0,0\n0,1,NoToy,COIN,0,0\n"));
        // Vehicle 1 leaves both model columns empty, which is a different case from naming a file
        // that isn't there.
        ASSERT_TRUE(VehicleDataManager::Instance().SetData(
            "VehicleID,Index,PrefabUIModelFile,PrefabGameModelFile,PaymentType,Price,Skills,UIPostionY,UIScale\n"
            "0,0,WingA,WingA,COIN,0,,0,1\n1,0,,,COIN,0,,0,1\n"));
        // Files are written for the names the tables use except "Missing" and "NoToy". Those two
        // rows therefore reach the loader with a name but no file behind it.
        Model("ArtResources/Prefabs/Character/CatA", "CatA");
        Model("ArtResources/Prefabs/Character/CatB", "CatB");
        Model("ArtResources/Prefabs/Character/CatC", "CatC");
        Model("ArtResources/Prefabs/Toy/ToyA", "ToyA");
        Model("ArtResources/Prefabs/Wing/WingA", "WingA");
    }

    Application app;
    zibtest::TempAssets assets;
    GameObject* container = nullptr;
};

// Of the four costume rows, 0_1 fails and the two rows for 1_0 share a key, which leaves two map
// entries, 0_0 and 1_0. Toy 0_1 fails too, and vehicle 1 has nothing to load.
TEST_F(ResourceManagerTest, PreloadMakesOneParkedModelPerKeyAndLogsOnlyMissingCharactersAndVehicles)
{
    LoadTables();
    LogCapture log;
    ResourceManager& rm = ResourceManager::Instance();
    bool finished = false;
    GameObject* loaderObject = GameObject::Create("Loading");
    loaderObject->AddComponent<ResourcePreLoader>();
    // The callback writes to a local by reference, so the frame that calls it has to be stepped
    // inside this test.
    rm.StartPreloading([&] { finished = true; }, container);
    EXPECT_FALSE(finished) << "the models come one frame later";
    app.Step();
    ASSERT_TRUE(finished);

    EXPECT_EQ(rm.gameCharacterModels().size(), 2u);
    EXPECT_EQ(rm.gameCharacterModels().count("0_1"), 0u);
    // The row for costume 0_1 names "Missing" in both its UI and its game column, yet it is
    // reported once.
    EXPECT_EQ(log.Count("Load CharacetModel fail"), 1);
    EXPECT_EQ(log.Count("Load Vehiecle fail"), 0) << "a vehicle without a file name is skipped, not missing";
    EXPECT_EQ(rm.gameToyModels().size(), 1u);
    ASSERT_EQ(rm.gameVehicleModels().size(), 1u);

    // The later row of a duplicated key wins in both maps; the earlier instance stays parked unreferenced.
    const void* requester = this;
    GameObject* ui = rm.AcquireUICharacterModel(requester, 1, 0);
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->name(), "CatC(Clone)");
    // Five children are CatA, CatB, CatC, ToyA and WingA. CatB is counted although no key leads to
    // it any more, and no costume has a second copy for the UI.
    EXPECT_EQ(container->transform()->childCount(), 5);
    for (const auto& child : container->children())
        EXPECT_FALSE(child->activeSelf());
}

// The UI and the game share one instance per costume, so the latest acquire decides which way it
// faces: z is -1 after the UI call and +1 after the game call. Code holding the pointer from an
// earlier acquire sees the model turn as well.
TEST_F(ResourceManagerTest, AcquireTurnsTheSharedInstanceAndRaisesItsEventEvenForNone)
{
    LoadTables();
    ResourceManager& rm = ResourceManager::Instance();
    rm.PreloadNow(container);

    std::vector<std::pair<const void*, GameObject*>> acquired;
    Connection c = rm.OnCharacterModelAcquired.Subscribe([&](const void* who, GameObject* m) { acquired.emplace_back(who, m); });
    int requesterTag = 0;
    GameObject* ui = rm.AcquireUICharacterModel(&requesterTag, 0, 0);
    ASSERT_NE(ui, nullptr);
    EXPECT_NEAR(ui->transform()->forward().z, -1.0f, 1e-4f);
    EXPECT_FALSE(ui->activeSelf()) << "acquiring neither activates nor re-parents";
    GameObject* game = rm.AcquireGameCharacterModel(&requesterTag, 0, 0);
    EXPECT_EQ(game, ui);
    EXPECT_NEAR(game->transform()->forward().z, 1.0f, 1e-4f);

    EXPECT_EQ(rm.AcquireGameCharacterModel(&requesterTag, 0, 1), nullptr);
    EXPECT_EQ(rm.AcquireGameToyModel(&requesterTag, 0, 1), nullptr);
    EXPECT_NE(rm.AcquireGameVehicleModel(&requesterTag, 0, 3), nullptr) << "the option index plays no part";
    // Three events come from the UI call, the game call and the failed game call for 0_1. The toy
    // and vehicle calls in between add nothing to this list.
    ASSERT_EQ(acquired.size(), 3u);
    EXPECT_EQ(acquired[2].first, &requesterTag);
    EXPECT_EQ(acquired[2].second, nullptr);
}

// The toy is taken straight from the map, not through an acquire, to show that release keeps no
// account of who holds a model.
TEST_F(ResourceManagerTest, ReleaseParksAndRaisesAlsoForAModelNeverAcquired)
{
    LoadTables();
    ResourceManager& rm = ResourceManager::Instance();
    rm.PreloadNow(container);
    GameObject* holder = GameObject::Create("Screen");
    // The holder stands away from the origin so that a release which kept the toy's world position
    // would show up as a non-zero local position.
    holder->transform()->SetPosition(Vector3(5, 1, 2));
    GameObject* toy = rm.gameToyModels().at("0_0").get();
    ASSERT_NE(toy, nullptr);
    toy->transform()->SetParent(holder->transform(), false);
    toy->SetActive(true);

    int released = 0;
    // Adding the comparison counts only releases that carry this very toy.
    Connection c = rm.OnToyModelReleased.Subscribe([&](const void*, GameObject* m) { released += m == toy; });
    rm.ReleaseToyModel(this, toy);
    EXPECT_EQ(released, 1);
    EXPECT_EQ(toy->transform()->parent(), container->transform());
    EXPECT_EQ(toy->transform()->localPosition(), Vector3::zero());
    EXPECT_FALSE(toy->activeSelf());

    // Destroying the holder afterwards leaves the parked model alone.
    Destroy(holder);
    // The step lets the holder's destruction take effect. Had the toy still been its child, it
    // would have gone with it.
    app.Step();
    EXPECT_FALSE(toy->IsDestroyed());
    rm.ReleaseCharacterModel(this, nullptr); // nothing to park: only the event
}

TEST_F(ResourceManagerTest, IconsCacheHitsOnlyAndNameUnknownIdsByNumber)
{
    ResourceManager& rm = ResourceManager::Instance();
    EXPECT_FALSE(rm.GetIcon(2)) << "no picture yet";
    Png("Sprite/ItemIcon/COIN");
    Sprite coin = rm.GetIcon(2);
    ASSERT_TRUE(coin) << "a miss is not cached: the next call loads again";
    EXPECT_EQ(coin.name(), "COIN");
    // With the file gone, a second load could only fail, so an equal sprite must come from the
    // cache.
    fs::remove(assets.Dir() / "Sprite/ItemIcon/COIN.png");
    EXPECT_EQ(rm.GetIcon(2), coin) << "a hit is cached";

    // Id 777 has no name of its own, so its number serves as the file name, whereas id 2 is looked
    // up as "COIN".
    Png("Sprite/ItemIcon/777");
    EXPECT_EQ(rm.GetIcon(777).name(), "777");
    Png("Sprite/VehicleSkill/Mini/Glide");
    EXPECT_EQ(rm.GetVehicleSkillIconMini(VehicleSkillType::Glide).name(), "Glide");
    // A value outside the named skills has to give an empty sprite, not an error.
    EXPECT_FALSE(rm.GetVehicleSkillIconMini(static_cast<VehicleSkillType>(99)));

    Model("ArtResources/Prefabs/Item/COIN", "COIN");
    // Item models differ from the costume, toy and vehicle models: they are not shared, so two
    // calls for the same id give two separate objects. An id without a model file gives null.
    GameObject* a = rm.LoadItemModel(2);
    GameObject* b = rm.LoadItemModel(2);
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a, b) << "a new instance each call";
    EXPECT_EQ(rm.LoadItemModel(12345), nullptr);
}

} // namespace
