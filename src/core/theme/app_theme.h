#pragma once

#include "core/state/providers.h"
#include "core/storage/app_view_mode.h"

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// A declaration is enough here, as create() takes only pointers to the two engines.
class QQmlEngine;
class QJSEngine;

namespace kestrel {

// The dark theme's values for one interface form. Sizes are in device-independent pixels; a label size
// of 0 means the control's default.
struct ThemeValues
{
    QColor seed;
    QColor primary;
    QColor onPrimary;
    QColor primaryContainer;
    QColor secondary;
    QColor pageBackground;
    QColor text;
    QColor appBarBackground;
    QColor cardColor;
    QColor cardBorder;
    int cardRadius;
    QColor bottomNavBackground;
    QColor bottomNavIndicator;
    int bottomNavLabelSize;
    int bottomNavLabelWeight;
    QColor railBackground;
    QColor railIndicator;
    QColor railSelectedIcon;
    QColor railUnselectedIcon;
    int railSelectedIconSize;
    int railUnselectedIconSize;
    int railSelectedLabelSize;
    int railUnselectedLabelSize;
    int railSelectedLabelWeight;
    int railUnselectedLabelWeight;
    QColor hairline; // thin borders and dividers on dark surfaces
    QColor outline; // the border of a control at rest
    QColor secondaryText;
    QColor modalScrim; // behind a modal dialog
    QColor captionBackground; // behind text over video
    QColor playerBackground; // the player page and the panels shown in place of the video
    QColor playerOverlayFill; // behind the controls over the video
    QColor backdropEdge; // the full-screen diagonal backdrop: its two corners
    QColor backdropMiddle; // and its middle
    QColor inputFill;
    QColor inputBorder;
    QColor inputFocusedBorder;
    double inputFocusedBorderWidth;
    int inputRadius;
    int inputHorizontalPadding;
    int inputVerticalPadding;
    QColor surfaceContainerHigh; // raised panels: the fill of the ad frame
    QColor adFrameBorder;
    QColor adFrameShadow;
    QColor adShadeTop; // the poster's shade, from the top edge
    QColor adShadeBottom; // to the bottom edge
    QColor adBadgeBackground;
    QColor adBadgeBorder;
    QColor adProgressStart; // the active progress segment's gradient, start to end
    QColor adProgressEnd;
    QColor adProgressGlow;
    QColor adProgressIdle; // the other segments
    QColor liveBadge; // a channel's status badge: on air
    QColor offlineBadge; // and off air
    QColor logoPanelTop; // the dark blue gradient behind a channel card's logo, top to bottom
    QColor logoPanelBottom;
    QColor accentTeal; // fixed accents of the channel page's actions: play
    QColor accentSky; // add a favorite
    QColor accentRed; // remove a favorite
    QColor actionBase; // the near-black blue that a quiet action's gradient fades to
    QColor heroTop; // the channel page's hero card: its diagonal dark blue gradient, top left to bottom right
    QColor heroBottom;
    QColor heroBorder;
    QColor focusFrame; // the frame drawn around a whole card while focus is inside it (TV)
    QColor focusGlow; // and the glow around that frame
    QColor selectedFill; // the fill of a selected option, and of its icon
    QColor quietFill; // the fill of a quiet control at rest
    QColor brandTileTop; // the TV rail's brand tile: its gradient, top to bottom
    QColor brandTileBottom;
    QColor welcomeBackdropTop; // the view-mode page: its backdrop, top to middle
    QColor welcomeBackdropMiddle;
    QColor modeCardRestTop; // a view-mode card at rest: its fill, top to bottom
    QColor modeCardRestBottom;
    QColor modeCardActiveBottom; // the active card's fill fades to this
    QColor subtitleText; // text under a page title
    QColor descriptionText; // a description's running text
    QColor mutedText; // a language code beside its name
    QColor idleTabLabel; // a bottom navigation label not selected
    QColor faintFill; // an option not selected

