#pragma once

// The application's user settings.

// Whether the system locale is Chinese: the default QLocale's name is exactly "zh_CN".
bool isChineseLocale();
