#pragma once

#include "CVxString.h"

#include <QStringList>

// The code by which the SDK picks localised texts: "zh_CN" for a Chinese user interface, "en_US"
// for every other.

// The code for a list of user-interface language tags, most preferred first. Only the first tag
// counts; its parts between "-" are compared exactly, so "ZH-CN" is not Chinese. An empty list
// logs a warning and gives "en_US".
CVxString VxUiLanguageCodeOf(const QStringList& uiLanguages);

// Computes the code from the system locale's user-interface languages and stores it in the
// process-wide language string. Not for concurrent use: readers go through VxUiLanguage().
void detectUiLanguage();

// The process-wide language string, detected once on first use; any thread may call it.
const CVxString& VxUiLanguage();
