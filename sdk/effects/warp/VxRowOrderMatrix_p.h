#pragma once

// The 3 x 3 matrix (columns, as a std140 mat3 takes them) that carries a texture coordinate of one
// texture to the same place in another: the identity where both store their rows the same way,
// else (u, v) -> (u, 1 - v).
const float* VxRowOrderMatrix(bool sameRows);
