#pragma once

#include <QFont>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

#include <optional>

// The program's application font and style sheet while it lives; what was set before comes back
// (the Fusion style and the English texts are the run's).
class TNProgramLook {
public:
    TNProgramLook();
    ~TNProgramLook();
    TNProgramLook(const TNProgramLook&) = delete;
    TNProgramLook& operator=(const TNProgramLook&) = delete;

private:
    QFont m_font;
    QString m_styleSheet;
};

// A test whose widgets look as the program's do.
class TNProgramLookTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

private:
    std::optional<TNProgramLook> m_look;
};

// The same with a shown window of 640 by 400 at (60, 40) for the test's dialogs to belong to.
class TNWindowTest : public TNProgramLookTest {
protected:
    void SetUp() override;

    QWidget m_window;
};
