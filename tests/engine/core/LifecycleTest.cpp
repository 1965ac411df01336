// Component lifecycle: hook order on creation, activation changes, per-frame passes and failures.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "Probe.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Tween.h"

using namespace enginetest;
using eng::GameObject;

namespace {

class LifecycleTest : public ::testing::Test, public EngineFixture {};

TEST_F(LifecycleTest, ActiveObjectWakesAtOnceAndStartsBeforeItsFirstUpdate) {
    GameObject* go = Make("A");
    go->AddComponent<Probe>(journal, "p");
    // Both hooks run inside AddComponent, before any frame is stepped. Start is left for the first
    // frame.
    EXPECT_EQ(Take(), (J{"p.Awake", "p.OnEnable"}));
    Step();
    EXPECT_EQ(Take(), (J{"p.Start", "p.Update", "p.LateUpdate", "p.OnGUI"}));
    Step();
    EXPECT_EQ(Take(), (J{"p.Update", "p.LateUpdate", "p.OnGUI"}));
}

TEST_F(LifecycleTest, FramePhasesRunInTheirFixedOrder) {
    using eng::FramePhase;
    // One system per phase writes its label, which places the phases among the component hooks.
    // The init capture gives each lambda its own string, so nothing refers to the loop variables
    // once the loop is over.
    for (auto [phase, label] : {std::pair{FramePhase::Input, "input"}, {FramePhase::Physics, "physics"},
                                {FramePhase::Render, "render"}, {FramePhase::PostRender, "post"},
                                {FramePhase::EndOfFrame, "end"}})
        engine.AddSystem(phase, [this, l = std::string(label)] { journal.push_back(l); });
    Make("A")->AddComponent<Probe>(journal, "p");
    // The captures of a coroutine lambda live in the lambda object and not in the coroutine. That
    // is why the lambda is a named local that is still alive when Step resumes the routine.
    auto loop = [this]() -> eng::Routine {
        for (;;) {
            // The wait comes first, so the routine writes its first entry when a frame resumes it
            // and not when it is started.
            co_await eng::NextFrame{};
            journal.push_back("routine");
        }
    };
    eng::Engine::Routines().Start(nullptr, loop());
    float v = 0.f;
    // The value itself is not checked; v gives the tween something to drive, and OnUpdate marks
    // the place of the tween pass.
    eng::tween::To([&] { return v; }, [&](float x) { v = x; }, 1.f, 10.f).OnUpdate([this] {
        journal.push_back("tween");
    });
    // Drops the Awake and OnEnable entries, so the comparison below holds one frame and nothing
    // else.
    Take();
    Step();
    // Routines and tweens run between Update and the physics phase, so LateUpdate sees what they
    // changed. OnGUI comes after the render phase and before the post-render one.
    EXPECT_EQ(Take(), (J{"input", "p.Start", "p.Update", "routine", "tween", "physics", "p.LateUpdate", "render",
                         "p.OnGUI", "post", "end"}));
}

// Each case acts on a parent P (with probe "p") and a child C (probe "c"), both active and started.
struct ActivationCase {
    // The expected list holds just what the action causes, since the journal is emptied after the
    // setup.
    const char* name;
    std::function<void(GameObject& parent, GameObject& child)> act;
    J expected;
};

class ActivationTest : public ::testing::TestWithParam<ActivationCase>, public EngineFixture {};

TEST_P(ActivationTest, DeliversEnableAndDisableOnEachChange) {
    GameObject* parent = Make("P");
    GameObject* child = Make("C", &parent->transform());
    parent->AddComponent<EdgeProbe>(journal, "p");
    child->AddComponent<EdgeProbe>(journal, "c");
    // One frame gets both probes past Start, so a case cannot be mixed up with first-time hooks.
    Step();
    Take();
    // No frame is stepped after the action, so the hooks must have been delivered inside the calls
    // themselves.
    GetParam().act(*parent, *child);
    EXPECT_EQ(Take(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ActivationTest,
    ::testing::Values(
        ActivationCase{"SelfOff", [](GameObject&, GameObject& c) { c.SetActive(false); }, {"c.OnDisable"}},
        ActivationCase{"SelfOffOn",
                       [](GameObject&, GameObject& c) {
                           c.SetActive(false);
                           c.SetActive(true);
                       },
                       {"c.OnDisable", "c.OnEnable"}},
        ActivationCase{"SameStateTwice",
                       [](GameObject&, GameObject& c) {
                           // Setting the state an object already has is no change and sends
                           // nothing.
                           c.SetActive(true);
                           c.SetActive(true);
                       },
                       {}},
        ActivationCase{"ParentOffDisablesChildFirst", [](GameObject& p, GameObject&) { p.SetActive(false); },
                       {"c.OnDisable", "p.OnDisable"}},
        ActivationCase{"ParentBackOnEnablesParentFirst",
                       [](GameObject& p, GameObject&) {
                           // Switching off walks from the child up and switching on walks from the
                           // parent down. A child is therefore never enabled under a parent that
                           // has not been enabled yet.
                           p.SetActive(false);
                           p.SetActive(true);
                       },
                       {"c.OnDisable", "p.OnDisable", "p.OnEnable", "c.OnEnable"}},
        ActivationCase{"ChildSwitchedOffUnderInactiveParentStaysQuiet",
                       [](GameObject& p, GameObject& c) {
                           // The child is already inactive through its parent, so its own switch
                           // is remembered without a hook. When the parent comes back, that switch
                           // keeps the child off.
                           p.SetActive(false);
                           c.SetActive(false);
                           p.SetActive(true);
                       },
                       {"c.OnDisable", "p.OnDisable", "p.OnEnable"}},
        ActivationCase{"ReparentUnderInactiveObject",
                       [](GameObject& p, GameObject& c) {
                           // The child's own switch stays on, but its new parent is inactive.
                           // Losing the active state through a move must send OnDisable just as
                           // SetActive does.
                           GameObject* off = p.scene()->CreateGameObject("Off");
                           off->SetActive(false);
                           c.transform().SetParent(&off->transform());
                       },
                       {"c.OnDisable"}},
        ActivationCase{"ComponentDisabled",
                       [](GameObject&, GameObject& c) {
                           c.GetComponent<EdgeProbe>()->SetEnabled(false);
                           c.GetComponent<EdgeProbe>()->SetEnabled(false);
                       },
                       {"c.OnDisable"}},
        ActivationCase{"ComponentEnabledOnInactiveObjectWaits",
                       [](GameObject&, GameObject& c) {
                           // The one OnDisable comes from this call. Switching the object off adds
                           // nothing because the component is already disabled, and enabling it on
                           // the inactive object waits. OnEnable follows when the object is
                           // switched on again.
                           c.GetComponent<EdgeProbe>()->SetEnabled(false);
                           c.SetActive(false);
                           c.GetComponent<EdgeProbe>()->SetEnabled(true);
                           c.SetActive(true);
                       },
                       {"c.OnDisable", "c.OnEnable"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LifecycleTest, InactiveObjectWakesOnItsFirstActivation) {
    GameObject* parent = Make("P");
    // Switched off before the child and the components are added, so nothing can wake during the
    // setup.
    parent->SetActive(false);
    GameObject* child = Make("C", &parent->transform());
    // The child gets its component before the parent does. The order expected below must therefore
    // come from the hierarchy and not from the order of adding.
    child->AddComponent<Probe>(journal, "c");
    parent->AddComponent<Probe>(journal, "p");
    Step();
    EXPECT_EQ(Take(), J{});
    parent->SetActive(true);
    EXPECT_EQ(Take(), (J{"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable"}));
    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_EQ(Take(), (J{"c.OnDisable", "p.OnDisable", "p.OnEnable", "c.OnEnable"}));  // no second Awake
    Step();
    // The parent became active first, so it starts first, whatever order the components were added in.
    EXPECT_EQ(Take(), (J{"p.Start", "c.Start", "p.Update", "c.Update", "p.LateUpdate", "c.LateUpdate", "p.OnGUI",
                         "c.OnGUI"}));
}

TEST_F(LifecycleTest, StartWaitsWhileDisabledAndRunsOnce) {
    GameObject* go = Make("A");
    auto* p = go->AddComponent<Probe>(journal, "p");
    // Awake and OnEnable have already run in AddComponent, but Start is still due. It must wait
    // through the two disabled frames that follow.
    p->SetEnabled(false);
    Step(2);
    Take();
    p->SetEnabled(true);
    Step();
    EXPECT_EQ(Take(), (J{"p.OnEnable", "p.Start", "p.Update", "p.LateUpdate", "p.OnGUI"}));
    // Off and on again between two frames sends both edges but no second Start.
    p->SetEnabled(false);
    p->SetEnabled(true);
    Step();
    EXPECT_EQ(Take(), (J{"p.OnDisable", "p.OnEnable", "p.Update", "p.LateUpdate", "p.OnGUI"}));
}

TEST_F(LifecycleTest, VisitsComponentsInTheOrderTheyBecameActive) {
    auto* a = Make("A")->AddComponent<Probe>(journal, "a");
    auto* b = Make("B")->AddComponent<Probe>(journal, "b");
    Make("C")->AddComponent<Probe>(journal, "c");
    // Becoming active again moves a component to the end of the visiting order. It begins as a, b,
    // c; toggling b gives a, c, b, and toggling a's object gives c, b, a.
    b->SetEnabled(false);
    b->SetEnabled(true);
    a->gameObject()->SetActive(false);
    a->gameObject()->SetActive(true);
    Step();
    // The first frame also holds the Start entries, so it is dropped and the second one compared.
    Take();
    Step();
    EXPECT_EQ(Take(), (J{"c.Update", "b.Update", "a.Update", "c.LateUpdate", "b.LateUpdate", "a.LateUpdate",
                         "c.OnGUI", "b.OnGUI", "a.OnGUI"}));
}

// Adds one more probe from inside a per-frame hook.
class Spawner : public eng::Component {
public:
    // The hook number selects where the probe is added: 0 is Update and 1 is LateUpdate.
    Spawner(Journal& j, int hook) : journal(j), hook(hook) {}
    void Update() override { Maybe(0); }
    void LateUpdate() override { Maybe(1); }
    void Maybe(int at) {
        // The flag limits each spawner to one probe; without it every later frame would add
        // another and spoil the expected journal.
        if (at != hook || done) return;
        done = true;
        gameObject()->AddComponent<Probe>(journal, "late");
    }
    Journal& journal;
    int hook;
    bool done = false;
};

TEST_F(LifecycleTest, ComponentsAddedDuringAFrameStartOnTheNext) {
    for (int hook : {0, 1}) {
        SCOPED_TRACE(hook);
        GameObject* go = Make("S");
        go->AddComponent<Spawner>(journal, hook);
        Take();
        Step();
        // The new probe wakes at once but gets no pass of the running frame, not even the
        // LateUpdate or OnGUI still to come. Otherwise it would be updated before its Start.
        EXPECT_EQ(Take(), (J{"late.Awake", "late.OnEnable"}));
        Step();
        EXPECT_EQ(Take(), (J{"late.Start", "late.Update", "late.LateUpdate", "late.OnGUI"}));
        // Removed at once, so the spawner and its probe are gone before the second hook is tried.
        // The Take that follows drops the entries of this teardown.
        engine.scene().DestroyImmediate(go);
        Take();
    }
}

// Overrides nothing itself, which makes it the test for hooks that are inherited.
class Derived : public Probe {
public:
    using Probe::Probe;
};

TEST_F(LifecycleTest, OnlyTypesWithPerFrameHooksAreVisited) {
    // An empty mask keeps a type out of the per-frame passes, but Start is delivered apart from
    // them, as e.Start below shows.
    EXPECT_EQ(eng::HookMaskOf<EdgeProbe>(), 0u);
    // The mask must count hooks overridden anywhere in the base classes. If it looked at Derived
    // alone, the probe would silently miss its updates.
    EXPECT_EQ(eng::HookMaskOf<Derived>(), eng::HookMaskOf<Probe>());
    Make("E")->AddComponent<EdgeProbe>(journal, "e");
    Make("D")->AddComponent<Derived>(journal, "d");
    Take();
    Step();
    EXPECT_EQ(Take(), (J{"e.Start", "d.Start", "d.Update", "d.LateUpdate", "d.OnGUI"}));
}

TEST_F(LifecycleTest, FocusAndQuitReachActiveComponentsOnly) {
    Make("A")->AddComponent<Probe>(journal, "a");
    GameObject* off = Make("B");
    off->AddComponent<Probe>(journal, "b");
    off->SetActive(false);
    Take();
    engine.InjectFocus(false);
    engine.InjectFocus(true);
    engine.InjectQuit();
    // The second quit is swallowed: the journal below holds a single a.Quit, while QuitRequested
    // stays true.
    engine.InjectQuit();
    EXPECT_EQ(Take(), (J{"a.Focus(false)", "a.Focus(true)", "a.Quit"}));
    EXPECT_TRUE(engine.QuitRequested());
}

// Throws from the one hook it is told to; records the others.
class Thrower : public eng::Component {
public:
    Thrower(Journal& j, std::string hook, bool stdException) : journal(j), hook(std::move(hook)), std_(stdException) {}
    // This name ends up in the log line, as in "Exception in Thrower.Update: boom".
    std::string_view TypeName() const override { return "Thrower"; }
    void Awake() override { Hit("Awake"); }
    void OnEnable() override { Hit("OnEnable"); }
    void Start() override { Hit("Start"); }
    void Update() override { Hit("Update"); }
    void LateUpdate() override { Hit("LateUpdate"); }
    void OnGUI() override { Hit("OnGUI"); }
    void OnDisable() override { Hit("OnDisable"); }
    void OnDestroy() override { Hit("OnDestroy"); }
    void OnApplicationFocus(bool) override { Hit("OnApplicationFocus"); }
    void OnApplicationQuit() override { Hit("OnApplicationQuit"); }
    // Throws either a standard exception, whose text can be logged, or a plain int, which has no
    // text and needs a catch for any type.
    void Hit(const std::string& h) {
        if (h != hook) return;
        if (std_) throw std::runtime_error("boom");
        throw 42;
    }
    Journal& journal;
    std::string hook;
    bool std_;
};

// The logged text is searched for in the captured errors, and the hook name selects where Thrower
// fails.
struct FailureCase {
    const char* hook;
    bool stdException;
    const char* logged;
};

class HookFailureTest : public ::testing::TestWithParam<FailureCase>, public EngineFixture {};

TEST_P(HookFailureTest, IsLoggedWithTheHookNameAndTheFrameGoesOn) {
    // The capture has to exist before the component is added, because Awake and OnEnable already
    // throw inside AddComponent.
    eng::LogCapture log;
    GameObject* go = Make("T");
    go->AddComponent<Thrower>(journal, GetParam().hook, GetParam().stdException);
    Make("After")->AddComponent<Probe>(journal, "after");
    Step(2);
    // The calls from here to the last Step reach the hooks that plain frames do not: focus, quit,
    // disable, enable again and destroy. One script can so serve every failure case.
    engine.InjectFocus(false);
    engine.InjectQuit();
    go->SetActive(false);
    go->SetActive(true);
    engine.scene().Destroy(go);
    Step();
    // Update and others fail in several frames, so the number of errors is not fixed. Comparing
    // the two counts shows instead that no error of another kind was logged, and the next check
    // rules out zero.
    EXPECT_EQ(log.Count(GetParam().logged), log.CountLevel(eng::LogLevel::Error));
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, GetParam().logged)) << GetParam().logged;
    // The neighbour never missed a frame.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "after.Update"), 3);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "after.OnGUI"), 3);
}

// Update appears twice, once with a standard exception and once with an int, whose log line ends
// after the hook name. The suffix NonStd keeps the two test names apart, since names within a
// suite must be unique.
INSTANTIATE_TEST_SUITE_P(
    Hooks, HookFailureTest,
    ::testing::Values(FailureCase{"Awake", true, "Exception in Thrower.Awake: boom"},
                      FailureCase{"OnEnable", true, "Exception in Thrower.OnEnable: boom"},
                      FailureCase{"Start", true, "Exception in Thrower.Start: boom"},
                      FailureCase{"Update", true, "Exception in Thrower.Update: boom"},
                      FailureCase{"LateUpdate", true, "Exception in Thrower.LateUpdate: boom"},
                      FailureCase{"OnGUI", true, "Exception in Thrower.OnGUI: boom"},
                      FailureCase{"OnDisable", true, "Exception in Thrower.OnDisable: boom"},
                      FailureCase{"OnDestroy", true, "Exception in Thrower.OnDestroy: boom"},
                      FailureCase{"OnApplicationFocus", true, "Exception in Thrower.OnApplicationFocus: boom"},
                      FailureCase{"OnApplicationQuit", true, "Exception in Thrower.OnApplicationQuit: boom"},
                      FailureCase{"Update", false, "Exception in Thrower.Update"}),
    [](const auto& info) { return std::string(info.param.hook) + (info.param.stdException ? "" : "NonStd"); });

TEST_F(LifecycleTest, FailingSystemIsLoggedAndTheFrameGoesOn) {
    eng::LogCapture log;
    // A system added without a name is logged under its phase, here Physics; the one given the
    // name Present below is logged under that name.
    engine.AddSystem(eng::FramePhase::Physics, [] { throw std::runtime_error("bad step"); });
    engine.AddSystem(eng::FramePhase::Render, [] { throw 7; });
    engine.AddSystem(eng::FramePhase::PostRender, [] { throw std::runtime_error("no window"); }, "Present");
    // Sits in a phase after the failing ones, so its entry shows that the frame was carried
    // through to its end.
    engine.AddSystem(eng::FramePhase::EndOfFrame, [this] { journal.push_back("end"); });
    Make("A")->AddComponent<Probe>(journal, "a");
    Take();
    Step();
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Exception in engine system Physics: bad step"));
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Exception in engine system Render"));
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Exception in engine system Present: no window"));
    EXPECT_EQ(log.CountLevel(eng::LogLevel::Error), 3);
    EXPECT_EQ(Take(), (J{"a.Start", "a.Update", "a.LateUpdate", "a.OnGUI", "end"}));
}

TEST_F(LifecycleTest, SystemsMayAddAndRemoveSystemsWhileRunning) {
    int removable = 0;
    int late = 0;
    // The id is known only after AddSystem returns. The lambda holds removable by reference and
    // reads it when the system runs, so the variable must outlive the frames below.
    removable = engine.AddSystem(eng::FramePhase::Input, [&] {
        journal.push_back("first");
        // The system removes itself and then carries on, so the engine has to keep the callable
        // alive until this call returns.
        engine.RemoveSystem(removable);
        engine.AddSystem(eng::FramePhase::Input, [&] { journal.push_back("added"); });
    });
    late = engine.AddSystem(eng::FramePhase::Input, [&] { journal.push_back("second"); });
    Step();
    // A system added during a phase waits for the next frame, and removing the running one must
    // not make the phase skip its neighbour.
    EXPECT_EQ(Take(), (J{"first", "second"}));
    Step();
    // The first system is gone, so nothing more is added either, and the new one runs behind the
    // older second.
    EXPECT_EQ(Take(), (J{"second", "added"}));
    engine.RemoveSystem(late);
    Step();
    EXPECT_EQ(Take(), (J{"added"}));
}

}  // namespace
