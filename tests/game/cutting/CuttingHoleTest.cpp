/*
 * Checks how a hole's outline is read off its closed Bezier path, as points a given distance apart
 * along the curve, laid flat on the plate. The paths run straight out and back, so where a point
 * belongs follows from its distance alone.
 */
#include "game/cutting/CuttingHole.h"
#include "game/cutting/CuttingManager.h"
#include "platform/geometry/BezierPath.h"
#include "platform/math/Mathf.h"
#include "tests/support/RuntimeFixture.h"

#include <gtest/gtest.h>

using namespace Game;

class HoleOutline : public TestSupport::RuntimeFixture {};

TEST_F(HoleOutline, PointsEveryPathOffsetFromTheStartWithoutClosingTheLoop)
{
    // There and back along x: length 0.12.
    GameObject* object = GameObject::Create("Hole");
    CuttingHole* hole = object->AddComponent<CuttingHole>();
    hole->m_Path = object->AddComponent<BezierPath>();
    hole->m_Path->SetPoints({{0, 0}, {0.02f, 0}, {0.04f, 0}, {0.06f, 0}, {0.04f, 0}, {0.02f, 0}});
    ASSERT_NEAR(hole->m_Path->GetLength(), 0.12f, 1e-5f);
    const std::vector<Vector3> points = hole->GetOutline(CuttingManager::c_PathOffset);
    // Points at 0, 0.05 and 0.10; the next, at 0.15, would be past the length of 0.12, and the
    // start is not repeated.
    ASSERT_EQ(points.size(), 3u);
    EXPECT_TRUE(AreEqual(points[0], Vector3(0, 0, 0)));
    EXPECT_NEAR(points[1].x, 0.05f, 1e-5f);
    EXPECT_NEAR(points[2].x, 0.02f, 1e-5f); // 0.10 along: on the way back
    for (const Vector3& point : points) EXPECT_EQ(point.y, 0.0f);
}

TEST_F(HoleOutline, ThePathsYIsThePlatesZ)
{
    GameObject* object = GameObject::Create("Hole");
    CuttingHole* hole = object->AddComponent<CuttingHole>();
    hole->m_Path = object->AddComponent<BezierPath>();
    hole->m_Path->SetPoints({{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 2}, {0, 1}});
    const std::vector<Vector3> points = hole->GetOutline(1.0f);
    // Three units out and three back: points at 0 to 5, since 6 is the start again.
    ASSERT_EQ(points.size(), 6u);
    EXPECT_TRUE(AreEqual(points[2], Vector3(0, 0, 2)));
}
