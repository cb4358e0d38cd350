/*
 * Pins down the theme at three levels: the values buildTheme() returns for each form, the
 * properties AppTheme offers to QML, and the tones SeedColorScheme derives from one seed colour.
 * The first two build a TV and a phone variant side by side; the last needs the seed alone. No
 * test leaves state for another, so their order does not matter.
 */
#include "core/storage/app_view_mode_controller.h"
#include "core/theme/app_theme.h"
#include "core/theme/seed_color_scheme.h"

#include <QMetaProperty>

#include <QTest>

using namespace kestrel;

class TestAppTheme : public QObject
{
    Q_OBJECT

private slots:
    void formDependentValues()
    {
        const ThemeValues tv = buildTheme(AppViewMode::tv);
        const ThemeValues phone = buildTheme(AppViewMode::phone);
        QCOMPARE(std::tuple(tv.cardRadius, tv.bottomNavLabelSize, tv.railSelectedIconSize, tv.railUnselectedIconSize,
                            tv.railSelectedLabelSize, tv.railUnselectedLabelSize, tv.inputVerticalPadding),
                 std::tuple(28, 15, 22, 20, 13, 12, 18));
        QCOMPARE(std::tuple(phone.cardRadius, phone.bottomNavLabelSize, phone.railSelectedIconSize,
                            phone.railUnselectedIconSize, phone.inputVerticalPadding),
                 std::tuple(22, 13, 24, 22, 14));
        QCOMPARE(tv.pageBackground, QColor::fromRgba(0xFF071018));
        // 18 % of 255 is 45.9, rounded to 46, which is the 0x2E alpha in front of the seed's
        // 00B4D8.
        QCOMPARE(tv.bottomNavIndicator.rgba(), 0x2E00B4D8u); // seed at 18 %
    }

    // What QML reads as constant is the same in both forms; everything on formChanged differs between them.
    void onlyFormDependentValuesNotify()
    {
        // The override fixes the resolved form, so each theme is built for a known one. The
        // containers are declared before the themes and therefore outlive them.
        ProviderContainer tvContainer({resolvedAppViewModeProvider.overrideWithValue(AppViewMode::tv)});
        ProviderContainer phoneContainer({resolvedAppViewModeProvider.overrideWithValue(AppViewMode::phone)});
        const AppTheme tv(tvContainer);
        const AppTheme phone(phoneContainer);
        const QMetaObject &meta = AppTheme::staticMetaObject;
        // Starting at propertyOffset() leaves out what QObject declares, such as objectName, which
        // has a notify signal of its own.
        for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
            const QMetaProperty property = meta.property(i);
            QVERIFY2(property.isConstant() || property.notifySignal().name() == "formChanged", property.name());
            const bool differs = property.read(&tv) != property.read(&phone);
            // Fails in both directions: a constant property that differs between the forms, and a
            // notifying one that reads the same in both.
            QVERIFY2(property.isConstant() != differs, property.name());
        }
    }

    // The scheme keeps the seed's hue at the requested lightness: tone 80 is a light cyan, 20 a dark one.
    void schemeFollowsTheSeed()
    {
        const SeedColorScheme scheme = SeedColorScheme::darkFromSeed(QColor::fromRgba(0xFF00B4D8));
        const QColor seed = QColor::fromRgba(0xFF00B4D8);
        // The seed's hue is 190, so these tones must lie between 184 and 196, far enough from 0
        // and 360 that a plain difference needs no wrap-around.
        for (const QColor &tone : {scheme.primary, scheme.onPrimary, scheme.primaryContainer})
            QVERIFY2(std::abs(tone.hslHue() - seed.hslHue()) <= 6, qPrintable(tone.name()));
        QVERIFY(scheme.primary.lightness() > seed.lightness());
        QVERIFY(scheme.onPrimary.lightness() < seed.lightness());
        QVERIFY(scheme.secondary.hslSaturation() < scheme.primary.hslSaturation());
        // The raised surface is dark and nearly grey, with a trace of the seed's hue.
        QVERIFY(scheme.surfaceContainerHigh.lightness() < 60);
        QVERIFY(scheme.surfaceContainerHigh.hslSaturation() < scheme.secondary.hslSaturation());
        // A pure grey reports hue -1, a difference of 191, so this also fails when the surface has
        // lost its tint altogether.
        QVERIFY(std::abs(scheme.surfaceContainerHigh.hslHue() - seed.hslHue()) <= 12);
        QCOMPARE(toneOf(Qt::red, 100).name(), QStringLiteral("#ffffff"));
        QVERIFY(toneOf(Qt::red, 0).value() <= 1);
    }
};

QTEST_GUILESS_MAIN(TestAppTheme)
#include "tst_app_theme.moc"
