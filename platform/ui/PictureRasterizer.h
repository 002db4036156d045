#pragma once
// Pictures drawn from data, so that the interface looks finished without an artist. A picture
// file (assets/Pictures/Name.json, loaded as a Sprite with "@Pictures/Name") is a canvas of
// m_Size pixels on which m_Shapes are painted in order, each over the ones before, with
// anti-aliased edges (signed distances, one pixel of smoothing):
//
//   {"m_Size": [96, 96], "m_Border": [40, 40, 40, 40], "m_Shapes": [
//      {"m_Shape": "RECTANGLE", "m_Radius": 40, "m_Color": "#FFFFFF"},
//      {"m_Shape": "RING", "m_Size": [64, 64], "m_Thickness": 8, "m_Color": "#20202080"}]}
//
// Coordinates are pixels with y up; m_Offset moves a shape's centre from the picture's centre
// and a zero m_Size means the whole picture.
//   RECTANGLE  m_Radius rounds the corners
//   CIRCLE     radius m_Radius, or half the smaller side of m_Size
//   RING       a circle's band m_Thickness wide (default a third of the radius)
//   ARROW      a block arrow filling m_Size, pointing right before m_Rotation
//   POLYGON    m_Points around the shape's centre
//   HAND       a pointing hand (index finger up) filling m_Size, for gesture hints
// Every shape: m_Rotation (degrees, counter-clockwise), m_Thickness > 0 paints only an
// outline of that width inside the edge (rings excepted), m_Outset grows the shape outwards
// (a darker copy below makes an outline or a shadow), m_Softness blurs the edge by that many
// pixels. The picture's m_Border (left, bottom, right, top) makes it a nine-slice panel and
// m_PixelsPerUnit sets its natural size on the canvas. m_File instead names a PNG below the
// assets, to give it a border.

#include "platform/core/TypeInfo.h"
#include "platform/math/MathTypes.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {

class AssetDatabase;
class Sprite;
class Texture;

enum class PictureShapeKind { RECTANGLE, CIRCLE, RING, ARROW, POLYGON, HAND };
FORGE_ENUM_NAMES(PictureShapeKind, RECTANGLE, CIRCLE, RING, ARROW, POLYGON, HAND)

struct PictureShape {
    FORGE_RECORD_TYPE(PictureShape)
public:
    PictureShapeKind m_Shape = PictureShapeKind::RECTANGLE;
    Color m_Color = ColorWhite;
    Vector2 m_Offset{0.0f};
    Vector2 m_Size{0.0f};
    float m_Radius = 0.0f;
    float m_Thickness = 0.0f;
    float m_Outset = 0.0f;
    float m_Rotation = 0.0f;
    float m_Softness = 0.0f;
    std::vector<Vector2> m_Points;
};

struct PictureDescription {
    FORGE_RECORD_TYPE(PictureDescription)
public:
    Vector2Int m_Size{64, 64};
    std::vector<PictureShape> m_Shapes;
    Vector4 m_Border{0.0f};
    float m_PixelsPerUnit = 1.0f;
    std::string m_File;
};

namespace PictureRasterizer {
// The largest side a picture may have.
inline constexpr int c_MaxSize = 4096;
// Signed distance in pixels from a point of the picture (y up) to the shape's edge: negative
// inside, positive outside.
float Distance(const PictureShape& _Shape, const Vector2& _PictureSize, const Vector2& _Point);
// Paints the shapes into a new texture (straight alpha; fully transparent pixels take the
// colour of the nearest shape, so that filtering shows no dark fringes).
std::shared_ptr<Texture> Rasterize(const PictureDescription& _Description);
} // namespace PictureRasterizer

// The Sprite loader: "Name.png" is a plain picture, anything else a picture file.
std::shared_ptr<Sprite> LoadPictureAsset(AssetDatabase& _Assets, const std::string& _Path);

} // namespace Engine
