#pragma once
// Clipper (libpolyclipping) as the second opinion where Boost.Geometry contradicts itself: the
// differences of two outlines on an integer grid fine enough that its rounding does not show.

#include "platform/math/MathTypes.h"

#include <clipper.hpp>

#include <cmath>
#include <vector>

namespace ClipperOracle {

constexpr double c_Scale = 1099511627776.0;  // 2^40

inline ClipperLib::Path ToClipper(const std::vector<Engine::Vector2>& _Outline)
{
    ClipperLib::Path path;
    for (const Engine::Vector2& p : _Outline) {
        path.emplace_back(static_cast<ClipperLib::cInt>(std::llround(p.x * c_Scale)), static_cast<ClipperLib::cInt>(std::llround(p.y * c_Scale)));
    }
    return path;
}

// The area of each piece of _A - _B, holes taken off. Pieces that touch at a point come apart.
inline std::vector<double> DifferencePieceAreas(const std::vector<Engine::Vector2>& _A, const std::vector<Engine::Vector2>& _B)
{
    ClipperLib::Clipper clipper;
    clipper.StrictlySimple(true);
    clipper.AddPath(ToClipper(_A), ClipperLib::ptSubject, true);
    clipper.AddPath(ToClipper(_B), ClipperLib::ptClip, true);
    ClipperLib::PolyTree tree;
    clipper.Execute(ClipperLib::ctDifference, tree, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    std::vector<double> areas;
    for (ClipperLib::PolyNode* node = tree.GetFirst(); node; node = node->GetNext()) {
        if (node->IsHole()) continue;
        double area = std::abs(ClipperLib::Area(node->Contour));
        for (const ClipperLib::PolyNode* hole : node->Childs) area -= std::abs(ClipperLib::Area(hole->Contour));
        areas.push_back(area / (c_Scale * c_Scale));
    }
    return areas;
}

inline double Total(const std::vector<double>& _Areas)
{
    double total = 0.0;
    for (double area : _Areas) total += area;
    return total;
}

} // namespace ClipperOracle
