#pragma once

// Pi in float, as the text code computes its angles.
constexpr float kPi = 3.14159265f;
