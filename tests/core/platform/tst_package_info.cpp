/*
 * Checks that BuildPackageInfo reports the same version string that the PROJECT_VERSION macro
 * expands to at compile time.
 */
#include "core/platform/build_package_info.h"

#include <QTest>

using namespace kestrel;

class TestPackageInfo : public QObject
{
    Q_OBJECT

private slots:
    void versionNameIsTheProjectVersion()
    {
        QCOMPARE(BuildPackageInfo().versionName(), QStringLiteral(PROJECT_VERSION));
    }
};

QTEST_GUILESS_MAIN(TestPackageInfo)
#include "tst_package_info.moc"