    // Compares all fields, and a field added later joins in by itself. QColor's equality also
    // looks at how a colour is stored, so an RGB and an HSV colour that look alike are unequal.
    bool operator==(const ThemeValues &) const = default;
};

// The application theme for an interface form: dark, its scheme derived from the seed colour 0xFF00B4D8.
[[nodiscard]] ThemeValues buildTheme(AppViewMode mode);

// QML's Theme: the values for the effective interface form. Those that differ between the forms change
// together with it (formChanged); the others are the same in both and constant.
class AppTheme : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Theme)
    QML_SINGLETON
    Q_PROPERTY(bool isTv READ isTv NOTIFY formChanged FINAL)
    Q_PROPERTY(QColor seed READ seed CONSTANT FINAL)
    Q_PROPERTY(QColor primary READ primary CONSTANT FINAL)
    Q_PROPERTY(QColor onPrimary READ onPrimary CONSTANT FINAL)
    Q_PROPERTY(QColor primaryContainer READ primaryContainer CONSTANT FINAL)
    Q_PROPERTY(QColor secondary READ secondary CONSTANT FINAL)
    Q_PROPERTY(QColor pageBackground READ pageBackground CONSTANT FINAL)
    Q_PROPERTY(QColor text READ text CONSTANT FINAL)
    Q_PROPERTY(QColor appBarBackground READ appBarBackground CONSTANT FINAL)
    Q_PROPERTY(QColor cardColor READ cardColor CONSTANT FINAL)
    Q_PROPERTY(QColor cardBorder READ cardBorder CONSTANT FINAL)
    Q_PROPERTY(int cardRadius READ cardRadius NOTIFY formChanged FINAL)
    Q_PROPERTY(QColor bottomNavBackground READ bottomNavBackground CONSTANT FINAL)
    Q_PROPERTY(QColor bottomNavIndicator READ bottomNavIndicator CONSTANT FINAL)
    Q_PROPERTY(int bottomNavLabelSize READ bottomNavLabelSize NOTIFY formChanged FINAL)
    Q_PROPERTY(int bottomNavLabelWeight READ bottomNavLabelWeight CONSTANT FINAL)
    Q_PROPERTY(QColor railBackground READ railBackground CONSTANT FINAL)
    Q_PROPERTY(QColor railIndicator READ railIndicator CONSTANT FINAL)
    Q_PROPERTY(QColor railSelectedIcon READ railSelectedIcon CONSTANT FINAL)
    Q_PROPERTY(QColor railUnselectedIcon READ railUnselectedIcon CONSTANT FINAL)
    Q_PROPERTY(int railSelectedIconSize READ railSelectedIconSize NOTIFY formChanged FINAL)
    Q_PROPERTY(int railUnselectedIconSize READ railUnselectedIconSize NOTIFY formChanged FINAL)
    Q_PROPERTY(int railSelectedLabelSize READ railSelectedLabelSize NOTIFY formChanged FINAL)
    Q_PROPERTY(int railUnselectedLabelSize READ railUnselectedLabelSize NOTIFY formChanged FINAL)
    Q_PROPERTY(int railSelectedLabelWeight READ railSelectedLabelWeight CONSTANT FINAL)
    Q_PROPERTY(int railUnselectedLabelWeight READ railUnselectedLabelWeight CONSTANT FINAL)
    Q_PROPERTY(QColor hairline READ hairline CONSTANT FINAL)
    Q_PROPERTY(QColor outline READ outline CONSTANT FINAL)
    Q_PROPERTY(QColor secondaryText READ secondaryText CONSTANT FINAL)
    Q_PROPERTY(QColor modalScrim READ modalScrim CONSTANT FINAL)
    Q_PROPERTY(QColor captionBackground READ captionBackground CONSTANT FINAL)
    Q_PROPERTY(QColor playerBackground READ playerBackground CONSTANT FINAL)
    Q_PROPERTY(QColor playerOverlayFill READ playerOverlayFill CONSTANT FINAL)
    Q_PROPERTY(QColor backdropEdge READ backdropEdge CONSTANT FINAL)
    Q_PROPERTY(QColor backdropMiddle READ backdropMiddle CONSTANT FINAL)
    Q_PROPERTY(QColor inputFill READ inputFill CONSTANT FINAL)
    Q_PROPERTY(QColor inputBorder READ inputBorder CONSTANT FINAL)
    Q_PROPERTY(QColor inputFocusedBorder READ inputFocusedBorder CONSTANT FINAL)
    Q_PROPERTY(double inputFocusedBorderWidth READ inputFocusedBorderWidth CONSTANT FINAL)
    Q_PROPERTY(int inputRadius READ inputRadius CONSTANT FINAL)
    Q_PROPERTY(int inputHorizontalPadding READ inputHorizontalPadding CONSTANT FINAL)
    Q_PROPERTY(int inputVerticalPadding READ inputVerticalPadding NOTIFY formChanged FINAL)
    Q_PROPERTY(QColor surfaceContainerHigh READ surfaceContainerHigh CONSTANT FINAL)
    Q_PROPERTY(QColor adFrameBorder READ adFrameBorder CONSTANT FINAL)
    Q_PROPERTY(QColor adFrameShadow READ adFrameShadow CONSTANT FINAL)
    Q_PROPERTY(QColor adShadeTop READ adShadeTop CONSTANT FINAL)
    Q_PROPERTY(QColor adShadeBottom READ adShadeBottom CONSTANT FINAL)
    Q_PROPERTY(QColor adBadgeBackground READ adBadgeBackground CONSTANT FINAL)
    Q_PROPERTY(QColor adBadgeBorder READ adBadgeBorder CONSTANT FINAL)
    Q_PROPERTY(QColor adProgressStart READ adProgressStart CONSTANT FINAL)
    Q_PROPERTY(QColor adProgressEnd READ adProgressEnd CONSTANT FINAL)
    Q_PROPERTY(QColor adProgressGlow READ adProgressGlow CONSTANT FINAL)
    Q_PROPERTY(QColor adProgressIdle READ adProgressIdle CONSTANT FINAL)
    Q_PROPERTY(QColor liveBadge READ liveBadge CONSTANT FINAL)
    Q_PROPERTY(QColor offlineBadge READ offlineBadge CONSTANT FINAL)
    Q_PROPERTY(QColor logoPanelTop READ logoPanelTop CONSTANT FINAL)
    Q_PROPERTY(QColor logoPanelBottom READ logoPanelBottom CONSTANT FINAL)
    Q_PROPERTY(QColor accentTeal READ accentTeal CONSTANT FINAL)
    Q_PROPERTY(QColor accentSky READ accentSky CONSTANT FINAL)
    Q_PROPERTY(QColor accentRed READ accentRed CONSTANT FINAL)
    Q_PROPERTY(QColor actionBase READ actionBase CONSTANT FINAL)
    Q_PROPERTY(QColor heroTop READ heroTop CONSTANT FINAL)
    Q_PROPERTY(QColor heroBottom READ heroBottom CONSTANT FINAL)
    Q_PROPERTY(QColor heroBorder READ heroBorder CONSTANT FINAL)
    Q_PROPERTY(QColor focusFrame READ focusFrame CONSTANT FINAL)
    Q_PROPERTY(QColor focusGlow READ focusGlow CONSTANT FINAL)
    Q_PROPERTY(QColor selectedFill READ selectedFill CONSTANT FINAL)
    Q_PROPERTY(QColor quietFill READ quietFill CONSTANT FINAL)
    Q_PROPERTY(QColor brandTileTop READ brandTileTop CONSTANT FINAL)
    Q_PROPERTY(QColor brandTileBottom READ brandTileBottom CONSTANT FINAL)
    Q_PROPERTY(QColor welcomeBackdropTop READ welcomeBackdropTop CONSTANT FINAL)
    Q_PROPERTY(QColor welcomeBackdropMiddle READ welcomeBackdropMiddle CONSTANT FINAL)
    Q_PROPERTY(QColor modeCardRestTop READ modeCardRestTop CONSTANT FINAL)
    Q_PROPERTY(QColor modeCardRestBottom READ modeCardRestBottom CONSTANT FINAL)
    Q_PROPERTY(QColor modeCardActiveBottom READ modeCardActiveBottom CONSTANT FINAL)
    Q_PROPERTY(QColor subtitleText READ subtitleText CONSTANT FINAL)
    Q_PROPERTY(QColor descriptionText READ descriptionText CONSTANT FINAL)
    Q_PROPERTY(QColor mutedText READ mutedText CONSTANT FINAL)
    Q_PROPERTY(QColor idleTabLabel READ idleTabLabel CONSTANT FINAL)
    Q_PROPERTY(QColor faintFill READ faintFill CONSTANT FINAL)

