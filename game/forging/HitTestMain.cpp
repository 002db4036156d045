// forge_hittest FILE: the tool hit test on two polylines read from FILE (lines "A x y" and
// "B x y"). Prints each piece with its shade (piece i of n drawn at grey i / n, white to black)
// and the total area; the crossings go to the log.

#include "game/forging/HitTest.h"
#include "game/forging/MathsExtension.h"
#include "platform/assets/TextFile.h"
#include "platform/core/Errors.h"

#include <cstdio>
#include <string>

int main(int _Argc, char** _Argv)
{
    using namespace Game;
    static const char* c_Usage = "usage: forge_hittest FILE\n  FILE holds one point a line: 'A x y' for polyline A, 'B x y' for B.\n";
    const std::string argument = _Argc == 2 ? _Argv[1] : "";
    if (argument == "--help" || argument == "-h") {
        std::fputs(c_Usage, stdout);
        return 0;
    }
    // Anything else that looks like an option is a mistake, not a file name.
    if (_Argc != 2 || (argument.size() > 1 && argument[0] == '-')) {
        if (_Argc == 2) std::fprintf(stderr, "forge_hittest: unknown option '%s'\n", argument.c_str());
        std::fputs(c_Usage, stderr);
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
