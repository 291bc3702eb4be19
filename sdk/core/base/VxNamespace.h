#pragma once

// Enumerations shared by the value types of the core runtime.
namespace Vx {

enum CaseSensitivity { IgnoreCase = 0, MatchCase = 1 };

enum Initialization { NoInit };

// What a mid-style operation returns after its range was clamped (SVxArrayData::mid).
enum MidResult { MidNull = 0, MidEmpty = 1, MidWhole = 2, MidPart = 3 };

} // namespace Vx
