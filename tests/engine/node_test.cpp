// World placement read straight after it was written, and the kept inverse matrix, stay
// right as the nodes above move.
#include <gtest/gtest.h>

#include "engine/core/scene.h"

using namespace engine;

namespace {
void ExpectNear(Vec3 a, Vec3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}
}  // namespace

TEST(Node, WorldPositionsHoldWhileAncestorsMove) {
    Scene scene;
    auto& root = scene.CreateObject("root");
    auto& mid = scene.CreateObject("mid", &root);
    auto& leaf = scene.CreateObject("leaf", &mid);
    root.node().SetLocalPosition({1, 2, 3});
    root.node().SetLocalEuler({0, 90, 0});
    mid.node().SetLocalScale({2, 2, 2});
    mid.node().SetLocalPosition({0, 1, 0});

    // Written in world space, read back at once, and again once the matrix is built.
    leaf.node().SetPosition({5, 5, 5});
    ExpectNear(leaf.node().Position(), {5, 5, 5}, "read back");
    ExpectNear(leaf.node().WorldMatrix().Translation(), {5, 5, 5}, "matrix");
    ExpectNear(mid.node().InverseTransformPoint(leaf.node().Position()), leaf.node().LocalPosition(), "inverse");

    // The root moves: the leaf moves with it, and the kept inverses follow.
    root.node().SetLocalPosition({11, 2, 3});
    ExpectNear(leaf.node().Position(), {15, 5, 5}, "moved with the root");
    ExpectNear(mid.node().InverseTransformPoint(leaf.node().Position()), leaf.node().LocalPosition(), "inverse after");
    leaf.node().SetPosition({0, 0, 0});
    ExpectNear(leaf.node().Position(), {0, 0, 0}, "placed under the moved root");
    ExpectNear(leaf.node().WorldMatrix().Translation(), {0, 0, 0}, "its matrix");
}