public:
    // container is used to subscribe and is not kept in a member. A parent, if given, owns the
    // theme in the usual QObject way.
    explicit AppTheme(ProviderContainer &container, QObject *parent = nullptr);
    // QML calls this because the class has no default constructor. Qt fixes the name and the
    // parameters, hence the JavaScript engine that goes unused.
    static AppTheme *create(QQmlEngine *engine, QJSEngine *);

    [[nodiscard]] bool isTv() const { return _mode == AppViewMode::tv; }
    [[nodiscard]] QColor seed() const { return _values.seed; }
    [[nodiscard]] QColor primary() const { return _values.primary; }
    [[nodiscard]] QColor onPrimary() const { return _values.onPrimary; }
    [[nodiscard]] QColor primaryContainer() const { return _values.primaryContainer; }
    [[nodiscard]] QColor secondary() const { return _values.secondary; }
    [[nodiscard]] QColor pageBackground() const { return _values.pageBackground; }
    [[nodiscard]] QColor text() const { return _values.text; }
    [[nodiscard]] QColor appBarBackground() const { return _values.appBarBackground; }
    [[nodiscard]] QColor cardColor() const { return _values.cardColor; }
    [[nodiscard]] QColor cardBorder() const { return _values.cardBorder; }
    [[nodiscard]] int cardRadius() const { return _values.cardRadius; }
    [[nodiscard]] QColor bottomNavBackground() const { return _values.bottomNavBackground; }
    [[nodiscard]] QColor bottomNavIndicator() const { return _values.bottomNavIndicator; }
    [[nodiscard]] int bottomNavLabelSize() const { return _values.bottomNavLabelSize; }
    [[nodiscard]] int bottomNavLabelWeight() const { return _values.bottomNavLabelWeight; }
    [[nodiscard]] QColor railBackground() const { return _values.railBackground; }
    [[nodiscard]] QColor railIndicator() const { return _values.railIndicator; }
    [[nodiscard]] QColor railSelectedIcon() const { return _values.railSelectedIcon; }
    [[nodiscard]] QColor railUnselectedIcon() const { return _values.railUnselectedIcon; }
    [[nodiscard]] int railSelectedIconSize() const { return _values.railSelectedIconSize; }
    [[nodiscard]] int railUnselectedIconSize() const { return _values.railUnselectedIconSize; }
    [[nodiscard]] int railSelectedLabelSize() const { return _values.railSelectedLabelSize; }
    [[nodiscard]] int railUnselectedLabelSize() const { return _values.railUnselectedLabelSize; }
    [[nodiscard]] int railSelectedLabelWeight() const { return _values.railSelectedLabelWeight; }
    [[nodiscard]] int railUnselectedLabelWeight() const { return _values.railUnselectedLabelWeight; }
    [[nodiscard]] QColor hairline() const { return _values.hairline; }
    [[nodiscard]] QColor outline() const { return _values.outline; }
    [[nodiscard]] QColor secondaryText() const { return _values.secondaryText; }
    [[nodiscard]] QColor modalScrim() const { return _values.modalScrim; }
    [[nodiscard]] QColor captionBackground() const { return _values.captionBackground; }
    [[nodiscard]] QColor playerBackground() const { return _values.playerBackground; }
    [[nodiscard]] QColor playerOverlayFill() const { return _values.playerOverlayFill; }
    [[nodiscard]] QColor backdropEdge() const { return _values.backdropEdge; }
    [[nodiscard]] QColor backdropMiddle() const { return _values.backdropMiddle; }
    [[nodiscard]] QColor inputFill() const { return _values.inputFill; }
    [[nodiscard]] QColor inputBorder() const { return _values.inputBorder; }
    [[nodiscard]] QColor inputFocusedBorder() const { return _values.inputFocusedBorder; }
    [[nodiscard]] double inputFocusedBorderWidth() const { return _values.inputFocusedBorderWidth; }
    [[nodiscard]] int inputRadius() const { return _values.inputRadius; }
    [[nodiscard]] int inputHorizontalPadding() const { return _values.inputHorizontalPadding; }
    [[nodiscard]] int inputVerticalPadding() const { return _values.inputVerticalPadding; }
    [[nodiscard]] QColor surfaceContainerHigh() const { return _values.surfaceContainerHigh; }
    [[nodiscard]] QColor adFrameBorder() const { return _values.adFrameBorder; }
    [[nodiscard]] QColor adFrameShadow() const { return _values.adFrameShadow; }
    [[nodiscard]] QColor adShadeTop() const { return _values.adShadeTop; }
    [[nodiscard]] QColor adShadeBottom() const { return _values.adShadeBottom; }
    [[nodiscard]] QColor adBadgeBackground() const { return _values.adBadgeBackground; }
    [[nodiscard]] QColor adBadgeBorder() const { return _values.adBadgeBorder; }
    [[nodiscard]] QColor adProgressStart() const { return _values.adProgressStart; }
    [[nodiscard]] QColor adProgressEnd() const { return _values.adProgressEnd; }
    [[nodiscard]] QColor adProgressGlow() const { return _values.adProgressGlow; }
    [[nodiscard]] QColor adProgressIdle() const { return _values.adProgressIdle; }
    [[nodiscard]] QColor liveBadge() const { return _values.liveBadge; }
    [[nodiscard]] QColor offlineBadge() const { return _values.offlineBadge; }
    [[nodiscard]] QColor logoPanelTop() const { return _values.logoPanelTop; }
    [[nodiscard]] QColor logoPanelBottom() const { return _values.logoPanelBottom; }
    [[nodiscard]] QColor accentTeal() const { return _values.accentTeal; }
    [[nodiscard]] QColor accentSky() const { return _values.accentSky; }
    [[nodiscard]] QColor accentRed() const { return _values.accentRed; }
    [[nodiscard]] QColor actionBase() const { return _values.actionBase; }
    [[nodiscard]] QColor heroTop() const { return _values.heroTop; }
    [[nodiscard]] QColor heroBottom() const { return _values.heroBottom; }
    [[nodiscard]] QColor heroBorder() const { return _values.heroBorder; }
    [[nodiscard]] QColor focusFrame() const { return _values.focusFrame; }
    [[nodiscard]] QColor focusGlow() const { return _values.focusGlow; }
    [[nodiscard]] QColor selectedFill() const { return _values.selectedFill; }
    [[nodiscard]] QColor quietFill() const { return _values.quietFill; }
    [[nodiscard]] QColor brandTileTop() const { return _values.brandTileTop; }
    [[nodiscard]] QColor brandTileBottom() const { return _values.brandTileBottom; }
    [[nodiscard]] QColor welcomeBackdropTop() const { return _values.welcomeBackdropTop; }
    [[nodiscard]] QColor welcomeBackdropMiddle() const { return _values.welcomeBackdropMiddle; }
    [[nodiscard]] QColor modeCardRestTop() const { return _values.modeCardRestTop; }
    [[nodiscard]] QColor modeCardRestBottom() const { return _values.modeCardRestBottom; }
    [[nodiscard]] QColor modeCardActiveBottom() const { return _values.modeCardActiveBottom; }
    [[nodiscard]] QColor subtitleText() const { return _values.subtitleText; }
    [[nodiscard]] QColor descriptionText() const { return _values.descriptionText; }
    [[nodiscard]] QColor mutedText() const { return _values.mutedText; }
    [[nodiscard]] QColor idleTabLabel() const { return _values.idleTabLabel; }
    [[nodiscard]] QColor faintFill() const { return _values.faintFill; }

signals:
    void formChanged();

private:
    // The one place that alters _mode and _values after construction; it runs from the
    // subscription's callback.
    void apply(AppViewMode mode);

    // Must stay above _values: members are initialised in the order of declaration, and the
    // constructor builds the first set from this mode. The other way round, it would be read
    // before it had a value.
    AppViewMode _mode = AppViewMode::phone;
    // Matches buildTheme(_mode) by the time changed() is emitted; between the two assignments in
    // apply() it still belongs to the previous mode.
    ThemeValues _values;
    // Declared last and so destroyed first, while the fields that its callback writes still exist.
    ProviderSubscription _subscription;
};

} // namespace kestrel
