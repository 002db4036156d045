#pragma once
// One offscreen GL context per test that needs GL; the test is skipped, saying why, only when
// no context can be made at all.

#include "platform/app/OffscreenContext.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace TestSupport {

inline std::unique_ptr<Engine::OffscreenContext> MakeGlContext(int _Width, int _Height, std::string& _Why)
{
    return Engine::OffscreenContext::Create(_Width, _Height, &_Why);
}

} // namespace TestSupport

#define FORGE_REQUIRE_GL(Context, Width, Height)                                    \
    std::string forgeGlWhy;                                                          \
    auto Context = ::TestSupport::MakeGlContext(Width, Height, forgeGlWhy);          \
    if (!Context) GTEST_SKIP() << "no GL context: " << forgeGlWhy
