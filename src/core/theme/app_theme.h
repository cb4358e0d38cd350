#pragma once

#include "core/state/providers.h"
#include "core/storage/app_view_mode.h"

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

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

    bool operator==(const ThemeValues &) const = default;
};

// The application theme for an interface form: dark, its scheme derived from the seed colour 0xFF00B4D8.
[[nodiscard]] ThemeValues buildTheme(AppViewMode mode);

// QML's Theme: the values for the effective interface form, changing with it.
class AppTheme : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Theme)
    QML_SINGLETON
    Q_PROPERTY(bool isTv READ isTv NOTIFY changed FINAL)
    Q_PROPERTY(QColor seed READ seed NOTIFY changed FINAL)
    Q_PROPERTY(QColor primary READ primary NOTIFY changed FINAL)
    Q_PROPERTY(QColor onPrimary READ onPrimary NOTIFY changed FINAL)
    Q_PROPERTY(QColor primaryContainer READ primaryContainer NOTIFY changed FINAL)
    Q_PROPERTY(QColor secondary READ secondary NOTIFY changed FINAL)
    Q_PROPERTY(QColor pageBackground READ pageBackground NOTIFY changed FINAL)
    Q_PROPERTY(QColor text READ text NOTIFY changed FINAL)
    Q_PROPERTY(QColor appBarBackground READ appBarBackground NOTIFY changed FINAL)
    Q_PROPERTY(QColor cardColor READ cardColor NOTIFY changed FINAL)
    Q_PROPERTY(QColor cardBorder READ cardBorder NOTIFY changed FINAL)
    Q_PROPERTY(int cardRadius READ cardRadius NOTIFY changed FINAL)
    Q_PROPERTY(QColor bottomNavBackground READ bottomNavBackground NOTIFY changed FINAL)
    Q_PROPERTY(QColor bottomNavIndicator READ bottomNavIndicator NOTIFY changed FINAL)
    Q_PROPERTY(int bottomNavLabelSize READ bottomNavLabelSize NOTIFY changed FINAL)
    Q_PROPERTY(int bottomNavLabelWeight READ bottomNavLabelWeight NOTIFY changed FINAL)
    Q_PROPERTY(QColor railBackground READ railBackground NOTIFY changed FINAL)
    Q_PROPERTY(QColor railIndicator READ railIndicator NOTIFY changed FINAL)
    Q_PROPERTY(QColor railSelectedIcon READ railSelectedIcon NOTIFY changed FINAL)
    Q_PROPERTY(QColor railUnselectedIcon READ railUnselectedIcon NOTIFY changed FINAL)
    Q_PROPERTY(int railSelectedIconSize READ railSelectedIconSize NOTIFY changed FINAL)
    Q_PROPERTY(int railUnselectedIconSize READ railUnselectedIconSize NOTIFY changed FINAL)
    Q_PROPERTY(int railSelectedLabelSize READ railSelectedLabelSize NOTIFY changed FINAL)
    Q_PROPERTY(int railUnselectedLabelSize READ railUnselectedLabelSize NOTIFY changed FINAL)
    Q_PROPERTY(int railSelectedLabelWeight READ railSelectedLabelWeight NOTIFY changed FINAL)
    Q_PROPERTY(int railUnselectedLabelWeight READ railUnselectedLabelWeight NOTIFY changed FINAL)
    Q_PROPERTY(QColor hairline READ hairline NOTIFY changed FINAL)
    Q_PROPERTY(QColor outline READ outline NOTIFY changed FINAL)
    Q_PROPERTY(QColor secondaryText READ secondaryText NOTIFY changed FINAL)
    Q_PROPERTY(QColor modalScrim READ modalScrim NOTIFY changed FINAL)
    Q_PROPERTY(QColor captionBackground READ captionBackground NOTIFY changed FINAL)
    Q_PROPERTY(QColor playerBackground READ playerBackground NOTIFY changed FINAL)
    Q_PROPERTY(QColor playerOverlayFill READ playerOverlayFill NOTIFY changed FINAL)
    Q_PROPERTY(QColor backdropEdge READ backdropEdge NOTIFY changed FINAL)
    Q_PROPERTY(QColor backdropMiddle READ backdropMiddle NOTIFY changed FINAL)
    Q_PROPERTY(QColor inputFill READ inputFill NOTIFY changed FINAL)
    Q_PROPERTY(QColor inputBorder READ inputBorder NOTIFY changed FINAL)
    Q_PROPERTY(QColor inputFocusedBorder READ inputFocusedBorder NOTIFY changed FINAL)
    Q_PROPERTY(double inputFocusedBorderWidth READ inputFocusedBorderWidth NOTIFY changed FINAL)
    Q_PROPERTY(int inputRadius READ inputRadius NOTIFY changed FINAL)
    Q_PROPERTY(int inputHorizontalPadding READ inputHorizontalPadding NOTIFY changed FINAL)
    Q_PROPERTY(int inputVerticalPadding READ inputVerticalPadding NOTIFY changed FINAL)
    Q_PROPERTY(QColor surfaceContainerHigh READ surfaceContainerHigh NOTIFY changed FINAL)
    Q_PROPERTY(QColor adFrameBorder READ adFrameBorder NOTIFY changed FINAL)
    Q_PROPERTY(QColor adFrameShadow READ adFrameShadow NOTIFY changed FINAL)
    Q_PROPERTY(QColor adShadeTop READ adShadeTop NOTIFY changed FINAL)
    Q_PROPERTY(QColor adShadeBottom READ adShadeBottom NOTIFY changed FINAL)
    Q_PROPERTY(QColor adBadgeBackground READ adBadgeBackground NOTIFY changed FINAL)
    Q_PROPERTY(QColor adBadgeBorder READ adBadgeBorder NOTIFY changed FINAL)
    Q_PROPERTY(QColor adProgressStart READ adProgressStart NOTIFY changed FINAL)
    Q_PROPERTY(QColor adProgressEnd READ adProgressEnd NOTIFY changed FINAL)
    Q_PROPERTY(QColor adProgressGlow READ adProgressGlow NOTIFY changed FINAL)
    Q_PROPERTY(QColor adProgressIdle READ adProgressIdle NOTIFY changed FINAL)
    Q_PROPERTY(QColor liveBadge READ liveBadge NOTIFY changed FINAL)
    Q_PROPERTY(QColor offlineBadge READ offlineBadge NOTIFY changed FINAL)
    Q_PROPERTY(QColor logoPanelTop READ logoPanelTop NOTIFY changed FINAL)
    Q_PROPERTY(QColor logoPanelBottom READ logoPanelBottom NOTIFY changed FINAL)
    Q_PROPERTY(QColor accentTeal READ accentTeal NOTIFY changed FINAL)
    Q_PROPERTY(QColor accentSky READ accentSky NOTIFY changed FINAL)
    Q_PROPERTY(QColor accentRed READ accentRed NOTIFY changed FINAL)
    Q_PROPERTY(QColor actionBase READ actionBase NOTIFY changed FINAL)
    Q_PROPERTY(QColor heroTop READ heroTop NOTIFY changed FINAL)
    Q_PROPERTY(QColor heroBottom READ heroBottom NOTIFY changed FINAL)
    Q_PROPERTY(QColor heroBorder READ heroBorder NOTIFY changed FINAL)
    Q_PROPERTY(QColor focusFrame READ focusFrame NOTIFY changed FINAL)
    Q_PROPERTY(QColor focusGlow READ focusGlow NOTIFY changed FINAL)
    Q_PROPERTY(QColor selectedFill READ selectedFill NOTIFY changed FINAL)
    Q_PROPERTY(QColor quietFill READ quietFill NOTIFY changed FINAL)
    Q_PROPERTY(QColor brandTileTop READ brandTileTop NOTIFY changed FINAL)
    Q_PROPERTY(QColor brandTileBottom READ brandTileBottom NOTIFY changed FINAL)
    Q_PROPERTY(QColor welcomeBackdropTop READ welcomeBackdropTop NOTIFY changed FINAL)
    Q_PROPERTY(QColor welcomeBackdropMiddle READ welcomeBackdropMiddle NOTIFY changed FINAL)
    Q_PROPERTY(QColor modeCardRestTop READ modeCardRestTop NOTIFY changed FINAL)
    Q_PROPERTY(QColor modeCardRestBottom READ modeCardRestBottom NOTIFY changed FINAL)
    Q_PROPERTY(QColor modeCardActiveBottom READ modeCardActiveBottom NOTIFY changed FINAL)
    Q_PROPERTY(QColor subtitleText READ subtitleText NOTIFY changed FINAL)
    Q_PROPERTY(QColor descriptionText READ descriptionText NOTIFY changed FINAL)
    Q_PROPERTY(QColor mutedText READ mutedText NOTIFY changed FINAL)
    Q_PROPERTY(QColor idleTabLabel READ idleTabLabel NOTIFY changed FINAL)
    Q_PROPERTY(QColor faintFill READ faintFill NOTIFY changed FINAL)

public:
    explicit AppTheme(ProviderContainer &container, QObject *parent = nullptr);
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
    void changed();

private:
    void apply(AppViewMode mode);

    AppViewMode _mode = AppViewMode::phone;
    ThemeValues _values;
    ProviderSubscription _subscription;
};

} // namespace kestrel
