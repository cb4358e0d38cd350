/*
 * Supplies the app's fixed interface texts, one method per text, each passing its English source
 * text through _t and returning the result. QT_TRANSLATE_NOOP translates nothing: it marks the
 * literal under the context "AppStrings" for Qt's lupdate tool and yields the same literal. In Qt,
 * context and source text together identify a translation, so rewording a literal detaches the
 * translations made for it. Nothing is stored here and the methods can be called in any order. A
 * QString kept by a caller stays in its old language after a switch; Localization's
 * languageChanged is the signal to ask again.
 */
#include "app_strings.h"

// The texts without arguments, in key order.

namespace kestrel {

QString AppStrings::addFavorite() const
{
    // Both arguments have to stay plain string literals: lupdate reads the source without running
    // it, so a variable here would compile but never be collected for translation.
    return _t(QT_TRANSLATE_NOOP("AppStrings", "Add favorite"));
}

QString AppStrings::all() const
{
    return _t(QT_TRANSLATE_NOOP("AppStrings", "All"));
}

// A text of its own rather than all() plus a noun, because in many languages the word for "all"
// changes with the gender or number of the noun after it.
QString AppStrings::allCategories() const
{
    return _t(QT_TRANSLATE_NOOP("AppStrings", "All categories"));
}

QString AppStrings::androidBlockedCleartext() const
{
    // The compiler and lupdate both join adjacent literals, so this is one text to translate. The
    // space after "enabled," is part of it; without it the message would read "enabled,or use".
    return _t(QT_TRANSLATE_NOOP(
        "AppStrings",
        "Android blocked local HTTP HLS playback. Rebuild and reinstall the app with cleartext traffic enabled, "
        "or use an HTTPS HLS URL."));
}

// Three texts end in "Reconnecting stream...": this one, internetConnectionBackReconnecting() and
// reconnectingStream(). The first two add the reason, and each is translated whole, so a change of
// wording has to be made in all three.
QString AppStrings::appResumedReconnecting() const
{
    return _t(QT_TRANSLATE_NOOP("AppStrings", "App resumed. Reconnecting stream..."));
}

QString AppStrings::back() const
{
    return _t(QT_TRANSLATE_NOOP("AppStrings", "Back"));
}

QString AppStrings::categories() const
{
    return _t(QT_TRANSLATE_NOOP("AppStrings", "Categories"));
}

// Reports a failed load, whereas noCategoriesYet() reports an empty result. Mixing them up would
// hide an error behind what looks like an empty list.
QString AppStrings::categoriesCouldNotBeLoaded() const
{
    return _t(QT_TRANSLATE_NOOP("AppStrings", "Categories could not be loaded."));
}

QString AppStrings::categoriesReturnedByApiWillAppearHere() const
{
    return _t(QT_TRANSLATE_NOOP("AppStrings", "Categories returned by the API will appear here."));
}

QString AppStrings::change() const
{
    return _t(QT_TRANSLATE_NOOP("AppStrings", "Change"));
}

QString AppStrings::channel() const
{
    return _t(QT_TRANSLATE_NOOP("AppStrings", "Channel"));
}

// Gives the plural "Channels", without the word "list" from the method name. It takes no count, so
// no plural form is chosen by number.
QString AppStrings::channelList() const
{
    return _t(QT_TRANSLATE_NOOP("AppStrings", "Channels"));
}

QString AppStrings::channelOverview() const
{
    return _t(QT_TRANSLATE_NOOP("AppStrings", "Channel overview"));
}

QString AppStrings::chooseAppLanguage() const
{
    return _t(QT_TRANSLATE_NOOP("AppStrings", "Choose app language"));
}

QString AppStrings::chooseYourViewingStyle() const
{
    return _t(QT_TRANSLATE_NOOP("AppStrings", "Choose your viewing style"));
}

QString AppStrings::clearSearch() const
{
    return _t(QT_TRANSLATE_NOOP("AppStrings", "Clear search"));
}

// Names no cause, so it fits failures that the narrower texts do not describe: noConnectionToApi()
// points to the network, serverTookTooLong() to a timeout and publicApiRateLimited() to a rate
// limit.
QString AppStrings::contactingApiFailed() const
{
    return _t(QT_TRANSLATE_NOOP("AppStrings", "Something went wrong while contacting the API."));
}

QString AppStrings::deviceCannotDecodeCurrentStreamProfile() const
{
    // The codec and resolution are examples fixed in the text, not values read from the failing
    // stream, so the message stays the same whatever the device could not decode.
    return _t(QT_TRANSLATE_NOOP(
        "AppStrings",
        "This device cannot decode the current stream profile. Try a different stream quality/source, or test on "
        "an Android TV device that supports this codec, such as HEVC/H.265 for some 4K channels."));
}

QString AppStrings::displayMode() const
{
    return _t(QT_TRANSLATE_NOOP("AppStrings", "Display mode"));
}

// "Favorite" is a verb here, telling the user what to do, while in addFavorite() and
// removeFavorite() it is a noun. A translation cannot simply reuse the same word.
QString AppStrings::favoriteChannelsMessage() const
{
    return _t(QT_TRANSLATE_NOOP("AppStrings", "Favorite channels from the home grid to find them here."));
}

QString AppStrings::favorites() const
{
    return _t(QT_TRANSLATE_NOOP("AppStrings", "Favorites"));
}

QString AppStrings::home() const
{
    return _t(QT_TRANSLATE_NOOP("AppStrings", "Home"));
}

QString AppStrings::internetConnectionBackReconnecting() const
{
    return _t(QT_TRANSLATE_NOOP("AppStrings", "Internet connection is back. Reconnecting stream..."));
}

// Promises an automatic reconnect, so it is true only where the caller retries by itself.
// offlineReconnectToRequestPlaybackUrl() leaves that step to the user.
QString AppStrings::internetConnectionLostWaitingReconnect() const
{
    return _t(QT_TRANSLATE_NOOP("AppStrings", "Internet connection lost. Waiting to reconnect automatically..."));
}

QString AppStrings::iptvServerUnavailable() const
{
    return _t(QT_TRANSLATE_NOOP("AppStrings", "The IPTV server is temporarily unavailable. Please try again later."));
}

QString AppStrings::language() const
{
    return _t(QT_TRANSLATE_NOOP("AppStrings", "Language"));
}

// The capitals are part of the source text, here and in offline(), so each translation settles its
// own letter case. Qt's lookup is case-sensitive: "Live" would be a different text.
QString AppStrings::live() const
{
    return _t(QT_TRANSLATE_NOOP("AppStrings", "LIVE"));
}

QString AppStrings::loadingCategories() const
{
    // The ellipsis in the loading texts is three plain dots. Swapping it for the single ellipsis
    // character would make a new source text that existing translations no longer match.
    return _t(QT_TRANSLATE_NOOP("AppStrings", "Loading categories..."));
}

QString AppStrings::loadingChannel() const
{
    return _t(QT_TRANSLATE_NOOP("AppStrings", "Loading channel..."));
}

QString AppStrings::loadingFavorites() const
{
    return _t(QT_TRANSLATE_NOOP("AppStrings", "Loading favorites..."));
}

QString AppStrings::loadingPublicChannels() const
{
    return _t(QT_TRANSLATE_NOOP("AppStrings", "Loading public IPTV channels..."));
}

QString AppStrings::loadingWatchHistory() const
{
    return _t(QT_TRANSLATE_NOOP("AppStrings", "Loading watch history..."));
}

QString AppStrings::localConveniences() const
{
    return _t(QT_TRANSLATE_NOOP("AppStrings", "Local conveniences"));
}

// Makes a statement about where data is kept. If favorites or recent channels were ever sent off
// the device, this text and playedChannelsStoredLocally() would have to change too.
QString AppStrings::localConveniencesDescription() const
{
    return _t(QT_TRANSLATE_NOOP("AppStrings", "Favorites and recent channels are stored only on this device."));
}

QString AppStrings::noCategoriesYet() const
{
    return _t(QT_TRANSLATE_NOOP("AppStrings", "No categories yet"));
}

QString AppStrings::noChannelsFound() const
{
    return _t(QT_TRANSLATE_NOOP("AppStrings", "No channels found"));
}

QString AppStrings::noConnectionToApi() const
{
    return _t(QT_TRANSLATE_NOOP("AppStrings", "No connection to the IPTV API. Check your network and try again."));
}

QString AppStrings::noFavoritesYet() const
{
    return _t(QT_TRANSLATE_NOOP("AppStrings", "No favorites yet"));
}

QString AppStrings::noMatches() const
{
    return _t(QT_TRANSLATE_NOOP("AppStrings", "No matches"));
}

QString AppStrings::noWatchHistoryYet() const
{
    return _t(QT_TRANSLATE_NOOP("AppStrings", "No watch history yet"));
}

QString AppStrings::offline() const
{
    return _t(QT_TRANSLATE_NOOP("AppStrings", "OFFLINE"));
}

QString AppStrings::offlineReconnectToRequestPlaybackUrl() const
{
    return _t(QT_TRANSLATE_NOOP("AppStrings", "You are offline. Reconnect to request a playback URL."));
}

// Does not say which end broke the connection. streamSourceConnectionInterrupted() places the
// break at the source, and streamSourceStoppedSending() describes a source that went silent.
QString AppStrings::playbackConnectionInterrupted() const
{
    return _t(QT_TRANSLATE_NOOP("AppStrings", "Playback connection was interrupted."));
}

QString AppStrings::playedChannelsStoredLocally() const
{
    return _t(QT_TRANSLATE_NOOP("AppStrings", "Played channels will be stored locally on this device."));
}

// The text leaves out the protocol found in the method name. It differs from playLiveStream() only
// by the word "live".
QString AppStrings::playHlsStream() const
{
    return _t(QT_TRANSLATE_NOOP("AppStrings", "Play stream"));
}

QString AppStrings::playLiveStream() const
{
    return _t(QT_TRANSLATE_NOOP("AppStrings", "Play live stream"));
}

QString AppStrings::preparingLiveStream() const
{
    return _t(QT_TRANSLATE_NOOP("AppStrings", "Preparing live stream..."));
}

QString AppStrings::publicApiRateLimited() const
{
    return _t(QT_TRANSLATE_NOOP("AppStrings", "The public API is rate limited. Please wait and try again."));
}

// For an endpoint that did answer but gave no HLS URL, which is a different case from
// noConnectionToApi(), where no answer came.
QString AppStrings::publicPlayEndpointMissingHlsUrl() const
{
    return _t(QT_TRANSLATE_NOOP("AppStrings", "The public play endpoint did not return an HLS URL."));
}

QString AppStrings::reconnectingStream() const
{
    return _t(QT_TRANSLATE_NOOP("AppStrings", "Reconnecting stream..."));
}

QString AppStrings::refresh() const
{
    return _t(QT_TRANSLATE_NOOP("AppStrings", "Refresh"));
}

QString AppStrings::refreshFavorites() const
{
    return _t(QT_TRANSLATE_NOOP("AppStrings", "Refresh favorites"));
}

QString AppStrings::removeFavorite() const
{
    return _t(QT_TRANSLATE_NOOP("AppStrings", "Remove favorite"));
}

QString AppStrings::requestCancelled() const
{
    return _t(QT_TRANSLATE_NOOP("AppStrings", "The request was cancelled."));
}

QString AppStrings::requestingPlaybackUrl() const
{
    return _t(QT_TRANSLATE_NOOP("AppStrings", "Requesting playback URL..."));
}

QString AppStrings::resumeLastChannelOnStart() const
{
    return _t(QT_TRANSLATE_NOOP("AppStrings", "Resume last channel on start"));
}

QString AppStrings::resumeLastChannelOnStartDescription() const
{
    return _t(QT_TRANSLATE_NOOP("AppStrings", "Open the channel you watched last as soon as the app starts."));
}

QString AppStrings::retry() const
{
    return _t(QT_TRANSLATE_NOOP("AppStrings", "Retry"));
}

QString AppStrings::searchChannels() const
{
    return _t(QT_TRANSLATE_NOOP("AppStrings", "Search channels"));
}

QString AppStrings::searchChannelsOrCategories() const
{
    return _t(QT_TRANSLATE_NOOP("AppStrings", "Search channels or categories"));
}

QString AppStrings::serverAnswerTooLarge() const
{
    return _t(QT_TRANSLATE_NOOP("AppStrings", "The server's answer is too large."));
}

QString AppStrings::serverCertificateUntrusted() const
{
    return _t(QT_TRANSLATE_NOOP("AppStrings", "The server certificate could not be trusted."));
}

QString AppStrings::serverTookTooLong() const
{
    return _t(QT_TRANSLATE_NOOP("AppStrings", "The server took too long to respond."));
}

QString AppStrings::settings() const
{
    return _t(QT_TRANSLATE_NOOP("AppStrings", "Settings"));
}

// The broadest failure text: it names neither the API, as contactingApiFailed() does, nor the
// player, as videoPlayerFailed() does.
QString AppStrings::somethingWentWrong() const
{
    return _t(QT_TRANSLATE_NOOP("AppStrings", "Something went wrong. Please try again."));
}

QString AppStrings::streamAddressUnplayable() const
{
    return _t(QT_TRANSLATE_NOOP("AppStrings", "The stream's address cannot be played."));
}

QString AppStrings::streamContentUnreadable() const
{
    return _t(QT_TRANSLATE_NOOP("AppStrings", "The stream's content cannot be read."));
}

// Blames the stream for the delay, while serverTookTooLong() blames the server. A caller has to
// know which of the two it was waiting for.
QString AppStrings::streamDidNotRespondInTime() const
{
    return _t(QT_TRANSLATE_NOOP("AppStrings", "The stream did not respond in time."));
}

// The stream information labels hold no colon, unit or placeholder, so a measured value has to be
// set beside them by the caller.
QString AppStrings::streamInfoAudio() const
{
    return _t(QT_TRANSLATE_NOOP("AppStrings", "Audio"));
}

QString AppStrings::streamInfoBitrate() const
{
    return _t(QT_TRANSLATE_NOOP("AppStrings", "Bitrate"));
}

QString AppStrings::streamInfoBuffer() const
{
    return _t(QT_TRANSLATE_NOOP("AppStrings", "Buffer"));
}

QString AppStrings::streamInfoFrameRate() const
{
    return _t(QT_TRANSLATE_NOOP("AppStrings", "Frame rate"));
}

QString AppStrings::streamInfoFrames() const
{
    return _t(QT_TRANSLATE_NOOP("AppStrings", "Frames"));
}

// lupdate passes a "//:" comment on to translators with the marked text that follows, so it must
// stay directly above that text. A single word such as "Picture" is ambiguous without it.
QString AppStrings::streamInfoPicture() const
{
    //: The row of the stream information that shows and changes how the picture fits the screen.
    return _t(QT_TRANSLATE_NOOP("AppStrings", "Picture"));
}

// For example, a 4:3 picture on a 1920 x 1080 screen would be 1440 x 1080 under this mode, leaving
// bars of 240 pixels at each side.
QString AppStrings::aspectModeFit() const
{
    //: The whole picture, undistorted, with black bars where its shape is not the screen's.
    return _t(QT_TRANSLATE_NOOP("AppStrings", "Fit"));
}

// The same 4:3 picture would take up all 1920 x 1080 pixels, looking a third wider than it should.
QString AppStrings::aspectModeFill() const
{
    //: The picture stretched to the whole screen, its shape not kept.
    return _t(QT_TRANSLATE_NOOP("AppStrings", "Fill"));
}

// The same 4:3 picture would grow to 1920 x 1440, so 360 of its rows would fall outside the
// screen.
QString AppStrings::aspectModeZoom() const
{
    //: The picture enlarged, undistorted, until it covers the screen; its edges are cut off.
    return _t(QT_TRANSLATE_NOOP("AppStrings", "Zoom"));
}

QString AppStrings::streamInfoResolution() const
{
    return _t(QT_TRANSLATE_NOOP("AppStrings", "Resolution"));
}

QString AppStrings::streamInfoSubtitlesOff() const
{
    return _t(QT_TRANSLATE_NOOP("AppStrings", "Subtitles off"));
}

QString AppStrings::streamInfoTitle() const
{
    return _t(QT_TRANSLATE_NOOP("AppStrings", "Stream information"));
}

QString AppStrings::streamInfoTracks() const
{
    return _t(QT_TRANSLATE_NOOP("AppStrings", "Audio and subtitles"));
}

QString AppStrings::streamInfoVideo() const
{
    return _t(QT_TRANSLATE_NOOP("AppStrings", "Video"));
}

QString AppStrings::streamNotReady() const
{
    return _t(QT_TRANSLATE_NOOP("AppStrings", "Stream not ready"));
}

// Here it is the stream that is offline; in offlineReconnectToRequestPlaybackUrl() it is the user.
// The wrong choice would send the user to check the wrong end.
QString AppStrings::streamOfflineTryLater() const
{
    return _t(QT_TRANSLATE_NOOP("AppStrings", "This stream is currently offline. Please try again later."));
}

QString AppStrings::streamServerRefused() const
{
    return _t(QT_TRANSLATE_NOOP("AppStrings", "The stream's server refused the request."));
}

// For a server that gave no contact at all, whereas streamServerRefused() is for one that answered
// and turned the request down.
QString AppStrings::streamServerUnreachable() const
{
    return _t(QT_TRANSLATE_NOOP("AppStrings", "The stream's server could not be reached."));
}

QString AppStrings::streamSourceConnectionInterrupted() const
{
    return _t(QT_TRANSLATE_NOOP("AppStrings", "Stream source connection was interrupted."));
}

QString AppStrings::streamSourceStoppedSending() const
{
    return _t(QT_TRANSLATE_NOOP("AppStrings", "The stream's source stopped sending."));
}

QString AppStrings::tryAnotherSearchOrCheckApi() const
{
    // The text names the backend's framework, so replacing that backend means rewording this and
    // translating it again.
    return _t(QT_TRANSLATE_NOOP("AppStrings",
                                "Try another search/category, or check that the public Laravel API has channels."));
}

QString AppStrings::tvMode() const
{
    return _t(QT_TRANSLATE_NOOP("AppStrings", "TV mode"));
}

QString AppStrings::unableToLoadChannels() const
{
    return _t(QT_TRANSLATE_NOOP("AppStrings", "Unable to load channels"));
}

// Names HLS as what failed to start; unableToStartPlaybackRetry() says the same without naming a
// format. Both ask the user to try again, so a way to do that has to be within reach.
QString AppStrings::unableToStartHlsRetry() const
{
    return _t(QT_TRANSLATE_NOOP("AppStrings", "Unable to start the HLS stream. Please retry."));
}

QString AppStrings::unableToStartPlaybackRetry() const
{
    return _t(QT_TRANSLATE_NOOP("AppStrings", "Unable to start playback. Please try again."));
}

QString AppStrings::unableToUpdateFavorite() const
{
    return _t(QT_TRANSLATE_NOOP("AppStrings", "Unable to update favorite."));
}

// Speaks of the device, so it fits a failed local write and not a failed request to a server.
QString AppStrings::unableToSaveSetting() const
{
    return _t(QT_TRANSLATE_NOOP("AppStrings", "Unable to save this setting on the device."));
}

QString AppStrings::unavailableChannelDescription() const
{
    return _t(QT_TRANSLATE_NOOP(
        "AppStrings", "This stream is not ready yet. Check the backend worker/channel status and try again."));
}

QString AppStrings::update() const
{
    return _t(QT_TRANSLATE_NOOP("AppStrings", "Update"));
}

QString AppStrings::updateRequiredTitle() const
{
    return _t(QT_TRANSLATE_NOOP("AppStrings", "Update required"));
}

// Names the APK, Android's package format, so the text makes sense only on that platform. The
// app's name is inside the literal, so renaming the app changes the source text.
QString AppStrings::updateSettingsDescription() const
{
    return _t(QT_TRANSLATE_NOOP("AppStrings", "Download and install the latest Kestrel TV APK."));
}

// Puts the fault in the player. deviceCannotDecodeCurrentStreamProfile() covers an unsupported
// codec, and streamContentUnreadable() covers content that cannot be read.
QString AppStrings::videoPlayerFailed() const
{
    return _t(QT_TRANSLATE_NOOP("AppStrings", "The video player ran into an error."));
}

QString AppStrings::watchHistory() const
{
    return _t(QT_TRANSLATE_NOOP("AppStrings", "Watch history"));
}

} // namespace kestrel
