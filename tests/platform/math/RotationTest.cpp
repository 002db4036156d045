#include "platform/math/Mathf.h"
#include "platform/math/Rotation.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

void ExpectVector(const Vector3& _Actual, const Vector3& _Expected, float _Tolerance = 1e-4f)
{
    EXPECT_NEAR(_Actual.x, _Expected.x, _Tolerance);
    EXPECT_NEAR(_Actual.y, _Expected.y, _Tolerance);
    EXPECT_NEAR(_Actual.z, _Expected.z, _Tolerance);
}

// Equal as rotations: q and -q turn vectors the same way.
void ExpectSameRotation(const Quaternion& _A, const Quaternion& _B)
{
    EXPECT_NEAR(std::fabs(Dot(_A, _B)), 1.0f, 1e-5f);
}

} // namespace

TEST(Rotation, PositiveTurnAboutUpTurnsForwardTowardsRight)
{
    ExpectVector(AngleAxis(90.0f, VectorUp) * VectorForward, VectorRight);
    ExpectVector(AngleAxis(90.0f, VectorRight) * VectorForward, VectorDown);
    ExpectVector(AngleAxis(90.0f, VectorForward) * VectorRight, VectorUp);
}

TEST(Rotation, EulerAppliesZThenXThenY)
{
    // Forward pitched down by x, then turned by y: still straight down. The other order would
    // give right.
    ExpectVector(Euler(90.0f, 90.0f, 0.0f) * VectorForward, VectorDown);
    // Up rolled to the left by z, then turned by y onto forward.
    ExpectVector(Euler(0.0f, 90.0f, 90.0f) * VectorUp, VectorForward);
    ExpectSameRotation(Euler(10.0f, 20.0f, 30.0f), AngleAxis(20.0f, VectorUp) * AngleAxis(10.0f, VectorRight) * AngleAxis(30.0f, VectorForward));
}

struct EulerCase {
    Vector3 given;
    Vector3 readBack;
};

void PrintTo(const EulerCase& _Case, std::ostream* _Out)
{
    *_Out << "(" << _Case.given.x << ", " << _Case.given.y << ", " << _Case.given.z << ")";
}

class EulerReadBack : public ::testing::TestWithParam<EulerCase> {};

TEST_P(EulerReadBack, ComesBackInZeroTo360)
{
    const EulerCase& c = GetParam();
    const Vector3 angles = EulerAngles(Euler(c.given));
    ExpectVector(angles, c.readBack, 2e-3f);
    for (int i = 0; i < 3; ++i) {
        EXPECT_GE(angles[i], 0.0f);
        EXPECT_LT(angles[i], 360.0f);
    }
    ExpectSameRotation(Euler(angles), Euler(c.given));
}

INSTANTIATE_TEST_SUITE_P(Cases, EulerReadBack,
                         ::testing::Values(EulerCase{{10, 20, 30}, {10, 20, 30}}, EulerCase{{-30, 0, 0}, {330, 0, 0}},
                                           EulerCase{{0, -90, 0}, {0, 270, 0}}, EulerCase{{0, 370, 0}, {0, 10, 0}},
                                           EulerCase{{45, 180, -45}, {45, 180, 315}}, EulerCase{{0, 0, 0}, {0, 0, 0}},
                                           EulerCase{{-89, 359, 1}, {271, 359, 1}},
                                           // x outside [-90, 90] is read back as the equivalent within it.
                                           EulerCase{{120, 0, 0}, {60, 180, 180}},
                                           // Gimbal lock folds the turn into y.
                                           EulerCase{{90, 30, 0}, {90, 30, 0}}, EulerCase{{-90, 0, 20}, {270, 20, 0}}));

TEST(Rotation, LookRotationBuildsTheAxesFromForwardAndUp)
{
    ExpectSameRotation(LookRotation(VectorForward, VectorUp), QuaternionIdentity);
    const Quaternion right = LookRotation(VectorRight, VectorUp);
    ExpectVector(right * VectorForward, VectorRight);
    ExpectVector(right * VectorUp, VectorUp);
    // Up tilted to +x rolls the y axis over to it.
    const Quaternion rolled = LookRotation(VectorForward, VectorRight);
    ExpectVector(rolled * VectorUp, VectorRight);
    // Length of the inputs does not matter.
    ExpectSameRotation(LookRotation(Vector3(0, 0, 5), Vector3(0, 3, 0)), QuaternionIdentity);
}

TEST(Rotation, LookRotationDegenerateInputsStayValid)
{
    ExpectSameRotation(LookRotation(VectorZero, VectorUp), QuaternionIdentity);
    for (const Vector3& forward : {VectorUp, VectorDown}) {
        const Quaternion q = LookRotation(forward, VectorUp);
        EXPECT_NEAR(Dot(q, q), 1.0f, 1e-5f);
        ExpectVector(q * VectorForward, forward);
    }
}

TEST(Rotation, NormalisedBlendFlipsTheFarSideAndClamps)
{
    const Quaternion quarter = AngleAxis(90.0f, VectorUp);
    ExpectSameRotation(QuatLerp(QuaternionIdentity, quarter, 0.5f), AngleAxis(45.0f, VectorUp));
    ExpectSameRotation(QuatLerp(QuaternionIdentity, quarter, 2.0f), quarter);
    ExpectSameRotation(QuatLerp(QuaternionIdentity, quarter, -1.0f), QuaternionIdentity);
    // -q is the same rotation; without the flip the blend would pass through a zero quaternion.
    const Quaternion negated = -quarter;
    const Quaternion mid = QuatLerp(QuaternionIdentity, negated, 0.5f);
    EXPECT_GT(mid.w, 0.0f);
    ExpectSameRotation(mid, AngleAxis(45.0f, VectorUp));
}

TEST(Rotation, SlerpKeepsConstantAngularSpeed)
{
    const Quaternion from = QuaternionIdentity;
    const Quaternion to = AngleAxis(120.0f, VectorUp);
    EXPECT_NEAR(QuatAngle(from, QuatSlerp(from, to, 0.25f)), 30.0f, 1e-3f);
    // The normalised blend does not: it is slower at the ends than in the middle.
    EXPECT_LT(QuatAngle(from, QuatLerp(from, to, 0.25f)), 29.5f);
}

TEST(Rotation, FromToRotationMapsOneDirectionOntoAnother)
{
    ExpectVector(FromToRotation(VectorForward, VectorRight) * VectorForward, VectorRight);
    ExpectVector(FromToRotation(VectorUp, VectorDown) * VectorUp, VectorDown);
}
