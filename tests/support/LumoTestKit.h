#pragma once
// The GUI test kit: LUMO_GUI_TEST_MAIN, bus taps, the modal guard and waits.
#include "BusTap.h"
#include "ModalGuard.h"
#include "PromptSeam.h"
#include "TestEnvironment.h"

#include <QApplication>
#include <QtTest>

// Waits (event loop running) until the condition holds; fails the test
// function after 10 s. The timeout only guards against hangs.
#define LUMO_TRY_VERIFY(expr) QTRY_VERIFY_WITH_TIMEOUT(expr, 10000)
#define LUMO_TRY_COMPARE(expr, expected) QTRY_COMPARE_WITH_TIMEOUT(expr, expected, 10000)

#define LUMO_GUI_TEST_MAIN(TestClass)                                   \
    int main(int argc, char** argv)                                     \
    {                                                                   \
        TestEnvironment::prepare();                                     \
        QApplication app(argc, argv);                                   \
        TestEnvironment::activate();                                    \
        TestClass tc;                                                   \
        QTEST_SET_MAIN_SOURCE_PATH                                      \
        return QTest::qExec(&tc, argc, argv);                           \
    }
