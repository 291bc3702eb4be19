#pragma once

class QTranslator;

// The look every window starts from. Main thread, once the application object exists.

// The application font: "Microsoft YaHei", which this platform draws with "WenQuanYi Micro Hei"
// (Latin and CJK).
void setApplicationFont();
// The application style sheet ":/res/main.qss"; without it the default look stays.
void loadApplicationStyleSheet();
// Loads the English texts of the translation keys, built into the program, into translator.
bool loadBuiltInEnglishTexts(QTranslator& translator);
