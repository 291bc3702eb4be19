#pragma once

// The families of data/fonts.conf that the tests name.
constexpr const char* kLatinFamily = "DejaVu Sans";
constexpr const char* kEmojiFamily = "Noto Color Emoji";
constexpr const char* kCjkFamily = "WenQuanYi Micro Hei";
