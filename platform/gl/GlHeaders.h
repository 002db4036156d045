#pragma once
// The one place that includes GL: OpenGL ES 3.0, the subset WebGL 2 offers.

#include <GLES3/gl3.h>
