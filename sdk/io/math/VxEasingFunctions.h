#pragma once

// The easing shapes that take no parameters: curve types 0 (linear) to 28 (outInCirc).
// Pure single-precision functions of a progress in [0, 1]; safe to call from any thread.
using VxEasingFunction = float (*)(float progress);

// The plain function of types 0 to 28; null for every other type.
VxEasingFunction VxEasingFunctionOfType(int type);
