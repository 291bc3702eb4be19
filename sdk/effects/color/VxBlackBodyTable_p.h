#pragma once

// The chromaticity of a black body from 1000 K to 40000 K in steps of 100 K (row i is
// 1000 + 100 i kelvin) for the CIE 1964 10-degree observer, four decimals; generated at build
// time by tools/blackbody. A last row (0, 0) follows, never read.
constexpr int kVxBlackBodyRows = 391;
extern const float kVxBlackBodyX[kVxBlackBodyRows + 1];
extern const float kVxBlackBodyY[kVxBlackBodyRows + 1];
