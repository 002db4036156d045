// forge_hittest FILE: the tool hit test on two polylines read from FILE (lines "A x y" and
// "B x y"). Prints each piece with its shade (piece i of n drawn at grey i / n, white to black)
// and the total area; the crossings go to the log.

#include "game/forging/HitTest.h"
#include "game/forging/MathsExtension.h"
#include "platform/assets/TextFile.h"

#include <cstdio>

int main(int _Argc, char** _Argv)
{
    using namespace Game;
    if (_Argc != 2) {
        std::fprintf(stderr, "usage: forge_hittest FILE\n  FILE holds one point a line: 'A x y' for polyline A, 'B x y' for B.\n");
        return 2;
    }
    HitTest test;
    try {
        test = HitTest::Parse(TextFile::Read(_Argv[1]), _Argv[1]);
    } catch (const EngineError& _Error) {
        std::fprintf(stderr, "forge_hittest: %s\n", _Error.what());
        return 2;
    }
    const float area = test.GetArea();
    const size_t count = test.m_Shapes.size();
    for (size_t i = 0; i < count; ++i) {
        const std::vector<Vector2>& piece = test.m_Shapes[i];
        std::printf("piece %zu shade %.2f area %g:", i, static_cast<double>(i) / static_cast<double>(count),
                    static_cast<double>(MathsExtension::GetPolygonArea(piece)));
        for (const Vector2& point : piece) {
            std::printf(" %s", HitTest::Format(point).c_str());
        }
        std::printf("\n");
    }
    std::printf("area %g\n", static_cast<double>(area));
    return 0;
}
