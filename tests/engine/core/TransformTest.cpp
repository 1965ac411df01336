// Transform hierarchy: paths, sibling order, re-parenting and cached world placement.
#include <gtest/gtest.h>

#include "Probe.h"
#include "engine/core/Scene.h"

using namespace enginetest;
using eng::GameObject;
using eng::Transform;
using eng::Vec3;

namespace {

// Builds small object trees in the fixture's scene, changes local values or parent links, and
// reads back what follows from them: lookups by path, sibling order, world placement and activity.
// Local values are what a transform is given, and world values come from combining them up the
// parent chain, so many expected numbers here can be worked out by hand from the ancestors.
// Vectors are compared per component with a tolerance, since rotations leave rounding errors.
void ExpectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Lists the children in sibling order, so one comparison checks both who is there and in which
// order.
std::vector<std::string> Names(const Transform& t) {
    std::vector<std::string> out;
    for (Transform* c : t.children()) out.push_back(c->gameObject()->name());
    return out;
}

class TransformTest : public ::testing::Test, public EngineFixture {};

TEST_F(TransformTest, FindWalksChildNamesAndSceneFindStartsAtARoot) {
    GameObject* a = Make("A");
    GameObject* b = Make("B", &a->transform());
    GameObject* c = Make("C", &b->transform());
    c->SetActive(false);
    struct Case {
        const char* path;
        GameObject* expected;
    };
    // Each path segment matches a direct child only, so "C" is not found from A although it is a
    // grandchild. The empty path gives the transform itself.
    for (Case k : {Case{"B", b}, Case{"B/C", c}, Case{"B/X", nullptr}, Case{"C", nullptr}, Case{"", a}}) {
        SCOPED_TRACE(k.path);
        Transform* found = a->transform().Find(k.path);
        EXPECT_EQ(found ? found->gameObject() : nullptr, k.expected);
    }
    EXPECT_EQ(engine.scene().Find("A/B/C"), c);  // inactive objects are found too
    EXPECT_EQ(engine.scene().Find("A"), a);
    // B exists but is not a root, and the first segment of a scene path must name one.
    EXPECT_EQ(engine.scene().Find("B"), nullptr);
}

TEST_F(TransformTest, SiblingOrderFollowsTheCalls) {
    GameObject* p = Make("P");
    Transform* x = &Make("x", &p->transform())->transform();
    Transform* y = &Make("y", &p->transform())->transform();
    Transform* z = &Make("z", &p->transform())->transform();
    EXPECT_EQ(Names(p->transform()), (J{"x", "y", "z"}));
    z->SetAsFirstSibling();
    EXPECT_EQ(Names(p->transform()), (J{"z", "x", "y"}));
    z->SetAsLastSibling();
    // Moving z last restored x, y, z; taking x out and putting it back at index 1 gives y, x, z.
    x->SetSiblingIndex(1);
    EXPECT_EQ(Names(p->transform()), (J{"y", "x", "z"}));
    // An index past the end is clamped to the last place.
    x->SetSiblingIndex(99);
    EXPECT_EQ(Names(p->transform()), (J{"y", "z", "x"}));
    EXPECT_EQ(y->GetSiblingIndex(), 0);
    EXPECT_EQ(x->GetSiblingIndex(), 2);
    EXPECT_EQ(p->transform().GetChild(1), z);
    EXPECT_EQ(p->transform().GetChild(3), nullptr);
    // Roots have an order too.
    GameObject* q = Make("Q");
    q->transform().SetAsFirstSibling();
    // P was the only root until Q was made; Q going first pushes P to index 1.
    EXPECT_EQ(engine.scene().Roots().front(), q);
    EXPECT_EQ(p->transform().GetSiblingIndex(), 1);
}

// One way of re-parenting, with the placement the child must have afterwards.
struct ParentCase {
    const char* name;
    bool worldPositionStays;
    Vec3 localPosition;
    Vec3 worldPosition;
    Vec3 localScale;
};

class SetParentTest : public ::testing::TestWithParam<ParentCase>, public EngineFixture {};

TEST_P(SetParentTest, KeepsEitherTheWorldOrTheLocalPlacement) {
    // A parent at (10,0,0), turned 90° about y, scaled 2: local +x maps to world -z.
    GameObject* parent = Make("P");
    parent->transform().SetLocalPosition(Vec3(10, 0, 0));
    parent->transform().SetLocalEulerAngles(Vec3(0, 90, 0));
    parent->transform().SetLocalScale(Vec3(2));
    GameObject* child = Make("C");
    child->transform().SetLocalPosition(Vec3(2, 0, 0));
    child->transform().SetLocalScale(Vec3(4));
    // With the world kept, the offset (-8,0,0) turns into local (0,0,-8) and is halved by the
    // parent's scale to (0,0,-4), while scale 4 becomes 2. With the local values kept, (2,0,0) is
    // doubled and turned to (0,0,-4), which puts the child at (10,0,-4).
    child->transform().SetParent(&parent->transform(), GetParam().worldPositionStays);
    ExpectNear(child->transform().localPosition(), GetParam().localPosition);
    ExpectNear(child->transform().position(), GetParam().worldPosition);
    ExpectNear(child->transform().localScale(), GetParam().localScale);
    EXPECT_EQ(child->transform().parent(), &parent->transform());
    // The child was a root until now; having a parent takes it off that list.
    EXPECT_EQ(engine.scene().Roots().size(), 1u);
    // And back to the root: world placement kept.
    Vec3 world = child->transform().position();
    // Without the second argument the world placement is kept, and for a root the local position
    // equals the world position.
    child->transform().SetParent(nullptr);
    ExpectNear(child->transform().localPosition(), world);
    EXPECT_EQ(engine.scene().Roots().size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Cases, SetParentTest,
                         ::testing::Values(ParentCase{"WorldStays", true, Vec3(0, 0, -4), Vec3(2, 0, 0), Vec3(2)},
                                           ParentCase{"LocalStays", false, Vec3(2, 0, 0), Vec3(10, 0, -4), Vec3(4)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TransformTest, SetParentRefusesCycles) {
    GameObject* a = Make("A");
    GameObject* b = Make("B", &a->transform());
    // Both calls would close a loop, first through a's own child and then through a itself. They
    // are ignored and leave the links as they were.
    a->transform().SetParent(&b->transform());
    a->transform().SetParent(&a->transform());
    EXPECT_EQ(a->transform().parent(), nullptr);
    EXPECT_EQ(b->transform().parent(), &a->transform());
}

TEST_F(TransformTest, CachedWorldPlacementFollowsEveryAncestor) {
    GameObject* a = Make("A");
    GameObject* b = Make("B", &a->transform());
    GameObject* c = Make("C", &b->transform());
    b->transform().SetLocalPosition(Vec3(0, 1, 0));
    c->transform().SetLocalPosition(Vec3(0, 0, 1));
    ExpectNear(c->transform().position(), Vec3(0, 1, 1));  // caches every level
    a->transform().SetLocalPosition(Vec3(5, 0, 0));
    ExpectNear(c->transform().position(), Vec3(5, 1, 1));
    a->transform().SetLocalEulerAngles(Vec3(0, 90, 0));
    // The turn takes c's offset from a, (0,1,1), to (1,1,0); adding a's (5,0,0) gives (6,1,0).
    ExpectNear(c->transform().position(), Vec3(6, 1, 0));
    ExpectNear(c->transform().forward(), Vec3(1, 0, 0));
    b->transform().SetLocalScale(Vec3(3));
    // b's scale stretches the offset of its child from 1 to 3 but does not move b itself: 5 + 3 =
    // 8.
    ExpectNear(c->transform().position(), Vec3(8, 1, 0));
    ExpectNear(c->transform().lossyScale(), Vec3(3));
    // Moving the parent after only the middle level was read.
    ExpectNear(b->transform().position(), Vec3(5, 1, 0));
    a->transform().SetLocalPosition(Vec3(0, 0, 0));
    ExpectNear(c->transform().position(), Vec3(3, 1, 0));
    ExpectNear(c->transform().InverseTransformPoint(Vec3(3, 1, 0)), Vec3(0));
    // Moving a child in world space writes the right local values.
    c->transform().SetPosition(Vec3(0, 1, 0));
    // With a at the origin, b stands at (0,1,0), just where c was sent, so nothing is left as a
    // local offset.
    ExpectNear(c->transform().localPosition(), Vec3(0));
}

TEST_F(TransformTest, EulerAnglesRoundTripInDegrees) {
    Transform& t = Make("A")->transform();
    for (Vec3 e : {Vec3(0, 0, 0), Vec3(30, 45, 60), Vec3(0, 270, 0), Vec3(350, 10, 0), Vec3(0, 0, 90)}) {
        t.SetLocalEulerAngles(e);
        ExpectNear(t.localEulerAngles(), e, 1e-2f);
    }
    t.SetLocalEulerAngles(Vec3(0, -90, 0));
    // Angles read back as their positive equivalent, so -90 comes out as 270.
    ExpectNear(t.localEulerAngles(), Vec3(0, 270, 0), 1e-2f);
    ExpectNear(t.forward(), Vec3(-1, 0, 0));  // +z forward, left-handed: -90° about y faces -x
}

TEST_F(TransformTest, ReparentingChangesActivity) {
    GameObject* off = Make("Off");
    off->SetActive(false);
    GameObject* go = Make("A");
    go->transform().SetParent(&off->transform());
    // The object's own flag is untouched by the move; only the state derived from its ancestors
    // changes, and it recovers once the parent is gone.
    EXPECT_TRUE(go->activeSelf());
    EXPECT_FALSE(go->activeInHierarchy());
    GameObject* made = Make("Made", &off->transform());
    EXPECT_FALSE(made->activeInHierarchy());
    go->transform().SetParent(nullptr);
    EXPECT_TRUE(go->activeInHierarchy());
}

}  // namespace
