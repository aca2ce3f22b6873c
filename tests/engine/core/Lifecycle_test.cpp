/*
 * Drives components through creation, activation, reparenting, cloning and destruction, and
 * compares the callbacks they get with an expected list. Components append lines to a log that the
 * fixture owns and publishes through a global pointer; Take() returns the lines gathered since the
 * last call and empties the log. Start and Update show up during app.Step(), while Awake,
 * OnEnable, OnDisable and OnDestroy are logged inside the call that causes them. Tests therefore
 * call Take() to drop setup lines before the part they check.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"

using namespace engine;

namespace {

// Null outside a running LifecycleTest; the components check it before they write.
std::vector<std::string>* g_log = nullptr;

// Writes every callback it gets as "<name>.<Callback>".
class Recorder : public Component {
public:
    // Replaces the object's name in the log when set. It is copied along with the component, so a
    // clone logs under the same tag as its template.
    std::string tagName;
    Ref<Recorder> other; // redirected into the copy by Instantiate
    // Runs after the "Update" line is written, so whatever it triggers is logged behind that line.
    std::function<void(Recorder&)> onUpdate;

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override
    {
        Note("Update");
        if (onUpdate)
            onUpdate(*this);
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* what)
    {
        if (g_log)
            g_log->push_back((tagName.empty() ? name() : tagName) + "." + what);
    }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { g_log = &log; }
    // Members are destroyed in reverse order, so log goes before app. Clearing the pointer here
    // keeps a callback fired while app shuts down from writing into a dead vector.
    void TearDown() override { g_log = nullptr; }
    std::vector<std::string> Take()
    {
        auto out = log;
        log.clear();
        return out;
    }
    Application app;
    std::vector<std::string> log;
};

using Lines = std::vector<std::string>;

} // namespace

TEST_F(LifecycleTest, OrderAcrossActivationChanges)
{
    GameObject* a = GameObject::Create("a");
    // The object is already active, so the component wakes and is enabled within this call, before
    // any frame has run.
    a->AddComponent<Recorder>();
    EXPECT_EQ(Take(), (Lines{"a.Awake", "a.OnEnable"}));
    app.Step();
    EXPECT_EQ(Take(), (Lines{"a.Start", "a.Update"}));
    a->SetActive(false);
    app.Step();
    EXPECT_EQ(Take(), (Lines{"a.OnDisable"}));
    a->SetActive(true);
    app.Step();
    // Awake and Start happen once in a lifetime.
    EXPECT_EQ(Take(), (Lines{"a.OnEnable", "a.Update"}));
}

TEST_F(LifecycleTest, InactiveAndDisabledStartsTable)
{
    struct Case {
        const char* what;
        bool parentActive;
        bool selfActive;
        bool enabled;
        // What the log holds once the BuildScope has closed, and then what is added when all three
        // switches are turned on.
        Lines atCreate;
        Lines afterActivatingAll;
    };
    const Case cases[] = {
        {"inactive object sleeps until shown", true, false, true, {}, {"c.Awake", "c.OnEnable"}},
        {"inactive parent hides the child", false, true, true, {}, {"c.Awake", "c.OnEnable"}},
        {"disabled component wakes but is not enabled", true, true, false, {"c.Awake"}, {"c.OnEnable"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        GameObject* parent = GameObject::Create("p");
        parent->SetActive(k.parentActive);
        GameObject* child = GameObject::Create("c", parent->transform());
        // Set before the component exists, so in the inactive cases the Recorder has never been in
        // an active object.
        child->SetActive(k.selfActive);
        {
            BuildScope build; // set the fields before anything wakes
            // Outside a BuildScope this would wake and enable the component at once, and the
            // disabled case would log an OnEnable too early.
            Recorder* r = child->AddComponent<Recorder>();
            r->SetEnabled(k.enabled);
        }
        EXPECT_EQ(Take(), k.atCreate);
        // Switches that are already on must log nothing. In the disabled case the first two calls
        // add no line and the last one gives OnEnable.
        parent->SetActive(true);
        child->SetActive(true);
        child->GetComponent<Recorder>()->SetEnabled(true);
        EXPECT_EQ(Take(), k.afterActivatingAll);
        // Destroying the parent takes the child along; Take() then drops the teardown lines so the
        // next case starts with an empty log.
        Destroy(parent);
        Take();
    }
}

TEST_F(LifecycleTest, DestroyDetachesAtOnceAndFreesLater)
{
    GameObject* parent = GameObject::Create("p");
    GameObject* child = GameObject::Create("c", parent->transform());
    Recorder* r = child->AddComponent<Recorder>();
    Ref<Recorder> ref(r);
    Ref<GameObject> childRef(child);
    app.Step();
    Take();
    // No Step runs before the checks below, so the detaching, the emptied Refs, the failed Find
    // and both callbacks must all come from this call.
    Destroy(child);
    EXPECT_EQ(parent->transform()->childCount(), 0);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(GameObject::Find("c"), nullptr);
    EXPECT_EQ(Take(), (Lines{"c.OnDisable", "c.OnDestroy"}));
    app.Step();
    EXPECT_TRUE(Take().empty()); // nothing reaches a destroyed component
}

TEST_F(LifecycleTest, NeverAwakeMeansNoOnDestroy)
{
    GameObject* go = GameObject::Create("sleeper");
    go->SetActive(false);
    // The object is hidden before the component is added, so Awake never runs and no OnDestroy is
    // owed.
    go->AddComponent<Recorder>();
    Destroy(go);
    EXPECT_TRUE(Take().empty());
}

TEST_F(LifecycleTest, DestroyDuringUpdate)
{
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    GameObject* c = GameObject::Create("c");
    // Components update in the order they were added here: a, b, c. That is why b, destroyed by a,
    // gets no Update in that frame, while c still gets its own.
    Recorder* ra = a->AddComponent<Recorder>();
    b->AddComponent<Recorder>();
    Recorder* rc = c->AddComponent<Recorder>();
    app.Step();
    Take();
    // a destroys b (later in the order) and c destroys itself.
    ra->onUpdate = [b = Ref<GameObject>(b)](Recorder&) { Destroy(b.get()); };
    // OnDisable and OnDestroy run inside c's own Update, which is still on the stack, so the
    // object may be freed only later.
    rc->onUpdate = [](Recorder& self) { Destroy(self.gameObject()); };
    app.Step();
    EXPECT_EQ(Take(), (Lines{"a.Update", "b.OnDisable", "b.OnDestroy", "c.Update", "c.OnDisable", "c.OnDestroy"}));
    // a's hook runs again with a Ref to the destroyed b, and this must have no effect.
    app.Step();
    EXPECT_EQ(Take(), (Lines{"a.Update"}));
}

TEST_F(LifecycleTest, InstantiateCopiesTheSubtreeAndRedirectsRefs)
{
    GameObject* original = GameObject::Create("tpl");
    GameObject* head = GameObject::Create("head", original->transform());
    head->transform()->SetLocalPosition({0, 2, 0});
    Recorder* body = original->AddComponent<Recorder>();
    Recorder* headRec = head->AddComponent<Recorder>();
    body->tagName = "body";
    headRec->tagName = "head";
    // This reference points inside the subtree being copied, the kind that Instantiate must
    // redirect to the matching copy.
    body->other = headRec;
    // The copy takes over the inactive state, so nothing in it wakes until the test shows it.
    // Take() then drops the lines from the originals' own waking.
    original->SetActive(false); // a template sleeps
    Take();

    GameObject* copy = Instantiate(original);
    EXPECT_EQ(copy->name(), "tpl(Clone)");
    EXPECT_FALSE(copy->activeSelf());
    copy->SetActive(true);
    EXPECT_EQ(Take(), (Lines{"body.Awake", "body.OnEnable", "head.Awake", "head.OnEnable"}));

    // Only the root of the copy gets the "(Clone)" suffix; children keep their names and can be
    // looked up by them.
    Transform* copyHead = copy->transform()->Find("head");
    ASSERT_NE(copyHead, nullptr);
    EXPECT_EQ(copyHead->localPosition(), Vector3(0, 2, 0));
    Recorder* copyBody = copy->GetComponent<Recorder>();
    EXPECT_EQ(copyBody->other.get(), copyHead->GetComponent<Recorder>());
    EXPECT_EQ(body->other.get(), headRec); // the template keeps its own
}

TEST_F(LifecycleTest, ComponentLookupsIncludeInactiveOnRequest)
{
    GameObject* root = GameObject::Create("root");
    GameObject* mid = GameObject::Create("mid", root->transform());
    GameObject* leaf = GameObject::Create("leaf", mid->transform());
    leaf->AddComponent<Recorder>();
    mid->SetActive(false);
    // leaf is active itself but hidden by mid, so the default search passes over its Recorder.
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_NE(root->GetComponentInChildren<Recorder>(true), nullptr);
    root->AddComponent<Recorder>();
    // mid has no Recorder, so the search climbs to root. The flag is passed because mid, where it
    // starts, is inactive.
    EXPECT_EQ(mid->GetComponentInParent<Recorder>(true), root->GetComponent<Recorder>());
    EXPECT_EQ(GameObject::Find("leaf"), leaf); // inactive objects are found by name
    EXPECT_EQ(GameObject::Find("root/mid/leaf"), leaf);
}

TEST_F(LifecycleTest, ReparentingUnderAnInactiveParentDisables)
{
    GameObject* hidden = GameObject::Create("hidden");
    hidden->SetActive(false);
    GameObject* a = GameObject::Create("a");
    a->AddComponent<Recorder>();
    Take();
    // a's own active flag stays set; only the new parent hides it.
    a->transform()->SetParent(hidden->transform());
    EXPECT_FALSE(a->activeInHierarchy());
    EXPECT_EQ(Take(), (Lines{"a.OnDisable"}));
    // Back at the top level its own flag counts again. It has already woken, so OnEnable comes
    // without a second Awake.
    a->transform()->SetParent(nullptr);
    EXPECT_EQ(Take(), (Lines{"a.OnEnable"}));
}

TEST_F(LifecycleTest, ComponentsCreatedDuringUpdateStartNextFrame)
{
    GameObject* a = GameObject::Create("a");
    Recorder* ra = a->AddComponent<Recorder>();
    app.Step();
    Take();
    ra->onUpdate = [](Recorder& self) {
        self.onUpdate = nullptr;
        GameObject::Create("n")->AddComponent<Recorder>();
    };
    app.Step();
    // n wakes at once, inside a's Update, but gets neither Start nor Update in that frame. In the
    // next one its Start comes before a's Update, although a is older.
    EXPECT_EQ(Take(), (Lines{"a.Update", "n.Awake", "n.OnEnable"}));
    app.Step();
    EXPECT_EQ(Take(), (Lines{"n.Start", "a.Update", "n.Update"}));
}

namespace {

// Records like Recorder and runs a hook inside Awake, OnEnable or OnDisable.
class Hook : public Component {
public:
    // Left empty, a hook does nothing.
    std::function<void()> onAwake, onEnable, onDisable;
    void Awake() override { Run("Awake", onAwake); }
    void OnEnable() override { Run("OnEnable", onEnable); }
    void OnDisable() override { Run("OnDisable", onDisable); }
    void OnDestroy() override { Run("OnDestroy", nullptr); }

private:
    void Run(const char* what, const std::function<void()>& hook)
    {
        // The line is written before the hook runs, so the log shows a callback ahead of
        // everything nested in it.
        if (g_log)
            g_log->push_back(name() + ".hook." + what);
        if (hook)
            hook();
    }
};

// n objects o0..o(n-1), inactive, each with a Hook and then a Recorder, so an
// outer walk still has components to visit after the nested one returns.
std::vector<GameObject*> HiddenChain(int n)
{
    std::vector<GameObject*> out;
    for (int i = 0; i < n; ++i) {
        GameObject* go = GameObject::Create("o" + std::to_string(i));
        // Hidden before the components are added, so nothing wakes until the test has set its
        // hooks.
        go->SetActive(false);
        go->AddComponent<Hook>();
        go->AddComponent<Recorder>();
        out.push_back(go);
    }
    return out;
}

} // namespace

// Each object's hook shows (or hides) the next one from inside the callback
// named by the case; the nested walks grow the runtime's scratch lists, which
// the outer walks must survive. Run in a child so a crash fails only this test.
TEST_F(LifecycleTest, NestedActivationFromEveryCallback)
{
    enum class From { Awake, OnEnable, OnDisable };
    for (From from : {From::Awake, From::OnEnable, From::OnDisable}) {
        SCOPED_TRACE(static_cast<int>(from));
        // The statement runs in a child process that exits with 0 if the log matches and 3 if not.
        // The parent's log is untouched, so each case starts with an empty one.
        EXPECT_EXIT(
            {
                const int n = 6;
                std::vector<GameObject*> chain = HiddenChain(n);
                for (int i = 0; i + 1 < n; ++i) {
                    // The loop stops one short of the end: the last object has no next one, so its
                    // hook stays empty and the nesting ends there.
                    Hook* h = chain[i]->GetComponent<Hook>();
                    GameObject* next = chain[i + 1];
                    if (from == From::Awake)
                        h->onAwake = [next] { next->SetActive(true); };
                    else if (from == From::OnEnable)
                        h->onEnable = [next] { next->SetActive(true); };
                    else
                        h->onDisable = [next] { next->SetActive(false); };
                }
                if (from == From::OnDisable) {
                    // Only OnDisable hooks are set in this case, so showing the objects nests
                    // nothing. They must all be visible first, as hiding a hidden object would log
                    // nothing.
                    for (int i = n - 1; i >= 0; --i)
                        chain[i]->SetActive(true);
                    Take();
                    chain[0]->SetActive(false);
                } else {
                    chain[0]->SetActive(true);
                }
                // Depth first: each hook's nested walk runs to its end before the
                // outer walk reaches the object's Recorder.
                Lines want;
                for (int i = 0; i < n; ++i) {
                    // On the way down each Hook logs and then starts the next object, giving o0 to
                    // o5.
                    const std::string o = "o" + std::to_string(i);
                    if (from == From::OnDisable) {
                        want.push_back(o + ".hook.OnDisable");
                    } else {
                        want.push_back(o + ".hook.Awake");
                        want.push_back(o + ".hook.OnEnable");
                    }
                }
                for (int i = n - 1; i >= 0; --i) {
                    // On the way back each outer walk goes on to its object's Recorder, so the
                    // innermost, o5, comes first and o0 last.
                    const std::string o = "o" + std::to_string(i);
                    if (from == From::OnDisable) {
                        want.push_back(o + ".OnDisable");
                    } else {
                        want.push_back(o + ".Awake");
                        want.push_back(o + ".OnEnable");
                    }
                }
                if (from == From::Awake) {
                    // Awake shows the next object before this one's own OnEnable.
                    want.clear();
                    // A component gets Awake and OnEnable before its neighbour gets either. With
                    // two objects the order is o0.hook.Awake, o1.hook.Awake, o1.hook.OnEnable,
                    // o1.Awake, o1.OnEnable, o0.hook.OnEnable, o0.Awake, o0.OnEnable.
                    for (int i = 0; i < n; ++i)
                        want.push_back("o" + std::to_string(i) + ".hook.Awake");
                    for (int i = n - 1; i >= 0; --i) {
                        const std::string o = "o" + std::to_string(i);
                        want.push_back(o + ".hook.OnEnable");
                        want.push_back(o + ".Awake");
                        want.push_back(o + ".OnEnable");
                    }
                }
                std::exit(Take() == want ? 0 : 3);
            },
            ::testing::ExitedWithCode(0), "");
    }
}

TEST_F(LifecycleTest, NestedShowAndHideMixed)
{
    // a shows b in its OnEnable; b hides a again in its own OnEnable, and a's
    // Recorder (not yet visited by the outer walk) must then get nothing.
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    a->SetActive(false);
    b->SetActive(false);
    // The Hook must be added before the Recorder: components are visited in that order, and the
    // test needs a to be hidden while its Recorder is still waiting.
    Hook* ha = a->AddComponent<Hook>();
    a->AddComponent<Recorder>();
    Hook* hb = b->AddComponent<Hook>();
    ha->onEnable = [b] { b->SetActive(true); };
    hb->onEnable = [a] { a->SetActive(false); };
    a->SetActive(true);
    // a's Hook was already enabled when b hid a, so it gets an OnDisable. a's Recorder had not
    // woken yet, so it gets no line at all.
    EXPECT_EQ(Take(), (Lines{"a.hook.Awake", "a.hook.OnEnable", "b.hook.Awake", "b.hook.OnEnable", "a.hook.OnDisable"}));
    EXPECT_FALSE(a->activeInHierarchy());
    EXPECT_TRUE(b->activeInHierarchy());
}

TEST_F(LifecycleTest, NothingInADyingSubtreeIsShownAgain)
{
    GameObject* root = GameObject::Create("root");
    // b comes first, so the teardown has passed it when a's OnDisable shows it.
    GameObject* b = GameObject::Create("b", root->transform());
    GameObject* a = GameObject::Create("a", root->transform());
    Hook* ha = a->AddComponent<Hook>();
    b->AddComponent<Recorder>();
    // Having woken, b is owed an OnDestroy; being hidden, it is owed no OnDisable.
    b->SetActive(false); // woken once, then hidden
    GameObject* late = nullptr;
    GameObject* copy = nullptr;
    // Tries four ways to bring something to life or out of the tree while root is being destroyed.
    // None of them may add a line to the log.
    ha->onDisable = [&] {
        b->SetActive(true);
        late = GameObject::Create("late", root->transform());
        late->AddComponent<Recorder>();
        copy = Instantiate(b, root->transform());
        a->transform()->SetParent(nullptr); // cannot escape
    };
    Take();
    Destroy(root);
    // The OnDisable calls for the subtree come before any OnDestroy, which then follows child
    // order, b before a. late and copy never woke, so they log nothing.
    EXPECT_EQ(Take(), (Lines{"a.hook.OnDisable", "b.OnDestroy", "a.hook.OnDestroy"}));
    // These raw pointers can still be read because destroyed objects are not freed until the frame
    // ends; after the Step below they must not be used.
    EXPECT_TRUE(root->IsDestroyed());
    EXPECT_TRUE(late->IsDestroyed());
    EXPECT_TRUE(copy->IsDestroyed());
    EXPECT_TRUE(a->IsDestroyed());
    app.Step();
    EXPECT_TRUE(Take().empty());
}
