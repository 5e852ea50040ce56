#pragma once
// The one place that includes the GL headers: GLES 3.0 on the desktop (through EGL), and
// WebGL 2 in the browser, which Emscripten exposes under the same header.
#include <GLES3/gl3.h>
