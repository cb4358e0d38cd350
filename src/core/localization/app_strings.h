#pragma once

#include "core/storage/app_language.h"
#include "core/storage/app_view_mode.h"

#include <QLocale>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace kestrel {

// Every user-visible text of the application in English, French and Arabic. A catalogue is an immutable
// value bound to one language. The English texts are written here, marked with QT_TRANSLATE_NOOP in the
// "AppStrings" context; French and Arabic live in translations/kestrel_fr.ts and kestrel_ar.ts, compiled into
// the library. Each catalogue reads its own language's translation, whatever language the application shows.
// QML reads the fixed texts as properties and calls the methods for the texts that take values.
class AppStrings
{
    // Gives the class a static meta-object without making it a QObject, so it stays copyable and
    // has no signals. The properties are CONSTANT for that reason: nothing could notify QML of a
    // change inside a catalogue. After a language switch, bindings update when the property that
    // holds the whole catalogue receives a new value and notifies. The registered name starts with
    // a lower-case letter, as QML requires of value types.
    Q_GADGET
    QML_VALUE_TYPE(appStrings)

    Q_PROPERTY(QString addFavorite READ addFavorite CONSTANT FINAL)
    Q_PROPERTY(QString all READ all CONSTANT FINAL)
    Q_PROPERTY(QString allCategories READ allCategories CONSTANT FINAL)
    Q_PROPERTY(QString androidBlockedCleartext READ androidBlockedCleartext CONSTANT FINAL)
    Q_PROPERTY(QString appResumedReconnecting READ appResumedReconnecting CONSTANT FINAL)
    Q_PROPERTY(QString back READ back CONSTANT FINAL)
    Q_PROPERTY(QString categories READ categories CONSTANT FINAL)
    Q_PROPERTY(QString categoriesCouldNotBeLoaded READ categoriesCouldNotBeLoaded CONSTANT FINAL)
    Q_PROPERTY(QString categoriesReturnedByApiWillAppearHere READ categoriesReturnedByApiWillAppearHere CONSTANT FINAL)
    Q_PROPERTY(QString change READ change CONSTANT FINAL)
    Q_PROPERTY(QString channel READ channel CONSTANT FINAL)
    Q_PROPERTY(QString channelList READ channelList CONSTANT FINAL)
    Q_PROPERTY(QString channelOverview READ channelOverview CONSTANT FINAL)
    Q_PROPERTY(QString chooseAppLanguage READ chooseAppLanguage CONSTANT FINAL)
    Q_PROPERTY(QString chooseYourViewingStyle READ chooseYourViewingStyle CONSTANT FINAL)
    Q_PROPERTY(QString clearSearch READ clearSearch CONSTANT FINAL)
    Q_PROPERTY(QString contactingApiFailed READ contactingApiFailed CONSTANT FINAL)
    Q_PROPERTY(
        QString deviceCannotDecodeCurrentStreamProfile READ deviceCannotDecodeCurrentStreamProfile CONSTANT FINAL)
    Q_PROPERTY(QString displayMode READ displayMode CONSTANT FINAL)
    Q_PROPERTY(QString favoriteChannelsMessage READ favoriteChannelsMessage CONSTANT FINAL)
    Q_PROPERTY(QString favorites READ favorites CONSTANT FINAL)
    Q_PROPERTY(QString home READ home CONSTANT FINAL)
    Q_PROPERTY(QString internetConnectionBackReconnecting READ internetConnectionBackReconnecting CONSTANT FINAL)
    Q_PROPERTY(
        QString internetConnectionLostWaitingReconnect READ internetConnectionLostWaitingReconnect CONSTANT FINAL)
    Q_PROPERTY(QString iptvServerUnavailable READ iptvServerUnavailable CONSTANT FINAL)
    Q_PROPERTY(QString language READ language CONSTANT FINAL)
    Q_PROPERTY(QString live READ live CONSTANT FINAL)
    Q_PROPERTY(QString loadingCategories READ loadingCategories CONSTANT FINAL)
    Q_PROPERTY(QString loadingChannel READ loadingChannel CONSTANT FINAL)
    Q_PROPERTY(QString loadingFavorites READ loadingFavorites CONSTANT FINAL)
    Q_PROPERTY(QString loadingPublicChannels READ loadingPublicChannels CONSTANT FINAL)
    Q_PROPERTY(QString loadingWatchHistory READ loadingWatchHistory CONSTANT FINAL)
    Q_PROPERTY(QString localConveniences READ localConveniences CONSTANT FINAL)
    Q_PROPERTY(QString localConveniencesDescription READ localConveniencesDescription CONSTANT FINAL)
    Q_PROPERTY(QString noCategoriesYet READ noCategoriesYet CONSTANT FINAL)
    Q_PROPERTY(QString noChannelsFound READ noChannelsFound CONSTANT FINAL)
    Q_PROPERTY(QString noConnectionToApi READ noConnectionToApi CONSTANT FINAL)
    Q_PROPERTY(QString noFavoritesYet READ noFavoritesYet CONSTANT FINAL)
    Q_PROPERTY(QString noMatches READ noMatches CONSTANT FINAL)
    Q_PROPERTY(QString noWatchHistoryYet READ noWatchHistoryYet CONSTANT FINAL)
    Q_PROPERTY(QString offline READ offline CONSTANT FINAL)
    Q_PROPERTY(QString offlineReconnectToRequestPlaybackUrl READ offlineReconnectToRequestPlaybackUrl CONSTANT FINAL)
    Q_PROPERTY(QString playHlsStream READ playHlsStream CONSTANT FINAL)
    Q_PROPERTY(QString playLiveStream READ playLiveStream CONSTANT FINAL)
    Q_PROPERTY(QString playbackConnectionInterrupted READ playbackConnectionInterrupted CONSTANT FINAL)
    Q_PROPERTY(QString playedChannelsStoredLocally READ playedChannelsStoredLocally CONSTANT FINAL)
    Q_PROPERTY(QString preparingLiveStream READ preparingLiveStream CONSTANT FINAL)
    Q_PROPERTY(QString publicApiRateLimited READ publicApiRateLimited CONSTANT FINAL)
    Q_PROPERTY(QString publicPlayEndpointMissingHlsUrl READ publicPlayEndpointMissingHlsUrl CONSTANT FINAL)
    Q_PROPERTY(QString reconnectingStream READ reconnectingStream CONSTANT FINAL)
    Q_PROPERTY(QString refresh READ refresh CONSTANT FINAL)
    Q_PROPERTY(QString refreshFavorites READ refreshFavorites CONSTANT FINAL)
    Q_PROPERTY(QString removeFavorite READ removeFavorite CONSTANT FINAL)
    Q_PROPERTY(QString requestCancelled READ requestCancelled CONSTANT FINAL)
    Q_PROPERTY(QString requestingPlaybackUrl READ requestingPlaybackUrl CONSTANT FINAL)
    Q_PROPERTY(QString resumeLastChannelOnStart READ resumeLastChannelOnStart CONSTANT FINAL)
    Q_PROPERTY(QString resumeLastChannelOnStartDescription READ resumeLastChannelOnStartDescription CONSTANT FINAL)
    Q_PROPERTY(QString retry READ retry CONSTANT FINAL)
    Q_PROPERTY(QString searchChannels READ searchChannels CONSTANT FINAL)
    Q_PROPERTY(QString searchChannelsOrCategories READ searchChannelsOrCategories CONSTANT FINAL)
    Q_PROPERTY(QString serverAnswerTooLarge READ serverAnswerTooLarge CONSTANT FINAL)
    Q_PROPERTY(QString serverCertificateUntrusted READ serverCertificateUntrusted CONSTANT FINAL)
    Q_PROPERTY(QString serverTookTooLong READ serverTookTooLong CONSTANT FINAL)
    Q_PROPERTY(QString settings READ settings CONSTANT FINAL)
    Q_PROPERTY(QString somethingWentWrong READ somethingWentWrong CONSTANT FINAL)
    Q_PROPERTY(QString streamAddressUnplayable READ streamAddressUnplayable CONSTANT FINAL)
    Q_PROPERTY(QString streamContentUnreadable READ streamContentUnreadable CONSTANT FINAL)
    Q_PROPERTY(QString streamDidNotRespondInTime READ streamDidNotRespondInTime CONSTANT FINAL)
    Q_PROPERTY(QString streamInfoAudio READ streamInfoAudio CONSTANT FINAL)
    Q_PROPERTY(QString streamInfoBitrate READ streamInfoBitrate CONSTANT FINAL)
    Q_PROPERTY(QString streamInfoBuffer READ streamInfoBuffer CONSTANT FINAL)
    Q_PROPERTY(QString streamInfoFrameRate READ streamInfoFrameRate CONSTANT FINAL)
    Q_PROPERTY(QString streamInfoFrames READ streamInfoFrames CONSTANT FINAL)
    Q_PROPERTY(QString streamInfoPicture READ streamInfoPicture CONSTANT FINAL)
    Q_PROPERTY(QString streamInfoResolution READ streamInfoResolution CONSTANT FINAL)
    Q_PROPERTY(QString streamInfoSubtitlesOff READ streamInfoSubtitlesOff CONSTANT FINAL)
    Q_PROPERTY(QString streamInfoTitle READ streamInfoTitle CONSTANT FINAL)
    Q_PROPERTY(QString streamInfoTracks READ streamInfoTracks CONSTANT FINAL)
    Q_PROPERTY(QString streamInfoVideo READ streamInfoVideo CONSTANT FINAL)
    Q_PROPERTY(QString streamNotReady READ streamNotReady CONSTANT FINAL)
    Q_PROPERTY(QString streamOfflineTryLater READ streamOfflineTryLater CONSTANT FINAL)
    Q_PROPERTY(QString streamServerRefused READ streamServerRefused CONSTANT FINAL)
    Q_PROPERTY(QString streamServerUnreachable READ streamServerUnreachable CONSTANT FINAL)
    Q_PROPERTY(QString streamSourceConnectionInterrupted READ streamSourceConnectionInterrupted CONSTANT FINAL)
    Q_PROPERTY(QString streamSourceStoppedSending READ streamSourceStoppedSending CONSTANT FINAL)
    Q_PROPERTY(QString tryAnotherSearchOrCheckApi READ tryAnotherSearchOrCheckApi CONSTANT FINAL)
    Q_PROPERTY(QString tvMode READ tvMode CONSTANT FINAL)
    Q_PROPERTY(QString unableToLoadChannels READ unableToLoadChannels CONSTANT FINAL)
    Q_PROPERTY(QString unableToStartHlsRetry READ unableToStartHlsRetry CONSTANT FINAL)
    Q_PROPERTY(QString unableToStartPlaybackRetry READ unableToStartPlaybackRetry CONSTANT FINAL)
    Q_PROPERTY(QString unableToUpdateFavorite READ unableToUpdateFavorite CONSTANT FINAL)
    Q_PROPERTY(QString unableToSaveSetting READ unableToSaveSetting CONSTANT FINAL)
    Q_PROPERTY(QString update READ update CONSTANT FINAL)
    Q_PROPERTY(QString updateRequiredTitle READ updateRequiredTitle CONSTANT FINAL)
    Q_PROPERTY(QString updateSettingsDescription READ updateSettingsDescription CONSTANT FINAL)
    Q_PROPERTY(QString videoPlayerFailed READ videoPlayerFailed CONSTANT FINAL)
    Q_PROPERTY(QString watchHistory READ watchHistory CONSTANT FINAL)

public:
    // The English catalogue.
    AppStrings();

