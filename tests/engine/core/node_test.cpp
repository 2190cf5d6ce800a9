/*
 * Checks the scene tree built from Node: world transforms derived through the parents, ownership,
 * active flags, the update walk and search by name. Local position, rotation and scale are plain
 * fields that tests write directly, so a kept world transform has to notice such writes at the
 * next read. compose() recomputes the chain without keeping anything and serves as the reference
 * for those reads. Parents own their children through unique_ptr, and the references returned by
 * emplaceChild stay usable while a node moves, as long as something still owns it.
 */
#include "engine/core/node.h"

#include <gtest/gtest.h>

namespace engine::core {
namespace {

// Compares each axis within 1e-4, because float sines and cosines do not give exact zeros at
// angles such as 90 degrees. A failure prints both whole vectors, not just the axis that differs.
void expectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << actual << " vs " << expected;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << actual << " vs " << expected;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << actual << " vs " << expected;
}

// One parent and child pair with the world values expected for the child. Angles are in degrees,
// and expectedRot is the plain sum of both rotations. The child's own scale is left at its
// default, since it does not affect where the child sits.
struct TransformCase {
    const char* label;
    Vector3 parentPos;
    float parentRot;
    Vector3 parentScale;
    Vector3 childPos;
    float childRot;
    Vector3 expectedWorld;
    float expectedRot;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TransformCase. Failures then show the label instead of raw bytes.
void PrintTo(const TransformCase& c, std::ostream* os) {
    *os << c.label;
}

class NodeTransformTest : public ::testing::TestWithParam<TransformCase> {};

TEST_P(NodeTransformTest, ChildWorldTransformGoesThroughParent) {
    const TransformCase& c = GetParam();
    Node parent("parent");
    parent.position = c.parentPos;
    parent.rotationY = c.parentRot;
    parent.scale = c.parentScale;
    Node& child = parent.emplaceChild<Node>("child");
    child.position = c.childPos;
    child.rotationY = c.childRot;

    expectNear(child.worldPosition(), c.expectedWorld);
    EXPECT_FLOAT_EQ(child.worldRotationY(), c.expectedRot);

    // Setting the world position back must reproduce the local one.
    const Vector3 local = child.position;
    // Cleared first, so a setWorldPosition that did nothing could not pass on the old value.
    child.position = {};
    child.setWorldPosition(c.expectedWorld);
    expectNear(child.position, local);
}

// In "scaleThenRotate" the child offset (1,1,1) is scaled to (2,3,4), a quarter turn about Y makes
// it (4,3,-2), and adding the parent position (0,0,10) gives (4,3,8). Its rotation is 90 - 45 =
// 45. Scaling after the turn would give (2,3,6) instead, so this case pins the order.
INSTANTIATE_TEST_SUITE_P(
    Cases, NodeTransformTest,
    ::testing::Values(
        TransformCase{"translateOnly", {1, 2, 3}, 0, {1, 1, 1}, {1, 0, 0}, 0, {2, 2, 3}, 0},
        TransformCase{"quarterTurnSendsForwardToPlusX", {0, 0, 0}, 90, {1, 1, 1}, {0, 0, 1}, 0, {1, 0, 0}, 90},
        TransformCase{"quarterTurnSendsRightToMinusZ", {0, 0, 0}, 90, {1, 1, 1}, {1, 0, 0}, 10, {0, 0, -1}, 100},
        TransformCase{"halfTurn", {5, 0, 5}, 180, {1, 1, 1}, {1, 1, 2}, 0, {4, 1, 3}, 180},
        TransformCase{"negativeTurn", {0, 0, 0}, -90, {1, 1, 1}, {0, 0, 2}, 0, {-2, 0, 0}, -90},
        TransformCase{"scaleThenRotate", {0, 0, 10}, 90, {2, 3, 4}, {1, 1, 1}, -45, {4, 3, 8}, 45},
        TransformCase{"diagonal", {0, 0, 0}, 45, {1, 1, 1}, {0, 0, 1.41421356f}, 0, {1, 0, 1}, 45}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(NodeTest, TransformsComposeOverSeveralLevels) {
    Node root("root");
    root.position = {10, 0, 0};
    root.rotationY = 90;
    Node& boat = root.emplaceChild<Node>("boat");
    boat.position = {0, 0, 2}; // 2 ahead of root, i.e. +X in world
    boat.rotationY = 90;       // now facing -Z
    boat.scale = {2, 2, 2};
    Node& flag = boat.emplaceChild<Node>("flag");
    flag.position = {0, 1, 1}; // 2 ahead of the boat after scaling, 2 up

    expectNear(boat.worldPosition(), {12, 0, 0});
    expectNear(flag.worldPosition(), {12, 2, -2});
    EXPECT_FLOAT_EQ(flag.worldRotationY(), 180);
    expectNear(flag.worldScale(), {2, 2, 2});
    expectNear(flag.forward(), {0, 0, -1});
    // This is the boat's own world position, so the flag's local offset must come out as zero.
    flag.setWorldPosition({12, 0, 0});
    expectNear(flag.position, {0, 0, 0});
}

// Composes the chain from the root down, as an uncached reference.
struct Composed {
    Vector3 position;
    float rotationY;
    Vector3 scale;
};

// A root's world transform is its local one. Below it, the local position is multiplied by the
// parent's scale, turned by the parent's rotation and then added to the parent's position.
// Rotations add up without wrapping, and scales multiply axis by axis, so a turned parent never
// skews its children.
Composed compose(const Node& node) {
    if (node.parent() == nullptr)
        return {node.position, node.rotationY, node.scale};
    const Composed p = compose(*node.parent());
    const Vector3 offset{node.position.x * p.scale.x, node.position.y * p.scale.y, node.position.z * p.scale.z};
    return {p.position + rotateY(offset, p.rotationY), p.rotationY + node.rotationY,
            {p.scale.x * node.scale.x, p.scale.y * node.scale.y, p.scale.z * node.scale.z}};
}

// Uses exact equality, so Node has to reach the same floats as compose(). Reordering the
// arithmetic in only one of them can fail here through rounding alone.
void expectSameAsComposed(const Node& node, const char* step) {
    const Composed c = compose(node);
    EXPECT_EQ(node.worldPosition(), c.position) << step;
    EXPECT_EQ(node.worldRotationY(), c.rotationY) << step;
    EXPECT_EQ(node.worldScale(), c.scale) << step;
    EXPECT_EQ(node.forward(), rotateY({0, 0, 1}, c.rotationY)) << step;
}

// Places `node` at `target` by its world position; its local position must be what undoing the parent's composed
// transform gives, to the bit.
void expectPlacedAt(Node& node, Vector3 target, const char* step) {
    // Moves the node for good, and needs one that has a parent. The check then undoes the parent
    // in reverse order: subtract its position, turn back, divide by its scale. A zero scale on any
    // axis would divide by zero.
    node.setWorldPosition(target);
    const Composed p = compose(*node.parent());
    const Vector3 offset = rotateY(target - p.position, -p.rotationY);
    EXPECT_EQ(node.position, (Vector3{offset.x / p.scale.x, offset.y / p.scale.y, offset.z / p.scale.z})) << step;
}

// World transforms are kept between calls: every change of a local transform anywhere up the chain, and every move
// to another parent, must show in the next read, exactly as composing afresh gives it.
TEST(NodeTest, WorldTransformFollowsEveryChangeUpTheChain) {
    Node root("root");
    root.position = {3, 0, -1};
    root.rotationY = 30;
    Node& mid = root.emplaceChild<Node>("mid");
    mid.position = {1, 2, 3};
    mid.rotationY = -70;
    mid.scale = {2, 1, 0.5f};
    Node& leaf = mid.emplaceChild<Node>("leaf");
    leaf.position = {0.25f, 0, 4};
    leaf.rotationY = 15;
    Node& other = root.emplaceChild<Node>("other");
    other.position = {-5, 0, 5};
    other.rotationY = 200;
    // Turned only with mid, and something placed on it by world position.
    Node& flag = mid.emplaceChild<Node>("flag");
    Node& pennant = flag.emplaceChild<Node>("pennant");
    Node& buoy = other.emplaceChild<Node>("buoy"); // in unscaled space

    struct Change {
        const char* step;
        // A plain function pointer, so the lambdas cannot capture and receive the nodes as
        // arguments.
        void (*apply)(Node& root, Node& mid, Node& leaf, Node& other);
    };
    // The steps build on each other and their order matters. The leaf has to change parents before
    // "old parent moves", which must no longer affect it, and before "new parent turns", which
    // must. The turn of 0.001 degrees shows that even a tiny change may not be ignored.
    const Change changes[] = {
        {"first read", [](Node&, Node&, Node&, Node&) {}},
        {"root moves", [](Node& r, Node&, Node&, Node&) { r.position.x += 1.5f; }},
        {"root turns", [](Node& r, Node&, Node&, Node&) { r.rotationY = 91; }},
        {"mid scales", [](Node&, Node& m, Node&, Node&) { m.scale.y = 3; }},
        {"mid turns", [](Node&, Node& m, Node&, Node&) { m.rotationY += 0.001f; }},
        {"leaf moves", [](Node&, Node&, Node& l, Node&) { l.position.z = -2; }},
        {"leaf set by world position", [](Node&, Node&, Node& l, Node&) { l.setWorldPosition({1, 1, 1}); }},
        {"leaf moves to other", [](Node&, Node& m, Node& l, Node& o) { o.addChild(m.removeChild(l)); }},
        {"old parent moves", [](Node&, Node& m, Node&, Node&) { m.position = {9, 9, 9}; }},
        {"new parent turns", [](Node&, Node&, Node&, Node& o) { o.rotationY = -45; }},
        {"mid scales one axis only", [](Node&, Node& m, Node&, Node&) { m.scale = {1, 1, 0.25f}; }},
    };
    // Every node is read after every step, so world values are already kept from the step before
    // when the next change arrives. Without those reads, a stale value could go unnoticed.
    for (const Change& change : changes) {
        change.apply(root, mid, leaf, other);
        for (const Node* n : {&root, &mid, &leaf, &other})
            expectSameAsComposed(*n, change.step);
        // The flag is placed before the pennant below it, so placing the pennant has to use the
        // flag position set just before.
        expectPlacedAt(flag, {0.5f, 1, -2}, change.step);
        expectPlacedAt(pennant, {-1, 0, 3}, change.step);
        expectPlacedAt(buoy, {4, 0, 4}, change.step);
        expectSameAsComposed(flag, change.step);
        expectSameAsComposed(pennant, change.step);
    }

    // Once out of the tree the leaf is its own root, so values derived from its former parents
    // must no longer show.
    const std::unique_ptr<Node> detached = leaf.detach();
    expectSameAsComposed(*detached, "leaf leaves the tree");
    EXPECT_EQ(detached->worldPosition(), detached->position);
}

// Builds 70 links below the root and reads only the tip. The change is made first at the far end
// and then two nodes above the tip, so both a distant and a near ancestor must reach it.
TEST(NodeTest, WorldTransformOfADeepChainFollowsItsRoot) {
    Node root("root");
    Node* tip = &root;
    for (int i = 0; i < 70; ++i) {
        tip = &tip->emplaceChild<Node>("link");
        tip->position = {1, 0, 0.5f};
        tip->rotationY = 5;
    }
    expectSameAsComposed(*tip, "first read");
    root.rotationY = 10;
    expectSameAsComposed(*tip, "root turned");
    tip->parent()->parent()->position.x = -3;
    expectSameAsComposed(*tip, "a link near the tip moved");
}

TEST(NodeTest, OwnershipMovesWithAddRemoveAndDetach) {
    Node root("root");
    Node& a = root.emplaceChild<Node>("a");
    Node& b = a.emplaceChild<Node>("b");
    b.position = {1, 2, 3};

    // Detaching hands over ownership of the same object, not a copy, which is why the reference b
    // can still be used below.
    std::unique_ptr<Node> detached = b.detach();
    ASSERT_EQ(detached.get(), &b);
    EXPECT_EQ(b.parent(), nullptr);
    EXPECT_TRUE(a.children().empty());
    EXPECT_EQ(b.position, Vector3(1, 2, 3)); // local values are kept
    EXPECT_EQ(root.detach(), nullptr);       // a root has no parent to leave

    Node& again = root.addChild(std::move(detached));
    EXPECT_EQ(&again, &b);
    EXPECT_EQ(b.parent(), &root);
    // Asking the wrong parent returns null and leaves b where it is, so root still has both a and
    // b.
    EXPECT_EQ(a.removeChild(b), nullptr); // not a's child any more
    EXPECT_EQ(root.children().size(), 2u);

    EXPECT_THROW(root.addChild(nullptr), std::invalid_argument);
}

TEST(NodeTest, CannotAdoptAnAncestor) {
    auto root = std::make_unique<Node>("root");
    Node& child = root->emplaceChild<Node>("child");
    Node* raw = root.get();
    // Accepting this would make the child own its own ancestor, a cycle of unique_ptrs that
    // nothing outside holds. The refusal must also leave root owning the tree, or the reads below
    // would touch freed nodes.
    EXPECT_THROW(child.addChild(std::move(root)), std::invalid_argument);
    // addChild takes an rvalue reference and leaves the pointer alone when it refuses.
    ASSERT_EQ(root.get(), raw); // NOLINT(bugprone-use-after-move)
    EXPECT_EQ(child.parent(), raw);
    EXPECT_EQ(raw->parent(), nullptr);
}

TEST(NodeTest, ActiveInHierarchyFollowsAncestors) {
    Node root("root");
    Node& mid = root.emplaceChild<Node>("mid");
    Node& leaf = mid.emplaceChild<Node>("leaf");
    // Only mid's own flag changes. The leaf keeps its own flag and is off just because an ancestor
    // is, so switching mid back on needs no change to the leaf.
    mid.setActive(false);
    EXPECT_FALSE(leaf.activeInHierarchy());
    EXPECT_TRUE(leaf.activeSelf());
    EXPECT_TRUE(root.activeInHierarchy());
    mid.setActive(true);
    root.setActive(false);
    EXPECT_FALSE(leaf.activeInHierarchy());
}

// Counts its own updates, which shows whether a walk reached it. The inherited constructors let
// emplaceChild build it from a name.
struct CountingNode : Node {
    using Node::Node;
    void onUpdate(const Time&) override { ++updates; }
    int updates = 0;
};

TEST(NodeTest, UpdateTreeSkipsInactiveBranches) {
    CountingNode root("root");
    auto& on = root.emplaceChild<CountingNode>("on");
    auto& off = root.emplaceChild<CountingNode>("off");
    auto& underOff = off.emplaceChild<CountingNode>("underOff");
    off.setActive(false);
    const Time t;
    root.updateTree(t);
    underOff.updateTree(t); // its parent is inactive, so nothing runs
    EXPECT_EQ(root.updates, 1);
    EXPECT_EQ(on.updates, 1);
    EXPECT_EQ(off.updates, 0);
    EXPECT_EQ(underOff.updates, 0);
}

// Plain nodes drop out of the walk once seen; a node that updates must keep being reached wherever it moves,
// including into a branch that had nothing left to update and when it is added during a walk.
TEST(NodeTest, UpdatingNodesAreReachedThroughPlainBranchesWhereverTheyMove) {
    Node root("root");
    Node& mid = root.emplaceChild<Node>("mid");
    auto& leaf = mid.emplaceChild<CountingNode>("leaf");
    Node& emptyBranch = root.emplaceChild<Node>("emptyBranch");
    emptyBranch.emplaceChild<Node>("plain");
    const Time t;
    root.updateTree(t);
    // The second walk matters because the first one has by then sorted out which branches hold
    // nothing to update.
    root.updateTree(t);
    EXPECT_EQ(leaf.updates, 2);

    emptyBranch.addChild(mid.removeChild(leaf));
    root.updateTree(t);
    EXPECT_EQ(leaf.updates, 3) << "moved under a branch that had no updating node";

    // Plain nodes that were inactive through every walk so far, with the updating leaf below them.
    emptyBranch.setActive(false);
    Node& hidden = emptyBranch.emplaceChild<Node>("hidden");
    hidden.setActive(false);
    hidden.addChild(emptyBranch.removeChild(leaf));
    // Two inactive nodes now stand above the leaf. This walk stops at emptyBranch and the next one
    // at hidden, so the count stays at 3 until both are active.
    root.updateTree(t);
    emptyBranch.setActive(true);
    root.updateTree(t);
    EXPECT_EQ(leaf.updates, 3) << "still under an inactive node";
    hidden.setActive(true);
    root.updateTree(t);
    EXPECT_EQ(leaf.updates, 4) << "every node above it active again";
    emptyBranch.addChild(hidden.removeChild(leaf));

    struct Spawner : Node {
        using Node::Node;
        void onUpdate(const Time&) override {
            // Adds a child only while there is none, so later walks do not spawn more. The child
            // list grows while the walk is at this node, and the walk has to cope with that.
            if (children().empty())
                spawned = &emplaceChild<CountingNode>("spawned");
        }
        CountingNode* spawned = nullptr;
    };
    auto& spawner = mid.emplaceChild<Spawner>("spawner");
    root.updateTree(t);
    ASSERT_NE(spawner.spawned, nullptr);
    EXPECT_EQ(spawner.spawned->updates, 1) << "a child added during the walk runs in the same walk";
    EXPECT_EQ(leaf.updates, 5);

    const std::unique_ptr<Node> detached = leaf.detach();
    root.updateTree(t);
    EXPECT_EQ(leaf.updates, 5) << "no longer in the tree";
    EXPECT_EQ(spawner.spawned->updates, 2);
    // A detached node can start a walk of its own, and this updates only the leaf.
    detached->updateTree(t);
    EXPECT_EQ(leaf.updates, 6);
}

// The search finishes a's whole branch before it looks at root's next child, so the deeper match
// wins. The root has the same name but is not returned, and deep finds nothing because it has no
// children.
TEST(NodeTest, FindIsDepthFirstAndExcludesSelf) {
    Node root("target");
    Node& a = root.emplaceChild<Node>("a");
    Node& deep = a.emplaceChild<Node>("target");
    root.emplaceChild<Node>("target"); // shallower but in a later branch
    EXPECT_EQ(root.find("target"), &deep);
    EXPECT_EQ(root.find("a"), &a);
    EXPECT_EQ(root.find("missing"), nullptr);
    EXPECT_EQ(deep.find("target"), nullptr);
}

} // namespace
} // namespace engine::core
