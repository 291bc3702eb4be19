#pragma once

#include "CVxString.h"

#include <QTemporaryDir>

#include <string>

// Files a test writes into a folder of its own, removed with it.
class TextFiles {
public:
    // The path of the file of that name, written with the bytes.
    CVxString Write(const std::string& name, const std::string& bytes);
    CVxString Path(const std::string& name) const;
    CVxString Folder() const;

private:
    QTemporaryDir m_folder;
};