    // The catalogue of the locale's language: French and Arabic (any region or script) select their texts,
    // every other language selects English.
    [[nodiscard]] static AppStrings fromLocale(const QLocale &locale);
    // Takes the application's own enum instead of a QLocale, so region and script play no part. A
    // further language needs more than a new enumerator: _t accepts exactly three texts, so its
    // signature and its callers would have to grow with it.
    [[nodiscard]] static AppStrings fromLanguage(AppLanguage language);
    // The catalogue of the interface language where viewItem is shown; English outside the application.
    [[nodiscard]] static AppStrings of(const QObject *viewItem);

    // A locale made of the language code only: "en", "fr" or "ar".
    [[nodiscard]] QLocale locale() const;

    [[nodiscard]] QString addFavorite() const;
    [[nodiscard]] QString all() const;
    [[nodiscard]] QString allCategories() const;
    [[nodiscard]] QString androidBlockedCleartext() const;
    [[nodiscard]] QString appResumedReconnecting() const;
    [[nodiscard]] QString back() const;
    [[nodiscard]] QString categories() const;
    [[nodiscard]] QString categoriesCouldNotBeLoaded() const;
    [[nodiscard]] QString categoriesReturnedByApiWillAppearHere() const;
    [[nodiscard]] QString change() const;
    [[nodiscard]] QString channel() const;
    [[nodiscard]] QString channelList() const;
    [[nodiscard]] QString channelOverview() const;
    [[nodiscard]] QString chooseAppLanguage() const;
    [[nodiscard]] QString chooseYourViewingStyle() const;
    [[nodiscard]] QString clearSearch() const;
    [[nodiscard]] QString contactingApiFailed() const;
    [[nodiscard]] QString deviceCannotDecodeCurrentStreamProfile() const;
    [[nodiscard]] QString displayMode() const;
    [[nodiscard]] QString favoriteChannelsMessage() const;
    [[nodiscard]] QString favorites() const;
    [[nodiscard]] QString home() const;
    [[nodiscard]] QString internetConnectionBackReconnecting() const;
    [[nodiscard]] QString internetConnectionLostWaitingReconnect() const;
    [[nodiscard]] QString iptvServerUnavailable() const;
    [[nodiscard]] QString language() const;
    [[nodiscard]] QString live() const;
    [[nodiscard]] QString loadingCategories() const;
    [[nodiscard]] QString loadingChannel() const;
    [[nodiscard]] QString loadingFavorites() const;
    [[nodiscard]] QString loadingPublicChannels() const;
    [[nodiscard]] QString loadingWatchHistory() const;
    [[nodiscard]] QString localConveniences() const;
    [[nodiscard]] QString localConveniencesDescription() const;
    [[nodiscard]] QString noCategoriesYet() const;
    [[nodiscard]] QString noChannelsFound() const;
    [[nodiscard]] QString noConnectionToApi() const;
    [[nodiscard]] QString noFavoritesYet() const;
    [[nodiscard]] QString noMatches() const;
    [[nodiscard]] QString noWatchHistoryYet() const;
    [[nodiscard]] QString offline() const;
    [[nodiscard]] QString offlineReconnectToRequestPlaybackUrl() const;
    [[nodiscard]] QString playHlsStream() const;
    [[nodiscard]] QString playLiveStream() const;
    [[nodiscard]] QString playbackConnectionInterrupted() const;
    [[nodiscard]] QString playedChannelsStoredLocally() const;
    [[nodiscard]] QString preparingLiveStream() const;
    [[nodiscard]] QString publicApiRateLimited() const;
    [[nodiscard]] QString publicPlayEndpointMissingHlsUrl() const;
    [[nodiscard]] QString reconnectingStream() const;
    [[nodiscard]] QString refresh() const;
    [[nodiscard]] QString refreshFavorites() const;
    [[nodiscard]] QString removeFavorite() const;
    [[nodiscard]] QString requestCancelled() const;
    [[nodiscard]] QString requestingPlaybackUrl() const;
    [[nodiscard]] QString resumeLastChannelOnStart() const;
    [[nodiscard]] QString resumeLastChannelOnStartDescription() const;
    [[nodiscard]] QString retry() const;
    [[nodiscard]] QString searchChannels() const;
    [[nodiscard]] QString searchChannelsOrCategories() const;
    [[nodiscard]] QString serverAnswerTooLarge() const;
    [[nodiscard]] QString serverCertificateUntrusted() const;
    [[nodiscard]] QString serverTookTooLong() const;
    [[nodiscard]] QString settings() const;
    [[nodiscard]] QString somethingWentWrong() const;
    // The picture's aspect modes by name: whole with bars, stretched to the screen, cropped to cover it.
    [[nodiscard]] QString aspectModeFit() const;
    [[nodiscard]] QString aspectModeFill() const;
    [[nodiscard]] QString aspectModeZoom() const;
    [[nodiscard]] QString streamAddressUnplayable() const;
    [[nodiscard]] QString streamContentUnreadable() const;
    [[nodiscard]] QString streamDidNotRespondInTime() const;
    [[nodiscard]] QString streamInfoAudio() const;
    [[nodiscard]] QString streamInfoBitrate() const;
    [[nodiscard]] QString streamInfoBuffer() const;
    [[nodiscard]] QString streamInfoFrameRate() const;
    [[nodiscard]] QString streamInfoFrames() const;
    [[nodiscard]] QString streamInfoPicture() const;
    [[nodiscard]] QString streamInfoResolution() const;
    [[nodiscard]] QString streamInfoSubtitlesOff() const;
    [[nodiscard]] QString streamInfoTitle() const;
    [[nodiscard]] QString streamInfoTracks() const;
    [[nodiscard]] QString streamInfoVideo() const;
    [[nodiscard]] QString streamNotReady() const;
    [[nodiscard]] QString streamOfflineTryLater() const;
    [[nodiscard]] QString streamServerRefused() const;
    [[nodiscard]] QString streamServerUnreachable() const;
    [[nodiscard]] QString streamSourceConnectionInterrupted() const;
    [[nodiscard]] QString streamSourceStoppedSending() const;
    [[nodiscard]] QString tryAnotherSearchOrCheckApi() const;
    [[nodiscard]] QString tvMode() const;
    [[nodiscard]] QString unableToLoadChannels() const;
    [[nodiscard]] QString unableToStartHlsRetry() const;
    [[nodiscard]] QString unableToStartPlaybackRetry() const;
    [[nodiscard]] QString unableToUpdateFavorite() const;
    [[nodiscard]] QString unableToSaveSetting() const;
    [[nodiscard]] QString update() const;
    [[nodiscard]] QString updateRequiredTitle() const;
    [[nodiscard]] QString updateSettingsDescription() const;
    [[nodiscard]] QString videoPlayerFailed() const;
    [[nodiscard]] QString watchHistory() const;
    [[nodiscard]] Q_INVOKABLE QString unavailableChannelDescription() const;

