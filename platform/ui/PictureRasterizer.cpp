/*
 * Paints pictures from lists of shapes and builds sprites from picture files. Distance turns a
 * shape and a point into a signed distance in pixels, using the small helpers for boxes, capsules,
 * polygons, the arrow and the hand; Rasterize turns that distance into edge coverage per pixel and
 * blends the shapes in list order. LoadPictureAsset checks the description first, then gives the
 * sprite either a loaded texture or a function that runs Rasterize.
 */
#include "platform/ui/PictureRasterizer.h"
#include "platform/assets/Fields.h"
#include "platform/math/Elementary.h"
#include "platform/render/Texture.h"
#include "platform/ui/Sprite.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine {

FORGE_DEFINE_TYPE(PictureShape)
FORGE_DEFINE_TYPE(PictureDescription)

void PictureShape::DeclareFields(Fields<PictureShape>& _Fields)
{
    _Fields.Add("m_Shape", &PictureShape::m_Shape);
    _Fields.Add("m_Color", &PictureShape::m_Color);
    _Fields.Add("m_Offset", &PictureShape::m_Offset);
    _Fields.Add("m_Size", &PictureShape::m_Size);
    _Fields.Add("m_Radius", &PictureShape::m_Radius);
    _Fields.Add("m_Thickness", &PictureShape::m_Thickness);
    _Fields.Add("m_Outset", &PictureShape::m_Outset);
    _Fields.Add("m_Rotation", &PictureShape::m_Rotation);
    _Fields.Add("m_Softness", &PictureShape::m_Softness);
    _Fields.Add("m_Points", &PictureShape::m_Points);
}

void PictureDescription::DeclareFields(Fields<PictureDescription>& _Fields)
{
    _Fields.Add("m_Size", &PictureDescription::m_Size);
    _Fields.Add("m_Shapes", &PictureDescription::m_Shapes);
    _Fields.Add("m_Border", &PictureDescription::m_Border);
    _Fields.Add("m_PixelsPerUnit", &PictureDescription::m_PixelsPerUnit);
    _Fields.Add("m_File", &PictureDescription::m_File);
}

