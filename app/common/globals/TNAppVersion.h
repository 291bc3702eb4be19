#pragma once

// The program's version as its dialogs and menus show it.
inline constexpr char kTarneloVersion[] = "1.4.1";
