#pragma once

// Closed-form real roots of low-degree polynomials, in double precision. Each function writes its
// roots to the caller's array in ascending order and returns how many it wrote.

// Roots of a*t^2 + b*t + c = 0 on the whole real line; roots has room for 2. A double root is
// written twice and counted once. A leading coefficient below 1e-8 in magnitude degrades to the
// linear case.
int VxSolveQuadratic(double a, double b, double c, double roots[2]);

// Roots of a*t^3 + b*t^2 + c*t + d = 0; roots has room for 3. A proper cubic reports only roots in
// [0, 1] (the parameter range of a Bezier segment); with |a| < 1e-8 it degrades to
// VxSolveQuadratic(b, c, d), whose roots are not restricted.
int VxSolveCubic(double a, double b, double c, double d, double roots[3]);

// The roots of a proper quadratic (a not 0) that lie in [0, 1]; roots has room for 2.
int VxSolveQuadraticInUnitRange(double a, double b, double c, double roots[2]);