namespace {

// Measures to a box shrunk by the radius, then grows it back, which rounds the corners. Half (10,
// 5), radius 2 and point (12, 0) give q = (4, -3) and 4 - 2 = 2 pixels outside. The min term
// serves points inside the shrunk box.
float RoundedBox(const Vector2& _Point, const Vector2& _Half, float _Radius)
{
    const float radius = std::clamp(_Radius, 0.0f, std::min(_Half.x, _Half.y));
    const Vector2 q = glm::abs(_Point) - _Half + radius;
    return glm::length(glm::max(q, Vector2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// Distance to the nearest point of the segment, less the radius. The lower limit on the divisor
// lets a segment of no length act as a circle.
float Capsule(const Vector2& _Point, const Vector2& _From, const Vector2& _To, float _Radius)
{
    const Vector2 along = _To - _From;
    const float t = std::clamp(glm::dot(_Point - _From, along) / std::max(glm::dot(along, along), 1e-12f), 0.0f, 1.0f);
    return glm::length(_Point - _From - along * t) - _Radius;
}

// Distance to a closed polygon, negative inside (even-odd).
float Polygon(const Vector2& _Point, const std::vector<Vector2>& _Points)
{
    // Infinity gives zero coverage in Rasterize, so too few points paint nothing.
    if (_Points.size() < 3) return std::numeric_limits<float>::infinity();
    float nearest = std::numeric_limits<float>::infinity();
    bool inside = false;
    for (size_t i = 0, j = _Points.size() - 1; i < _Points.size(); j = i++) {
        const Vector2 edge = _Points[j] - _Points[i];
        const Vector2 toPoint = _Point - _Points[i];
        const Vector2 offset = toPoint - edge * std::clamp(glm::dot(toPoint, edge) / std::max(glm::dot(edge, edge), 1e-12f), 0.0f, 1.0f);
        nearest = std::min(nearest, glm::dot(offset, offset));
        // Counts edges crossed to the right of the point; an odd count means inside. The first
        // test also rules out level edges, so the division never sees a zero height.
        if ((_Points[i].y > _Point.y) != (_Points[j].y > _Point.y) &&
            _Point.x < (_Points[j].x - _Points[i].x) * (_Point.y - _Points[i].y) / (_Points[j].y - _Points[i].y) + _Points[i].x) {
            inside = !inside;
        }
    }
    return inside ? -std::sqrt(nearest) : std::sqrt(nearest);
}

std::vector<Vector2> ArrowOutline(const Vector2& _Size)
{
    const Vector2 half = _Size * 0.5f;
    // A size of 100 by 40 gives head = min(55, 36) = 36 and neck = 50 - 36 = 14, so the head runs
    // from x = 14 to the tip at 50.
    const float head = std::min(_Size.x * 0.55f, _Size.y * 0.9f);
    const float shaft = _Size.y * 0.19f; // half the shaft's thickness
    const float neck = half.x - head;
    return {{-half.x, -shaft}, {neck, -shaft}, {neck, -half.y}, {half.x, 0.0f}, {neck, half.y}, {neck, shaft}, {-half.x, shaft}};
}

// A pointing hand, index finger up, in a unit box centred on the origin.
float Hand(const Vector2& _Point)
{
    float d = RoundedBox(_Point - Vector2(0.05f, -0.13f), Vector2(0.22f, 0.19f), 0.12f); // palm
    d = std::min(d, Capsule(_Point, {-0.09f, 0.02f}, {-0.09f, 0.39f}, 0.085f));        // index finger
    d = std::min(d, Capsule(_Point, {0.06f, -0.02f}, {0.06f, 0.09f}, 0.075f));         // folded fingers
    d = std::min(d, Capsule(_Point, {0.18f, -0.04f}, {0.18f, 0.05f}, 0.07f));
    d = std::min(d, Capsule(_Point, {0.29f, -0.08f}, {0.29f, 0.0f}, 0.06f));
    d = std::min(d, Capsule(_Point, {-0.15f, -0.13f}, {-0.32f, 0.02f}, 0.07f));        // thumb
    d = std::min(d, RoundedBox(_Point - Vector2(0.06f, -0.41f), Vector2(0.16f, 0.08f), 0.03f)); // cuff
    // Thin creases between the fingers; a grown copy below shows through them.
    for (const auto& [from, to] : {std::pair{Vector2(-0.005f, -0.03f), Vector2(-0.005f, 0.2f)}, std::pair{Vector2(0.122f, -0.03f), Vector2(0.122f, 0.2f)},
                                   std::pair{Vector2(0.238f, -0.05f), Vector2(0.238f, 0.2f)}}) {
        // The larger of a distance and a negated one cuts the second shape out. This has to follow
        // the unions above, or a later part could fill the crease again.
        d = std::max(d, -Capsule(_Point, from, to, 0.011f));
    }
    return d;
}

} // namespace

float PictureRasterizer::Distance(const PictureShape& _Shape, const Vector2& _PictureSize, const Vector2& _Point)
{
    const Vector2 size = _Shape.m_Size == Vector2(0.0f) ? _PictureSize : _Shape.m_Size;
    const Vector2 half = size * 0.5f;
    Vector2 p = _Point - (_PictureSize * 0.5f + _Shape.m_Offset);
    if (_Shape.m_Rotation != 0.0f) {
        // Turning the point backwards equals turning the shape forwards: at 90 degrees the point
        // (0, 10) becomes (10, 0), so an arrow that pointed right points up.
        const float radians = glm::radians(-_Shape.m_Rotation);
        p = Vector2(p.x * Mathf::Cos(radians) - p.y * Mathf::Sin(radians), p.x * Mathf::Sin(radians) + p.y * Mathf::Cos(radians));
    }
    // Fallback for circles and rings. The rectangle reads m_Radius itself, since zero there means
    // square corners.
    const float radius = _Shape.m_Radius > 0.0f ? _Shape.m_Radius : std::min(half.x, half.y);
    float d = 0.0f;
    switch (_Shape.m_Shape) {
    case PictureShapeKind::RECTANGLE: d = RoundedBox(p, half, _Shape.m_Radius); break;
    case PictureShapeKind::CIRCLE: d = glm::length(p) - radius; break;
    case PictureShapeKind::RING: {
        // Radius 32 and band 8 put the middle line at 28 with 4 to each side, so the ring covers
        // 24 to 32.
        const float band = _Shape.m_Thickness > 0.0f ? _Shape.m_Thickness : radius / 3.0f;
        d = std::abs(glm::length(p) - (radius - band * 0.5f)) - band * 0.5f;
        break;
    }
    case PictureShapeKind::ARROW: d = Polygon(p, ArrowOutline(size)); break;
    case PictureShapeKind::POLYGON: d = Polygon(p, _Shape.m_Points); break;
    case PictureShapeKind::HAND: {
        // The smaller side as the one scale keeps the hand's proportions; multiplying the result
        // back returns to pixels, which the edge smoothing needs.
        const float scale = std::min(size.x, size.y);
        d = Hand(p / scale) * scale;
        break;
    }
    }
    // Keeps a band from the edge to m_Thickness inside it: with 8, d = -4 gives -4, while 0 and -8
    // both give 0. Rings already used the thickness as their band.
    if (_Shape.m_Thickness > 0.0f && _Shape.m_Shape != PictureShapeKind::RING) d = std::abs(d + _Shape.m_Thickness * 0.5f) - _Shape.m_Thickness * 0.5f;
    // Applied last, so it widens an outline on both its sides.
    return d - _Shape.m_Outset;
}

std::shared_ptr<Texture> PictureRasterizer::Rasterize(const PictureDescription& _Description)
{
    const int width = std::clamp(_Description.m_Size.x, 1, c_MaxSize);
    const int height = std::clamp(_Description.m_Size.y, 1, c_MaxSize);
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    const Vector2 pictureSize(static_cast<float>(width), static_cast<float>(height));
    std::vector<Vector4> painted(count, Vector4(0.0f)); // premultiplied
    std::vector<float> nearest(count, std::numeric_limits<float>::infinity());
    std::vector<Vector3> nearestColor(count, Vector3(1.0f));

    for (const PictureShape& shape : _Description.m_Shapes) {
        const float edge = 1.0f + std::max(0.0f, shape.m_Softness);
        for (int row = 0; row < height; ++row) {
            for (int column = 0; column < width; ++column) {
                const size_t index = static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(column);
                // Rows run from the top; the shapes' y runs up.
                const Vector2 point(static_cast<float>(column) + 0.5f, static_cast<float>(height - row) - 0.5f);
                const float d = Distance(shape, pictureSize, point);
                // Recorded before the coverage test because the pixels no shape covers are the
                // ones that need it. Shapes with zero alpha lend no colour.
                if (shape.m_Color.a > 0.0f && d < nearest[index]) {
                    nearest[index] = d;
                    nearestColor[index] = Vector3(shape.m_Color);
                }
                // The ramp is centred on the edge: with no softness, d = -0.5 gives 1, 0 gives 0.5
                // and 0.5 gives 0. A softness of 3 spreads it from -2 to 2.
                const float coverage = std::clamp(0.5f - d / edge, 0.0f, 1.0f);
                if (coverage <= 0.0f) continue;
                const float alpha = shape.m_Color.a * coverage;
                const Vector4 source(Vector3(shape.m_Color) * alpha, alpha);
                painted[index] = source + painted[index] * (1.0f - alpha);
            }
        }
    }

    std::vector<uint8_t> pixels(count * 4u);
    auto byte = [](float _Value) { return static_cast<uint8_t>(std::lround(std::clamp(_Value, 0.0f, 1.0f) * 255.0f)); };
    for (size_t i = 0; i < count; ++i) {
        const float alpha = painted[i].a;
        // Back to straight alpha. The limit avoids dividing by almost nothing, and an alpha at or
        // below it rounds to byte 0 anyway (255 / 512 is under 0.5).
        const Vector3 color = alpha > 1.0f / 512.0f ? Vector3(painted[i]) / alpha : nearestColor[i];
        pixels[i * 4] = byte(color.r);
        pixels[i * 4 + 1] = byte(color.g);
        pixels[i * 4 + 2] = byte(color.b);
        pixels[i * 4 + 3] = byte(alpha);
    }
    return std::make_shared<Texture>(width, height, std::move(pixels));
}

std::shared_ptr<Sprite> LoadPictureAsset(AssetDatabase& _Assets, const std::string& _AssetPath)
{
    if (_AssetPath.ends_with(".png")) return std::make_shared<Sprite>(_Assets.Load<Texture>(_AssetPath));
    const std::string path = _Assets.Normalize(_AssetPath);

    const auto description = LoadRecordAsset<PictureDescription>(_Assets, path);
    std::shared_ptr<const Texture> texture;
    Vector2Int size = description->m_Size;
    // With m_File the size comes from the PNG, and m_Size and m_Shapes go unused.
    if (!description->m_File.empty()) {
        try {
            texture = _Assets.Load<Texture>(description->m_File);
        } catch (const EngineError& error) {
            throw AssetError(path, "m_File", error.what());
        }
        size = Vector2Int(texture->GetWidth(), texture->GetHeight());
    } else {
        // Rasterize would clamp a bad size, but the sprite is given the size as written, so the
        // two would disagree.
        if (size.x < 1 || size.y < 1 || size.x > PictureRasterizer::c_MaxSize || size.y > PictureRasterizer::c_MaxSize) {
            throw AssetError(path, "m_Size", "a picture is 1 to " + std::to_string(PictureRasterizer::c_MaxSize) + " pixels on each side");
        }
        for (size_t i = 0; i < description->m_Shapes.size(); ++i) {
            const PictureShape& shape = description->m_Shapes[i];
            if (shape.m_Shape == PictureShapeKind::POLYGON && shape.m_Points.size() < 3) {
                throw AssetError(path, "m_Shapes[" + std::to_string(i) + "].m_Points", "a polygon needs at least 3 points");
            }
        }
    }
    const Vector4& border = description->m_Border;
    // Opposite borders may meet but not overlap: on a side of 96, 40 + 40 fits and 50 + 50 is
    // refused.
    if (glm::any(glm::lessThan(border, Vector4(0.0f))) || border.x + border.z > static_cast<float>(size.x) ||
        border.y + border.w > static_cast<float>(size.y)) {
        throw AssetError(path, "m_Border", "the border (left, bottom, right, top) must fit inside the picture");
    }
    if (description->m_PixelsPerUnit <= 0.0f) throw AssetError(path, "m_PixelsPerUnit", "must be above zero");
    // Without a PNG the sprite gets a painting function instead, which captures description by
    // value so that it can run after this one has returned.
    if (texture) return std::make_shared<Sprite>(texture, border, description->m_PixelsPerUnit);
    // Painting is most of what loading a picture costs, and a headless run never shows one.
    return std::make_shared<Sprite>(size, [description] { return std::shared_ptr<const Texture>(PictureRasterizer::Rasterize(*description)); }, border,
                                    description->m_PixelsPerUnit);
}

} // namespace Engine
