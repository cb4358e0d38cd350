/*
 * Runs the iptv_app Qt Quick tests with the shared setup unchanged.
 */
#include "app/qml_modules.h"
#include "support/quick_test_setup.h"

#include <QtQuickTest>

QUICK_TEST_MAIN_WITH_SETUP(iptv_app, kestrel::testing::QuickTestSetup)
#include "tst_iptv_app.moc"
