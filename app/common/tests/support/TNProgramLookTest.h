#pragma once

#include <QFont>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

// A test whose widgets look as the program's do: the application font and style sheet are set for
// the test and put back afterwards (the Fusion style is the run's).
class TNProgramLookTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

private:
    QFont m_font;
    QString m_styleSheet;
};

// The same with a shown window of 640 by 400 at (60, 40) for the test's dialogs to belong to.
class TNWindowTest : public TNProgramLookTest {
protected:
    void SetUp() override;

    QWidget m_window;
};
