/*
 * Loads model files into template objects, copies them into the scene and checks that the copies
 * look, animate and collide as the files say. The ModelTest fixture points the asset directory at
 * the test models and names the layer they use, and its destructor drops the cached templates and
 * controllers. Load gives the inactive template, which Instantiate and ObjectPool copy, so several
 * tests compare a copy with its template. The ModelFileParse tests hand JSON text straight to the
 * parser and need neither an Application nor files.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorController.hpp"
#include "engine/app/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Paths.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/CapsuleCollider.hpp"
#include "engine/physics/LayerMask.hpp"
#include "engine/physics/MeshCollider.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/pool/ObjectPool.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/resources/ModelFile.hpp"
#include "engine/resources/ModelLibrary.hpp"

using namespace engine;

namespace {

// Serves both as a layer index and, shifted as 1 << 8, as the mask for raycasts.
constexpr int kGroundLayer = 8;

// The fixture models live under tests/fixtures/models, laid out like assets/.
class ModelTest : public ::testing::Test {
protected:
    // The app member is constructed before this body runs, so the engine is up when the paths and
    // layers are set. The layer has to be named before a model is loaded, since the parser refuses
    // a layer name it does not know.
    ModelTest()
    {
        Paths::SetAssetsDir(ZIB_FIXTURE_DIR "/models");
        LayerMask::SetLayerName(kGroundLayer, "Ground");
    }
    // This body runs before app is destroyed, so the templates are released while the engine still
    // exists. The caches are reached through static calls and would otherwise carry over into the
    // next test.
    ~ModelTest() override
    {
        ModelLibrary::Clear();
        AnimatorController::ClearCache();
        Paths::SetAssetsDir({});
    }
    Application app;
};

// Paths below the assets directory, without a file extension. The same string is the name a model
// is loaded by and the prefix of its error messages.
const char* kCat = "ArtResources/Prefabs/Character/TestCat";
const char* kBus = "ArtResources/Prefabs/Obstacle/TestBus";

} // namespace

TEST_F(ModelTest, CharacterCopyKeepsItsNamedBonesAndAnimatesThem)
{
    GameObject* holder = GameObject::Create("Holder");
    GameObject* cat = ModelLibrary::Instantiate(kCat, holder->transform());
    ASSERT_NE(cat, nullptr);
    EXPECT_EQ(cat->name(), "TestCat(Clone)");
    Transform* root = cat->transform();
    for (const char* path : {"Bip001", "Bip001/Bip001 Spine1/Bip001 Head/Bip001 HeadNub", "Bip001/Bip001 L Foot",
                             "Bip001/Bip001 R Foot", "Bip001/Bip001 Spine1/Point_Jetpack", "Dummy001"})
        EXPECT_NE(root->Find(path), nullptr) << path;
    Transform* gold = root->Find("Bip001/Bip001 Spine1/Bone_Gold");
    ASSERT_NE(gold, nullptr);
    // The node is switched off in the model, and the copy has to keep that. Find still reaches it,
    // since it looks at inactive children too.
    EXPECT_FALSE(gold->gameObject()->activeSelf());
    // Compared as a rotation and not as angles, because different Euler angles can describe the
    // same turn.
    EXPECT_TRUE(root->Find("Dummy001")->localRotation() == Quaternion::Euler(0.0f, 180.0f, 0.0f));
    // A world position, which equals the height in the file because the holder and the cat stand
    // at the origin.
    EXPECT_TRUE(root->Find("Bip001")->position() == Vector3(0.0f, 0.9f, 0.0f));

    auto* head = root->Find("Bip001/Bip001 Spine1/Bip001 Head")->GetComponent<MeshRenderer>();
    ASSERT_NE(head, nullptr);
    EXPECT_FLOAT_EQ(head->sharedMaterial()->color().g, 0.65f);
    ASSERT_NE(head->mesh(), nullptr);
    EXPECT_GT(head->mesh()->vertexCount(), 0);

    // The copy's animator drives the copy's own feet, not the template's.
    Animator* animator = Animator::FindFirst(cat);
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->i_lookAtNode, "Bip001 Head");
    // The default state is already running without a call to Play, because the copy was created
    // active.
    EXPECT_TRUE(animator->IsInState("idle0"));
    animator->Play("run");
    app.Step(9); // 0.15 s of a 0.6 s stride at 60 fps
    Transform* foot = root->Find("Bip001/Bip001 L Foot");
    // Nine steps are a quarter of the stride, where the left foot has risen by 1 from its rest
    // height of -0.8.
    EXPECT_NEAR(foot->localPosition().y, 0.2f, 1e-4f);
    // Returns the template already in memory. Its foot must still be at the rest height, or the
    // animation would have leaked into the template and into every later copy.
    GameObject* original = ModelLibrary::Load(kCat);
    EXPECT_NEAR(original->transform()->Find("Bip001/Bip001 L Foot")->localPosition().y, -0.8f, 1e-6f);
    EXPECT_FALSE(original->activeInHierarchy());
}

TEST_F(ModelTest, ObstacleCopyHasItsCollidersLayersTagAndBody)
{
    GameObject* bus = ModelLibrary::Instantiate(kBus);
    ASSERT_NE(bus, nullptr);
    EXPECT_EQ(bus->tag(), "Obstacle");
    auto* body = bus->GetComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->isKinematic());

    Transform* t = bus->transform();
    auto* head = t->Find("BusHead")->GetComponent<BoxCollider>();
    ASSERT_NE(head, nullptr);
    EXPECT_TRUE(head->size() == Vector3(2.5f, 5.0f, 10.5f));
    EXPECT_TRUE(head->center() == Vector3(0.0f, 2.5f, 0.0f));
    EXPECT_FALSE(head->isTrigger());
    EXPECT_EQ(head->gameObject()->layer(), kGroundLayer);
    // Material settings are read through the shared material, as the copy is not expected to have
    // changed them.
    EXPECT_EQ(head->gameObject()->GetComponent<MeshRenderer>()->sharedMaterial()->shader(), "Unlit");
    auto* roof = t->Find("Roof")->GetComponent<BoxCollider>();
    // The roof is a trigger on the same layer as the solid head, so the raycast further down has
    // to tell them apart by more than the layer.
    EXPECT_TRUE(roof->isTrigger());
    EXPECT_EQ(roof->gameObject()->layer(), kGroundLayer);
    EXPECT_FLOAT_EQ(t->Find("Wheel")->GetComponent<SphereCollider>()->radius(), 0.4f);
    EXPECT_EQ(t->Find("Pole")->GetComponent<CapsuleCollider>()->direction(), CapsuleCollider::kAxisY);

    // The inline mesh carries its vertex colours and backs the mesh collider.
    GameObject* ramp = t->Find("Ramp")->gameObject();
    const Mesh* mesh = ramp->GetComponent<MeshRenderer>()->mesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->vertexCount(), 4);
    EXPECT_EQ(mesh->triangleCount(), 2);
    EXPECT_FLOAT_EQ(mesh->colors()[3].a, 0.5f);
    // The collider uses the very mesh that is drawn, not an equal copy, so the two can't drift
    // apart.
    EXPECT_EQ(ramp->GetComponent<MeshCollider>()->sharedMesh().get(), mesh);

    // The copy is in the physics world, the template is not.
    RaycastHit hit;
    // The ray starts at z 20, at height 2, and runs towards -z. The head's box is 10.5 deep and
    // centred on z 0, so its near face lies at 5.25 and the distance is 20 - 5.25 = 14.75.
    // Triggers are ignored, so the roof can't be the hit.
    ASSERT_TRUE(Physics::Raycast({0.0f, 2.0f, 20.0f}, Vector3::back(), hit, 100.0f, 1 << kGroundLayer,
                                 QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->gameObject(), head->gameObject());
    EXPECT_NEAR(hit.distance, 14.75f, 1e-4f);
    Destroy(bus);
    // Here no layer mask is given, so a collider of the template would be found as well if it had
    // entered the physics world. It also shows that destroying the bus removes its colliders at
    // once.
    EXPECT_FALSE(Physics::Raycast({0.0f, 2.0f, 20.0f}, Vector3::back(), 100.0f));
}

TEST_F(ModelTest, TemplatesAreLoadedOnceAndCopiesCanStartInactive)
{
    GameObject* first = ModelLibrary::Load(kCat);
    ASSERT_NE(first, nullptr);
    // The same pointer comes back, so the second call did not build the model again.
    EXPECT_EQ(ModelLibrary::Load(kCat), first);
    // The last argument leaves the copy switched off, while the one made without it is active from
    // the start.
    GameObject* a = ModelLibrary::Instantiate(kCat, nullptr, false);
    GameObject* b = ModelLibrary::Instantiate(kCat);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_TRUE(b->activeInHierarchy());
    // An inactive copy's animator has not woken: activating it starts the default state.
    a->SetActive(true);
    EXPECT_TRUE(Animator::FindFirst(a)->IsInState("idle0"));
}

TEST_F(ModelTest, PoolsSpawnCopiesOfAModelTemplate)
{
    ObjectPool* pool = ObjectPool::Create("Default");
    ASSERT_TRUE(pool->CreateTemplatePool(ModelLibrary::Load(kBus), "Bus", 2));
    GameObject* track = GameObject::Create("Track");
    // The spawned bus is placed under the track, so its colliders must follow the parent to z 30
    // for the forward ray to reach them within 100 units.
    track->transform()->SetPosition({0.0f, 0.0f, 30.0f});
    GameObject* bus = pool->Spawn("Bus", track->transform());
    ASSERT_NE(bus, nullptr);
    EXPECT_TRUE(bus->transform()->Find("BusHead")->gameObject()->activeInHierarchy());
    EXPECT_TRUE(Physics::Raycast({0.0f, 2.0f, 0.0f}, Vector3::forward(), 100.0f, 1 << kGroundLayer));
    // Despawning hands the bus back to the pool without a Destroy, and its colliders must still
    // leave the physics world right away.
    pool->Despawn(bus);
    EXPECT_FALSE(Physics::Raycast({0.0f, 2.0f, 0.0f}, Vector3::forward(), 100.0f, 1 << kGroundLayer));
}

TEST_F(ModelTest, MissingAndBrokenFilesGiveNoneAndNameTheFault)
{
    // Starts the capture before the first load, so the counts below cover the messages of all
    // three attempts.
    LogCapture log;
    EXPECT_EQ(ModelLibrary::Load("ArtResources/Prefabs/Toy/Nothing"), nullptr);
    EXPECT_EQ(log.Count("", LogLevel::Warning), 0); // a missing toy is an ordinary miss
    // Instantiate passes on the failure of the load as null. The message names the model, the node
    // by its path from the root and the entry in the collider list, so the fault can be found in
    // the file.
    EXPECT_EQ(ModelLibrary::Instantiate("ArtResources/Prefabs/Obstacle/Broken"), nullptr);
    EXPECT_EQ(log.Count("ArtResources/Prefabs/Obstacle/Broken: node 'Broken/Wheel': colliders[0]: kind \"cone\"",
                        LogLevel::Error),
              1);
    // The model itself can be read, but a controller it refers to is missing. That fails the whole
    // model instead of giving one that does not animate.
    EXPECT_EQ(ModelLibrary::Load("ArtResources/Prefabs/Obstacle/NoController"), nullptr);
    EXPECT_EQ(log.Count("node 'Sign/Board': animator controller \"ArtResources/Animators/Missing\" cannot be loaded",
                        LogLevel::Error),
              1);
    // Nothing half-built is left behind.
    EXPECT_EQ(GameObject::Find("Sign"), nullptr);
}

TEST(ModelFileParse, MalformedModelsFailNamingFileAndNode)
{
    struct Case {
        const char* label;
        std::string json;
        const char* fragment;
    };
    // Forty nested nodes with a leaf inside, closed in matching number, so the text is valid JSON
    // and the depth is its one fault.
    const std::string deep = [] {
        std::string s = "{\"root\": ";
        for (int i = 0; i < 40; ++i)
            s += "{\"name\": \"n\", \"children\": [";
        s += "{\"name\": \"leaf\"}";
        for (int i = 0; i < 40; ++i)
            s += "]}";
        return s + "}";
    }();
    // Apart from the fault under test the models are kept minimal, so the expected fragment names
    // that fault. Three vertices allow the indices 0 to 2, so 3 is the first one past the end. The
    // vertex at 3e37 still fits a float, so it is the range check that refuses it and not a test
    // for infinity. The 100,000 brackets make "root" an array, yet the error is about nesting, so
    // the depth is checked before the type of the value.
    const Case cases[] = {
        {"not json", "{\"root\": {", "is not valid JSON"},
        {"no root", "{}", "\"root\" is missing"},
        {"version", R"({"version": 2, "root": {"name": "a"}})", "\"version\" must lie in 1..1"},
        {"nameless", R"({"root": {"position": [0, 0, 0]}})", "root: \"name\" is missing"},
        {"typo", R"({"root": {"name": "Cat", "postion": [0, 0, 0]}})", "node 'Cat': unknown key \"postion\""},
        {"short vector", R"({"root": {"name": "Cat", "children": [{"name": "Head", "scale": [1, 1]}]}})",
         "node 'Cat/Head': \"scale\" must be an array of 3 numbers"},
        {"nan", R"({"root": {"name": "Cat", "position": [0, "up", 0]}})", "must be a number"},
        {"unnamed layer", R"({"root": {"name": "Cat", "layer": "NoSuchLayer"}})", "layer \"NoSuchLayer\" has not been named"},
        {"layer range", R"({"root": {"name": "Cat", "layer": 40}})", "\"layer\" must lie in 0..31"},
        {"two kinds of mesh", R"({"root": {"name": "M", "mesh": {"primitive": "box", "vertices": [[0, 0, 0]]}}})",
         "needs either a \"primitive\" or \"vertices\""},
        {"unknown primitive", R"({"root": {"name": "M", "mesh": {"primitive": "torus"}}})", "primitive \"torus\""},
        {"zero size", R"({"root": {"name": "M", "mesh": {"primitive": "box", "size": [1, 0, 1]}}})",
         "\"size\" must be positive"},
        {"index past vertices",
         R"({"root": {"name": "M", "mesh": {"vertices": [[0, 0, 0], [1, 0, 0], [0, 1, 0]], "triangles": [0, 1, 3]}}})",
         "\"triangles\"[2] is 3, but there are only 3 vertices"},
        {"partial triangle", R"({"root": {"name": "M", "mesh": {"vertices": [[0, 0, 0], [1, 0, 0]], "triangles": [0, 1]}}})",
         "whole triangles"},
        {"negative index",
         R"({"root": {"name": "M", "mesh": {"vertices": [[0, 0, 0], [1, 0, 0], [0, 1, 0]], "triangles": [0, 1, -2]}}})",
         "must be a vertex index"},
        {"colour count",
         R"({"root": {"name": "M", "mesh": {"vertices": [[0, 0, 0], [1, 0, 0], [0, 1, 0]], "triangles": [0, 1, 2], "colors": ["#FFFFFF"]}}})",
         "one entry per vertex"},
        {"bad colour", R"({"root": {"name": "M", "mesh": {"primitive": "box", "color": "#GG0000"}}})", "is not a colour"},
        {"bright colour", R"({"root": {"name": "M", "mesh": {"primitive": "box", "color": [2, 0, 0]}}})", "lie in 0..1"},
        {"mesh collider without mesh", R"({"root": {"name": "C", "colliders": [{"kind": "mesh"}]}})",
         "a mesh collider needs a mesh"},
        {"capsule axis", R"({"root": {"name": "C", "colliders": [{"kind": "capsule", "direction": "w"}]}})",
         "direction \"w\""},
        {"trigger type", R"({"root": {"name": "C", "colliders": [{"kind": "box", "trigger": "yes"}]}})",
         "\"trigger\" must be true or false"},
        {"body mass", R"({"root": {"name": "B", "rigidbody": {"mass": 0}}})", "\"mass\" must lie in"},
        {"animator without controller", R"({"root": {"name": "A", "animator": {"lookAt": "Head"}}})",
         "node 'A': animator: \"controller\" is missing"},
        {"too deep", deep, "nests deeper than"},
        {"a hostile nest", "{\"root\": " + std::string(100000, '[') + std::string(100000, ']') + "}", "nests deeper than"},
        {"absurd vertex",
         R"({"root": {"name": "M", "mesh": {"vertices": [[0, 0, 0], [3e37, 0, 0], [0, 1, 0]], "triangles": [0, 1, 2]}}})",
         "must lie within"},
        {"children not a list", R"({"root": {"name": "A", "children": {"name": "B"}}})", "\"children\" must be an array"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::string error;
        EXPECT_FALSE(ModelFile::Parse(c.json, "Prefabs/Test", &error).has_value());
        // Searching backwards from position 0 can match at the very start and nowhere else, so
        // this checks that the message begins with the file's name.
        EXPECT_EQ(error.rfind("Prefabs/Test: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
    }
}

TEST(ModelFileParse, NodeAndChildCountsAreBounded)
{
    // Makes one node with n children. The comma goes before every child except the first, since
    // JSON allows none at the end of a list.
    auto group = [](int n) {
        std::string s = "{\"name\": \"g\", \"children\": [";
        for (int i = 0; i < n; ++i)
            s += std::string(i ? "," : "") + "{\"name\": \"n\"}";
        return s + "]}";
    };
    // Five groups of 1,000 pass the per-list limit but not the file's.
    std::string many = "{\"root\": {\"name\": \"r\", \"children\": [";
    // The whole file holds the root, 5 groups and 5,000 children, which is 5,006 nodes against a
    // limit of 4,096.
    for (int i = 0; i < 5; ++i)
        many += std::string(i ? "," : "") + group(1000);
    many += "]}}";
    std::string error;
    EXPECT_FALSE(ModelFile::Parse(many, "big", &error).has_value());
    EXPECT_NE(error.find("more than 4096 nodes"), std::string::npos) << error;
    // With 1,101 nodes this is well under the limit for the file, so the refusal comes from the
    // length of the one list.
    EXPECT_FALSE(ModelFile::Parse("{\"root\": " + group(1100) + "}", "wide", &error).has_value());
    EXPECT_NE(error.find("\"children\" has 1100 entries"), std::string::npos) << error;
    // A list of 1,000 still passes, which also shows that none of the five groups above was
    // refused for its own length.
    EXPECT_TRUE(ModelFile::Parse("{\"root\": " + group(1000) + "}", "fine", &error).has_value()) << error;
}
