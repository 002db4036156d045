/*
 * Turns a distance along a closed Bezier path into a point, so that equal distances give equal
 * travel whatever the handle spacing. SetPoints validates the points and calls Rebuild, which
 * integrates the curve's speed into a cumulative length table. GetPointAtDistance then wraps the
 * distance, has Locate search the table and refine the parameter, and evaluates the curve there.
 * Table and length describe m_Points, so a change of points must go through SetPoints.
 */
#include "platform/geometry/BezierPath.h"
#include "platform/assets/Fields.h"
#include "platform/core/Errors.h"
#include "platform/core/GameObject.h"

#include <algorithm>
#include <cmath>

namespace Engine {

FORGE_DEFINE_TYPE(BezierPath)

void BezierPath::DeclareFields(Fields<BezierPath>& _Fields) { _Fields.Add("m_Points", &BezierPath::m_Points); }

namespace {

// Table steps per segment. Rebuild and Locate must agree on it, since Locate derives segment and
// parameter from a table index.
constexpr int c_Samples = 64;

// Five-point Gauss-Legendre nodes and weights on [-1, 1].
constexpr double c_Nodes[5] = {0.0, -0.5384693101056831, 0.5384693101056831, -0.9061798459386640, 0.9061798459386640};
constexpr double c_Weights[5] = {0.5688888888888889, 0.4786286704993665, 0.4786286704993665, 0.2369268850561891, 0.2369268850561891};

} // namespace

// Loading writes m_Points directly, so they are passed through SetPoints to be checked and to get
// their table.
void BezierPath::OnFieldsLoaded() { SetPoints(std::move(m_Points)); }

void BezierPath::SetPoints(std::vector<Vector2> _Points)
{
    if (_Points.size() % 3 != 0) {
        const std::string owner = GetGameObject() ? GetGameObject()->GetName() : std::string("?");
        throw EngineError("BezierPath on " + owner + ": m_Points: expected an anchor and two handles per segment (a multiple of 3 points), got " +
                          std::to_string(_Points.size()));
    }
    m_Points = std::move(_Points);
    Rebuild();
}

glm::dvec2 BezierPath::Point(int _Segment, double _T) const
{
    const size_t i = static_cast<size_t>(_Segment) * 3;
    // The modulo closes the path: with 6 points, segment 1 starts at index 3 and its end index 6
    // wraps to 0.
    const glm::dvec2 p0 = m_Points[i], p1 = m_Points[i + 1], p2 = m_Points[i + 2], p3 = m_Points[(i + 3) % m_Points.size()];
    const double u = 1.0 - _T;
    return p0 * (u * u * u) + p1 * (3.0 * u * u * _T) + p2 * (3.0 * u * _T * _T) + p3 * (_T * _T * _T);
}

// The length of this vector is the speed, arc length per unit of parameter, which ArcLength
// integrates and Locate divides by.
glm::dvec2 BezierPath::Derivative(int _Segment, double _T) const
{
    const size_t i = static_cast<size_t>(_Segment) * 3;
    const glm::dvec2 p0 = m_Points[i], p1 = m_Points[i + 1], p2 = m_Points[i + 2], p3 = m_Points[(i + 3) % m_Points.size()];
    const double u = 1.0 - _T;
    return (p1 - p0) * (3.0 * u * u) + (p2 - p1) * (6.0 * u * _T) + (p3 - p2) * (3.0 * _T * _T);
}

double BezierPath::ArcLength(int _Segment, double _From, double _To) const
{
    // Maps the nodes from [-1, 1] onto [_From, _To]; the final factor half rescales the sum to
    // that interval.
    const double half = 0.5 * (_To - _From), middle = 0.5 * (_To + _From);
    double sum = 0.0;
    for (int k = 0; k < 5; ++k) sum += c_Weights[k] * glm::length(Derivative(_Segment, middle + half * c_Nodes[k]));
    return sum * half;
}

void BezierPath::Rebuild()
{
    m_Table.clear();
    m_Length = 0.0;
    const int segments = GetSegmentCount();
    if (segments == 0) return;
    // One entry per step plus the leading 0: two segments give 129. An empty path leaves the table
    // empty, which GetPointAtDistance tests.
    m_Table.reserve(static_cast<size_t>(segments * c_Samples + 1));
    m_Table.push_back(0.0);
    for (int s = 0; s < segments; ++s) {
        for (int k = 0; k < c_Samples; ++k) {
            m_Length += ArcLength(s, static_cast<double>(k) / c_Samples, static_cast<double>(k + 1) / c_Samples);
            m_Table.push_back(m_Length);
        }
    }
}

// Needs m_Length above 0, as fmod by zero gives NaN; GetPointAtDistance checks this first.
double BezierPath::WrapDistance(float _Distance, EndOfPathInstruction _End) const
{
    const double length = m_Length;
    const double d = _Distance;
    switch (_End) {
    case EndOfPathInstruction::LOOP: {
        const double wrapped = std::fmod(d, length);
        return wrapped < 0.0 ? wrapped + length : wrapped;
    }
    case EndOfPathInstruction::REVERSE: {
        // One round trip is twice the length. With length 10, 13 maps to 7, and -3 becomes 17 and
        // then 3.
        double wrapped = std::fmod(d, 2.0 * length);
        if (wrapped < 0.0) wrapped += 2.0 * length;
        return wrapped > length ? 2.0 * length - wrapped : wrapped;
    }
    case EndOfPathInstruction::STOP: return std::clamp(d, 0.0, length);
    }
    return 0.0;
}

void BezierPath::Locate(double _Distance, int& _Segment, double& _T) const
{
    // The table step holding the distance, then Newton steps on the exact arc length.
    const auto after = std::upper_bound(m_Table.begin(), m_Table.end(), _Distance);
    // upper_bound finds the first entry beyond the distance, so the step starts one earlier. At
    // the full length it returns the end, and the clamp selects the last step.
    const int step = std::clamp(static_cast<int>(after - m_Table.begin()) - 1, 0, static_cast<int>(m_Table.size()) - 2);
    // Step 70 lies in segment 1 and starts at parameter 6/64.
    _Segment = step / c_Samples;
    const double t0 = static_cast<double>(step % c_Samples) / c_Samples, t1 = t0 + 1.0 / c_Samples;
    const double start = m_Table[static_cast<size_t>(step)], span = m_Table[static_cast<size_t>(step) + 1] - start;
    // The first guess assumes constant speed within the step; a step of zero length keeps t0 and
    // skips the refinement.
    double t = span > 0.0 ? t0 + (t1 - t0) * std::clamp((_Distance - start) / span, 0.0, 1.0) : t0;
    for (int iteration = 0; iteration < 4 && span > 0.0; ++iteration) {
        const double speed = glm::length(Derivative(_Segment, t));
        // Speed drops to zero where a handle coincides with its anchor, and dividing by it would
        // throw the parameter far off.
        if (speed <= 1e-12) break;
        const double error = start + ArcLength(_Segment, t0, t) - _Distance;
        // Clamping keeps each correction inside the step found, where the arc length from t0 is
        // measured.
        t = std::clamp(t - error / speed, t0, t1);
    }
    _T = t;
}

Vector3 BezierPath::GetPointAtDistance(float _Distance, EndOfPathInstruction _End) const
{
    if (m_Table.empty()) return VectorZero;
    // With all points coinciding the length is 0 and there is nothing to wrap by, so the first
    // anchor is returned; the negated test also catches NaN.
    if (!(m_Length > 0.0)) return Vector3(m_Points[0], 0.0f);
    int segment = 0;
    double t = 0.0;
    Locate(WrapDistance(_Distance, _End), segment, t);
    return Vector3(Vector2(Point(segment, t)), 0.0f);
}

} // namespace Engine
