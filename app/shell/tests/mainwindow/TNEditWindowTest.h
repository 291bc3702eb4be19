#pragma once

#include "../start/TNStartTestDrafts.h"
#include "CTNMainEditWindow.h"
#include "TNProgramLookTest.h"

#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

// A test of the main edit window as the start window opens it, with a folder of its own for the
// files it makes; no draft or cache of the start window is left from before or after it.
class TNEditWindowTest : public TNProgramLookTest {
protected:
    void SetUp() override
    {
        TNProgramLookTest::SetUp();
        clearStartWindowState();
        ASSERT_TRUE(m_folder.isValid());
    }
    void TearDown() override
    {
        delete m_window.data();
        QTest::qWait(0);
        clearStartWindowState();
        TNProgramLookTest::TearDown();
    }

    // A new window in place of the one before, shown and exposed.
    CTNMainEditWindow* showWindow()
    {
        delete m_window.data();
        m_window = new CTNMainEditWindow(nullptr);
        EXPECT_TRUE(QTest::qWaitFor([&] { return m_window && m_window->isVisible(); }, 10000));
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_window.data()));
        return m_window.data();
    }

    QTemporaryDir m_folder;
    QPointer<CTNMainEditWindow> m_window;
};
