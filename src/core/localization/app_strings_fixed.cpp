#include "app_strings.h"

// The texts without arguments, in key order.

namespace kestrel {

QString AppStrings::addFavorite() const
{
    return _t("Add favorite", "Ajouter aux favoris", "إضافة إلى المفضلة");
}

QString AppStrings::all() const
{
    return _t("All", "Tout", "الكل");
}

QString AppStrings::allCategories() const
{
    return _t("All categories", "Toutes les catégories", "جميع الفئات");
}

QString AppStrings::androidBlockedCleartext() const
{
    return _t(
        "Android blocked local HTTP HLS playback. Rebuild and reinstall the app with cleartext traffic enabled, "
        "or use an HTTPS HLS URL.",
        "Android a bloqué la lecture HLS locale en HTTP. Recompilez et réinstallez l'application avec le trafic en "
        "clair autorisé, ou utilisez une URL HLS en HTTPS.",
        "منع Android تشغيل بث HLS المحلي عبر HTTP. أعد بناء التطبيق وثبّته من جديد مع السماح بحركة المرور غير المشفرة، "
        "أو استخدم رابط HLS عبر HTTPS.");
}

QString AppStrings::appResumedReconnecting() const
{
    return _t("App resumed. Reconnecting stream...", "Application reprise. Reconnexion du flux...",
              "تم استئناف التطبيق. جارٍ إعادة الاتصال بالبث...");
}

QString AppStrings::back() const
{
    return _t("Back", "Retour", "رجوع");
}

QString AppStrings::categories() const
{
    return _t("Categories", "Catégories", "الفئات");
}

QString AppStrings::categoriesCouldNotBeLoaded() const
{
    return _t("Categories could not be loaded.", "Impossible de charger les catégories.", "تعذر تحميل الفئات.");
}

QString AppStrings::categoriesReturnedByApiWillAppearHere() const
{
    return _t("Categories returned by the API will appear here.",
              "Les catégories renvoyées par l'API apparaîtront ici.", "ستظهر هنا الفئات التي تعيدها واجهة API.");
}

QString AppStrings::change() const
{
    return _t("Change", "Modifier", "تغيير");
}

QString AppStrings::channel() const
{
    return _t("Channel", "Chaîne", "القناة");
}

QString AppStrings::channelList() const
{
    return _t("Channels", "Chaînes", "القنوات");
}

QString AppStrings::channelOverview() const
{
    return _t("Channel overview", "Aperçu de la chaîne", "نظرة عامة على القناة");
}

QString AppStrings::chooseAppLanguage() const
{
    return _t("Choose app language", "Choisir la langue de l'application", "اختر لغة التطبيق");
}

QString AppStrings::chooseYourViewingStyle() const
{
    return _t("Choose your viewing style", "Choisissez votre style d'affichage", "اختر طريقة المشاهدة");
}

QString AppStrings::clearSearch() const
{
    return _t("Clear search", "Effacer la recherche", "مسح البحث");
}

QString AppStrings::contactingApiFailed() const
{
    return _t("Something went wrong while contacting the API.",
              "Une erreur s'est produite lors de la communication avec l'API.", "حدث خطأ أثناء الاتصال بواجهة API.");
}

QString AppStrings::deviceCannotDecodeCurrentStreamProfile() const
{
    return _t(
        "This device cannot decode the current stream profile. Try a different stream quality/source, or test on "
        "an Android TV device that supports this codec, such as HEVC/H.265 for some 4K channels.",
        "Cet appareil ne peut pas décoder le profil du flux actuel. Essayez une autre qualité/source de flux, ou "
        "testez sur un appareil Android TV compatible avec ce codec, par exemple HEVC/H.265 pour certaines chaînes 4K.",
        "لا يستطيع هذا الجهاز فك ترميز ملف تعريف البث الحالي. جرّب جودة أو مصدراً آخر للبث، أو اختبر على جهاز Android TV "
        "يدعم هذا الترميز، مثل HEVC/H.265 لبعض قنوات 4K.");
}

QString AppStrings::displayMode() const
{
    return _t("Display mode", "Mode d'affichage", "وضع العرض");
}

QString AppStrings::favoriteChannelsMessage() const
{
    return _t("Favorite channels from the home grid to find them here.",
              "Ajoutez des chaînes aux favoris depuis la grille d'accueil pour les retrouver ici.",
              "أضف القنوات إلى المفضلة من شبكة الصفحة الرئيسية لتجدها هنا.");
}

QString AppStrings::favorites() const
{
    return _t("Favorites", "Favoris", "المفضلة");
}

QString AppStrings::home() const
{
    return _t("Home", "Accueil", "الرئيسية");
}

QString AppStrings::internetConnectionBackReconnecting() const
{
    return _t("Internet connection is back. Reconnecting stream...",
              "La connexion Internet est rétablie. Reconnexion du flux...",
              "عاد الاتصال بالإنترنت. جارٍ إعادة الاتصال بالبث...");
}

QString AppStrings::internetConnectionLostWaitingReconnect() const
{
    return _t("Internet connection lost. Waiting to reconnect automatically...",
              "Connexion Internet perdue. En attente de reconnexion automatique...",
              "انقطع الاتصال بالإنترنت. في انتظار إعادة الاتصال تلقائياً...");
}

QString AppStrings::iptvServerUnavailable() const
{
    return _t("The IPTV server is temporarily unavailable. Please try again later.",
              "Le serveur IPTV est temporairement indisponible. Veuillez réessayer plus tard.",
              "خادم IPTV غير متاح مؤقتاً. يرجى المحاولة مرة أخرى لاحقاً.");
}

QString AppStrings::language() const
{
    return _t("Language", "Langue", "اللغة");
}

QString AppStrings::live() const
{
    return _t("LIVE", "DIRECT", "مباشر");
}

QString AppStrings::loadingCategories() const
{
    return _t("Loading categories...", "Chargement des catégories...", "جارٍ تحميل الفئات...");
}

QString AppStrings::loadingChannel() const
{
    return _t("Loading channel...", "Chargement de la chaîne...", "جارٍ تحميل القناة...");
}

QString AppStrings::loadingFavorites() const
{
    return _t("Loading favorites...", "Chargement des favoris...", "جارٍ تحميل المفضلة...");
}

QString AppStrings::loadingPublicChannels() const
{
    return _t("Loading public IPTV channels...", "Chargement des chaînes IPTV publiques...",
              "جارٍ تحميل قنوات IPTV العامة...");
}

QString AppStrings::loadingWatchHistory() const
{
    return _t("Loading watch history...", "Chargement de l'historique...", "جارٍ تحميل سجل المشاهدة...");
}

QString AppStrings::localConveniences() const
{
    return _t("Local conveniences", "Données locales", "البيانات المحلية");
}

QString AppStrings::localConveniencesDescription() const
{
    return _t("Favorites and recent channels are stored only on this device.",
              "Les favoris et les chaînes récentes sont stockés uniquement sur cet appareil.",
              "تُحفظ المفضلة والقنوات الأخيرة على هذا الجهاز فقط.");
}

QString AppStrings::noCategoriesYet() const
{
    return _t("No categories yet", "Aucune catégorie pour le moment", "لا توجد فئات بعد");
}

QString AppStrings::noChannelsFound() const
{
    return _t("No channels found", "Aucune chaîne trouvée", "لم يتم العثور على قنوات");
}

QString AppStrings::noConnectionToApi() const
{
    return _t("No connection to the IPTV API. Check your network and try again.",
              "Aucune connexion à l'API IPTV. Vérifiez votre réseau et réessayez.",
              "لا يوجد اتصال بواجهة IPTV API. تحقق من شبكتك وحاول مرة أخرى.");
}

QString AppStrings::noFavoritesYet() const
{
    return _t("No favorites yet", "Aucun favori pour le moment", "لا توجد قنوات مفضلة بعد");
}

QString AppStrings::noMatches() const
{
    return _t("No matches", "Aucun résultat", "لا توجد نتائج");
}

QString AppStrings::noWatchHistoryYet() const
{
    return _t("No watch history yet", "Aucun historique pour le moment", "لا يوجد سجل مشاهدة بعد");
}

QString AppStrings::offline() const
{
    return _t("OFFLINE", "HORS LIGNE", "غير متصل");
}

QString AppStrings::offlineReconnectToRequestPlaybackUrl() const
{
    return _t("You are offline. Reconnect to request a playback URL.",
              "Vous êtes hors ligne. Reconnectez-vous pour demander une URL de lecture.",
              "أنت غير متصل بالإنترنت. أعد الاتصال لطلب رابط التشغيل.");
}

QString AppStrings::playbackConnectionInterrupted() const
{
    return _t("Playback connection was interrupted.", "La connexion de lecture a été interrompue.",
              "انقطع اتصال التشغيل.");
}

QString AppStrings::playedChannelsStoredLocally() const
{
    return _t("Played channels will be stored locally on this device.",
              "Les chaînes regardées seront enregistrées localement sur cet appareil.",
              "ستُحفظ القنوات التي تشاهدها محلياً على هذا الجهاز.");
}

QString AppStrings::playHlsStream() const
{
    return _t("Play stream", "Lire le flux", "تشغيل البث");
}

QString AppStrings::playLiveStream() const
{
    return _t("Play live stream", "Lire le flux en direct", "تشغيل البث المباشر");
}

QString AppStrings::preparingLiveStream() const
{
    return _t("Preparing live stream...", "Préparation du flux en direct...", "جارٍ تجهيز البث المباشر...");
}

QString AppStrings::publicApiRateLimited() const
{
    return _t("The public API is rate limited. Please wait and try again.",
              "L'API publique limite le nombre de requêtes. Veuillez patienter et réessayer.",
              "تم تجاوز حد الطلبات المسموح به لواجهة API العامة. يرجى الانتظار ثم المحاولة مرة أخرى.");
}

QString AppStrings::publicPlayEndpointMissingHlsUrl() const
{
    return _t("The public play endpoint did not return an HLS URL.",
              "Le point de lecture public n'a pas renvoyé d'URL HLS.", "لم يُرجع مسار التشغيل العام رابط HLS.");
}

QString AppStrings::reconnectingStream() const
{
    return _t("Reconnecting stream...", "Reconnexion du flux...", "جارٍ إعادة الاتصال بالبث...");
}

QString AppStrings::refresh() const
{
    return _t("Refresh", "Actualiser", "تحديث");
}

QString AppStrings::refreshFavorites() const
{
    return _t("Refresh favorites", "Actualiser les favoris", "تحديث المفضلة");
}

QString AppStrings::removeFavorite() const
{
    return _t("Remove favorite", "Retirer des favoris", "إزالة من المفضلة");
}

QString AppStrings::requestCancelled() const
{
    return _t("The request was cancelled.", "La requête a été annulée.", "تم إلغاء الطلب.");
}

QString AppStrings::requestingPlaybackUrl() const
{
    return _t("Requesting playback URL...", "Demande de l'URL de lecture...", "جارٍ طلب رابط التشغيل...");
}

QString AppStrings::resumeLastChannelOnStart() const
{
    return _t("Resume last channel on start", "Reprendre la dernière chaîne au démarrage",
              "استئناف آخر قناة عند بدء التشغيل");
}

QString AppStrings::resumeLastChannelOnStartDescription() const
{
    return _t("Open the channel you watched last as soon as the app starts.",
              "Ouvrir la dernière chaîne regardée dès le lancement de l'application.",
              "فتح آخر قناة شاهدتها فور تشغيل التطبيق.");
}

QString AppStrings::retry() const
{
    return _t("Retry", "Réessayer", "إعادة المحاولة");
}

QString AppStrings::searchChannels() const
{
    return _t("Search channels", "Rechercher des chaînes", "البحث عن القنوات");
}

QString AppStrings::searchChannelsOrCategories() const
{
    return _t("Search channels or categories", "Rechercher des chaînes ou des catégories",
              "البحث عن القنوات أو الفئات");
}

QString AppStrings::serverAnswerTooLarge() const
{
    return _t("The server's answer is too large.", "La réponse du serveur est trop volumineuse.",
              "استجابة الخادم كبيرة جداً.");
}

QString AppStrings::serverCertificateUntrusted() const
{
    return _t("The server certificate could not be trusted.", "Le certificat du serveur n'est pas digne de confiance.",
              "تعذر الوثوق بشهادة الخادم.");
}

QString AppStrings::serverTookTooLong() const
{
    return _t("The server took too long to respond.", "Le serveur a mis trop de temps à répondre.",
              "استغرق الخادم وقتاً طويلاً للرد.");
}

QString AppStrings::settings() const
{
    return _t("Settings", "Paramètres", "الإعدادات");
}

QString AppStrings::somethingWentWrong() const
{
    return _t("Something went wrong. Please try again.", "Une erreur s'est produite. Veuillez réessayer.",
              "حدث خطأ ما. يرجى المحاولة مرة أخرى.");
}

QString AppStrings::streamAddressUnplayable() const
{
    return _t("The stream's address cannot be played.", "L'adresse du flux ne peut pas être lue.",
              "لا يمكن تشغيل عنوان البث.");
}

QString AppStrings::streamContentUnreadable() const
{
    return _t("The stream's content cannot be read.", "Le contenu du flux est illisible.", "تعذرت قراءة محتوى البث.");
}

QString AppStrings::streamDidNotRespondInTime() const
{
    return _t("The stream did not respond in time.", "Le flux n'a pas répondu à temps.",
              "لم يستجب البث في الوقت المحدد.");
}

QString AppStrings::streamInfoAudio() const
{
    return _t("Audio", "Son", "الصوت");
}

QString AppStrings::streamInfoBitrate() const
{
    return _t("Bitrate", "Débit", "معدل البت");
}

QString AppStrings::streamInfoBuffer() const
{
    return _t("Buffer", "Mémoire tampon", "المخزن المؤقت");
}

QString AppStrings::streamInfoFrameRate() const
{
    return _t("Frame rate", "Fréquence d'images", "معدل الإطارات");
}

QString AppStrings::streamInfoFrames() const
{
    return _t("Frames", "Images", "الإطارات");
}

QString AppStrings::streamInfoResolution() const
{
    return _t("Resolution", "Résolution", "الدقة");
}

QString AppStrings::streamInfoSubtitlesOff() const
{
    return _t("Subtitles off", "Sans sous-titres", "بدون ترجمة");
}

QString AppStrings::streamInfoTitle() const
{
    return _t("Stream information", "Informations sur le flux", "معلومات البث");
}

QString AppStrings::streamInfoTracks() const
{
    return _t("Audio and subtitles", "Audio et sous-titres", "الصوت والترجمة");
}

QString AppStrings::streamInfoVideo() const
{
    return _t("Video", "Vidéo", "الفيديو");
}

QString AppStrings::streamNotReady() const
{
    return _t("Stream not ready", "Flux non prêt", "البث غير جاهز");
}

QString AppStrings::streamOfflineTryLater() const
{
    return _t("This stream is currently offline. Please try again later.",
              "Ce flux est actuellement hors ligne. Veuillez réessayer plus tard.",
              "هذا البث غير متاح حالياً. يرجى المحاولة مرة أخرى لاحقاً.");
}

QString AppStrings::streamServerRefused() const
{
    return _t("The stream's server refused the request.", "Le serveur du flux a refusé la demande.",
              "رفض خادم البث الطلب.");
}

QString AppStrings::streamServerUnreachable() const
{
    return _t("The stream's server could not be reached.", "Le serveur du flux est injoignable.",
              "تعذر الوصول إلى خادم البث.");
}

QString AppStrings::streamSourceConnectionInterrupted() const
{
    return _t("Stream source connection was interrupted.", "La connexion à la source du flux a été interrompue.",
              "انقطع الاتصال بمصدر البث.");
}

QString AppStrings::streamSourceStoppedSending() const
{
    return _t("The stream's source stopped sending.", "La source du flux a cessé d'émettre.",
              "توقف مصدر البث عن الإرسال.");
}

QString AppStrings::tryAnotherSearchOrCheckApi() const
{
    return _t("Try another search/category, or check that the public Laravel API has channels.",
              "Essayez une autre recherche/catégorie, ou vérifiez que l'API Laravel publique contient des chaînes.",
              "جرّب بحثاً أو فئة أخرى، أو تحقق من أن واجهة Laravel API العامة تحتوي على قنوات.");
}

QString AppStrings::tvMode() const
{
    return _t("TV mode", "Mode TV", "وضع التلفاز");
}

QString AppStrings::unableToLoadChannels() const
{
    return _t("Unable to load channels", "Impossible de charger les chaînes", "تعذر تحميل القنوات");
}

QString AppStrings::unableToStartHlsRetry() const
{
    return _t("Unable to start the HLS stream. Please retry.",
              "Impossible de démarrer le flux HLS. Veuillez réessayer.", "تعذر بدء بث HLS. يرجى إعادة المحاولة.");
}

QString AppStrings::unableToStartPlaybackRetry() const
{
    return _t("Unable to start playback. Please try again.", "Impossible de démarrer la lecture. Veuillez réessayer.",
              "تعذر بدء التشغيل. يرجى المحاولة مرة أخرى.");
}

QString AppStrings::unableToUpdateFavorite() const
{
    return _t("Unable to update favorite.", "Impossible de mettre à jour le favori.", "تعذر تحديث المفضلة.");
}

QString AppStrings::unableToSaveSetting() const
{
    return _t("Unable to save this setting on the device.", "Impossible d'enregistrer ce réglage sur l'appareil.",
              "تعذر حفظ هذا الإعداد على الجهاز.");
}

QString AppStrings::unavailableChannelDescription() const
{
    return _t("This stream is not ready yet. Check the backend worker/channel status and try again.",
              "Ce flux n'est pas encore prêt. Vérifiez l'état du worker/de la chaîne côté backend et réessayez.",
              "هذا البث غير جاهز بعد. تحقق من حالة العامل/القناة في الخادم الخلفي ثم حاول مرة أخرى.");
}

QString AppStrings::update() const
{
    return _t("Update", "Mettre a jour", "Update");
}

QString AppStrings::updateRequiredTitle() const
{
    return _t("Update required", "Mise a jour requise", "Update required");
}

QString AppStrings::updateSettingsDescription() const
{
    return _t("Download and install the latest Kestrel TV APK.", "Telechargez et installez la derniere APK Kestrel TV.",
              "Download and install the latest Kestrel TV APK.");
}

QString AppStrings::videoPlayerFailed() const
{
    return _t("The video player ran into an error.", "Le lecteur vidéo a rencontré une erreur.",
              "واجه مشغل الفيديو خطأ.");
}

QString AppStrings::watchHistory() const
{
    return _t("Watch history", "Historique", "سجل المشاهدة");
}

} // namespace kestrel