    // Texts assembled from values. Numbers are written as decimal integers; there are no plural forms.
    [[nodiscard]] Q_INVOKABLE QString viewModeLabel(kestrel::AppViewMode mode) const;
    [[nodiscard]] Q_INVOKABLE QString displayModeActive(kestrel::AppViewMode mode) const;
    [[nodiscard]] Q_INVOKABLE QString selectViewMode(kestrel::AppViewMode mode) const;
    [[nodiscard]] Q_INVOKABLE QString channelCount(int count) const;
    [[nodiscard]] Q_INVOKABLE QString framesDropped(qint64 count) const;
    [[nodiscard]] Q_INVOKABLE QString noChannelNumber(int number) const;
    [[nodiscard]] QString pictureModeNote(const QString &mode) const;
    // Lacks Q_INVOKABLE, so QML cannot call it directly; C++ calls it and can hand the finished
    // text on. Leaving the argument out means std::nullopt, "no status known", which is different
    // from passing 0.
    [[nodiscard]] QString serverReturnedError(std::optional<int> statusCode = std::nullopt) const;
    // detail arrives as ready text. Taking it from another getter of the same catalogue keeps the
    // whole message in one language.
    [[nodiscard]] Q_INVOKABLE QString playbackInterrupted(const QString &detail) const;
    // message is a complete sentence; the countdown follows it after one space.
    [[nodiscard]] Q_INVOKABLE QString reconnectingAutomatically(const QString &message, int seconds) const;
    [[nodiscard]] Q_INVOKABLE QString unableToStartHlsWithDetails(const QString &detail) const;
    // Closed to QML like serverReturnedError, and with the same optional status: a load that fails
    // before any HTTP reply has no code to give, so the caller leaves it out.
    [[nodiscard]] QString manifestLoadFailure(const QString &host, std::optional<int> statusCode = std::nullopt) const;
    // The version is a string, not a number, so "1.10" keeps its last zero instead of turning into
    // 1.1.
    [[nodiscard]] Q_INVOKABLE QString currentVersionLabel(const QString &version) const;
    [[nodiscard]] Q_INVOKABLE QString allowedVersionLabel(const QString &version) const;
    // Both parameters have the same type, so the compiler accepts them in the wrong order: the
    // current version goes first, the allowed one second.
    [[nodiscard]] Q_INVOKABLE QString updateRequiredMessage(const QString &current, const QString &allowed) const;

    // Two catalogues are equal when they speak the same language.
    [[nodiscard]] bool operator==(const AppStrings &other) const { return _code == other._code; }

private:
    // Private, so outside code obtains a catalogue from the factories or the default constructor
    // and cannot supply a code that has no texts. explicit also keeps a plain QString from turning
    // silently into a catalogue. The code is expected to be "en", "fr" or "ar".
    explicit AppStrings(QString code);

    // The catalogue's translation of an English source text; the English itself for English, or when the
    // language's translation file lacks the text.
    [[nodiscard]] QString _t(const char *english) const;
    // The code of the interface language the locale speaks (after canonicalising deprecated codes), "en"
    // when it speaks none of them.
    [[nodiscard]] static QString _normalizedCode(const QLocale &locale);

    // The language code that selects the texts and decides equality. Region is not kept:
    // catalogues for fr_FR and fr_CA both hold "fr", so they compare equal, and replacing one with
    // the other is no change.
    QString _code;
};

} // namespace kestrel
