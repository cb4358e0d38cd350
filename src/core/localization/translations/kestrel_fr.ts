<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
<context>
    <name>AppStrings</name>
    <message>
        <source>Phone</source>
        <translation>Téléphone</translation>
    </message>
    <message>
        <source>%1 mode is active. Switch between touch-first phone UI and remote-friendly TV UI.</source>
        <extracomment>%1 is the view mode&apos;s label: &quot;TV&quot; or &quot;Phone&quot;.</extracomment>
        <translation>Le mode %1 est actif. Basculez entre l&apos;interface téléphone orientée tactile et l&apos;interface TV adaptée à la télécommande.</translation>
    </message>
    <message>
        <source>Select %1</source>
        <extracomment>%1 is the view mode&apos;s label: &quot;TV&quot; or &quot;Phone&quot;.</extracomment>
        <translation>Choisir %1</translation>
    </message>
    <message>
        <source>%1 channels</source>
        <translation>%1 chaînes</translation>
    </message>
    <message>
        <source>%1 dropped</source>
        <extracomment>%1 is a number of video frames.</extracomment>
        <translation>%1 perdues</translation>
    </message>
    <message>
        <source>No channel %1</source>
        <extracomment>%1 is the channel number the user typed.</extracomment>
        <translation>Aucune chaîne %1</translation>
    </message>
    <message>
        <source>The server returned an error.</source>
        <translation>Le serveur a renvoyé une erreur.</translation>
    </message>
    <message>
        <source>The server returned an error (%1).</source>
        <extracomment>%1 is the HTTP status code.</extracomment>
        <translation>Le serveur a renvoyé une erreur (%1).</translation>
    </message>
    <message>
        <source>Playback was interrupted: %1</source>
        <extracomment>%1 is the player&apos;s own description of the fault.</extracomment>
        <translation>La lecture a été interrompue : %1</translation>
    </message>
    <message>
        <source>%1 Reconnecting automatically in %2s...</source>
        <extracomment>%1 is a complete sentence telling what went wrong; %2 is the number of seconds left.</extracomment>
        <translation>%1 Reconnexion automatique dans %2s...</translation>
    </message>
    <message>
        <source>Unable to start the HLS stream: %1</source>
        <extracomment>%1 is the player&apos;s own description of the fault.</extracomment>
        <translation>Impossible de démarrer le flux HLS : %1</translation>
    </message>
    <message>
        <source>The play endpoint returned an HLS URL, but the app cannot load the manifest from %1. Check IPTV_HLS_BASE_URL/media server and try again.</source>
        <extracomment>%1 is the media server&apos;s host name.</extracomment>
        <translation>Le point de lecture a renvoyé une URL HLS, mais l&apos;application ne peut pas charger le manifeste depuis %1. Vérifiez IPTV_HLS_BASE_URL/le serveur média puis réessayez.</translation>
    </message>
    <message>
        <source>The play endpoint returned an HLS URL, but the app cannot load the manifest from %1. HTTP %2. Check IPTV_HLS_BASE_URL/media server and try again.</source>
        <extracomment>%1 is the media server&apos;s host name, %2 the HTTP status code it answered with.</extracomment>
        <translation>Le point de lecture a renvoyé une URL HLS, mais l&apos;application ne peut pas charger le manifeste depuis %1. HTTP %2. Vérifiez IPTV_HLS_BASE_URL/le serveur média puis réessayez.</translation>
    </message>
    <message>
        <source>Current version: %1</source>
        <translation>Version actuelle : %1</translation>
    </message>
    <message>
        <source>Allowed version: %1</source>
        <translation>Version autorisee : %1</translation>
    </message>
    <message>
        <source>This app version can no longer display channel content. Update the app to continue. Current: %1. Allowed: %2.</source>
        <extracomment>%1 is the installed version, %2 the oldest version the service still accepts.</extracomment>
        <translation>Cette version de l application ne peut plus afficher le contenu des chaines. Mettez l application a jour pour continuer. Actuelle : %1. Autorisee : %2.</translation>
    </message>
    <message>
        <source>Add favorite</source>
        <translation>Ajouter aux favoris</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Tout</translation>
    </message>
    <message>
        <source>All categories</source>
        <translation>Toutes les catégories</translation>
    </message>
    <message>
        <source>Android blocked local HTTP HLS playback. Rebuild and reinstall the app with cleartext traffic enabled, or use an HTTPS HLS URL.</source>
        <translation>Android a bloqué la lecture HLS locale en HTTP. Recompilez et réinstallez l&apos;application avec le trafic en clair autorisé, ou utilisez une URL HLS en HTTPS.</translation>
    </message>
    <message>
        <source>App resumed. Reconnecting stream...</source>
        <translation>Application reprise. Reconnexion du flux...</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Retour</translation>
    </message>
    <message>
        <source>Categories</source>
        <translation>Catégories</translation>
    </message>
    <message>
        <source>Categories could not be loaded.</source>
        <translation>Impossible de charger les catégories.</translation>
    </message>
    <message>
        <source>Categories returned by the API will appear here.</source>
        <translation>Les catégories renvoyées par l&apos;API apparaîtront ici.</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Modifier</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>Chaîne</translation>
    </message>
    <message>
        <source>Channels</source>
        <translation>Chaînes</translation>
    </message>
    <message>
        <source>Channel overview</source>
        <translation>Aperçu de la chaîne</translation>
    </message>
    <message>
        <source>Choose app language</source>
        <translation>Choisir la langue de l&apos;application</translation>
    </message>
    <message>
        <source>Choose your viewing style</source>
        <translation>Choisissez votre style d&apos;affichage</translation>
    </message>
    <message>
        <source>Clear search</source>
        <translation>Effacer la recherche</translation>
    </message>
    <message>
        <source>Something went wrong while contacting the API.</source>
        <translation>Une erreur s&apos;est produite lors de la communication avec l&apos;API.</translation>
    </message>
    <message>
        <source>This device cannot decode the current stream profile. Try a different stream quality/source, or test on an Android TV device that supports this codec, such as HEVC/H.265 for some 4K channels.</source>
        <translation>Cet appareil ne peut pas décoder le profil du flux actuel. Essayez une autre qualité/source de flux, ou testez sur un appareil Android TV compatible avec ce codec, par exemple HEVC/H.265 pour certaines chaînes 4K.</translation>
    </message>
    <message>
        <source>Display mode</source>
        <translation>Mode d&apos;affichage</translation>
    </message>
    <message>
        <source>Favorite channels from the home grid to find them here.</source>
        <translation>Ajoutez des chaînes aux favoris depuis la grille d&apos;accueil pour les retrouver ici.</translation>
    </message>
    <message>
        <source>Favorites</source>
        <translation>Favoris</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Accueil</translation>
    </message>
    <message>
        <source>Internet connection is back. Reconnecting stream...</source>
        <translation>La connexion Internet est rétablie. Reconnexion du flux...</translation>
    </message>
    <message>
        <source>Internet connection lost. Waiting to reconnect automatically...</source>
        <translation>Connexion Internet perdue. En attente de reconnexion automatique...</translation>
    </message>
    <message>
        <source>The IPTV server is temporarily unavailable. Please try again later.</source>
        <translation>Le serveur IPTV est temporairement indisponible. Veuillez réessayer plus tard.</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Langue</translation>
    </message>
    <message>
        <source>LIVE</source>
        <translation>DIRECT</translation>
    </message>
    <message>
        <source>Loading categories...</source>
        <translation>Chargement des catégories...</translation>
    </message>
    <message>
        <source>Loading channel...</source>
        <translation>Chargement de la chaîne...</translation>
    </message>
    <message>
        <source>Loading favorites...</source>
        <translation>Chargement des favoris...</translation>
    </message>
    <message>
        <source>Loading public IPTV channels...</source>
        <translation>Chargement des chaînes IPTV publiques...</translation>
    </message>
    <message>
        <source>Loading watch history...</source>
        <translation>Chargement de l&apos;historique...</translation>
    </message>
    <message>
        <source>Local conveniences</source>
        <translation>Données locales</translation>
    </message>
    <message>
        <source>Favorites and recent channels are stored only on this device.</source>
        <translation>Les favoris et les chaînes récentes sont stockés uniquement sur cet appareil.</translation>
    </message>
    <message>
        <source>No categories yet</source>
        <translation>Aucune catégorie pour le moment</translation>
    </message>
    <message>
        <source>No channels found</source>
        <translation>Aucune chaîne trouvée</translation>
    </message>
    <message>
        <source>No connection to the IPTV API. Check your network and try again.</source>
        <translation>Aucune connexion à l&apos;API IPTV. Vérifiez votre réseau et réessayez.</translation>
    </message>
    <message>
        <source>No favorites yet</source>
        <translation>Aucun favori pour le moment</translation>
    </message>
    <message>
        <source>No matches</source>
        <translation>Aucun résultat</translation>
    </message>
    <message>
        <source>No watch history yet</source>
        <translation>Aucun historique pour le moment</translation>
    </message>
    <message>
        <source>OFFLINE</source>
        <translation>HORS LIGNE</translation>
    </message>
    <message>
        <source>You are offline. Reconnect to request a playback URL.</source>
        <translation>Vous êtes hors ligne. Reconnectez-vous pour demander une URL de lecture.</translation>
    </message>
    <message>
        <source>Playback connection was interrupted.</source>
        <translation>La connexion de lecture a été interrompue.</translation>
    </message>
    <message>
        <source>Played channels will be stored locally on this device.</source>
        <translation>Les chaînes regardées seront enregistrées localement sur cet appareil.</translation>
    </message>
    <message>
        <source>Play stream</source>
        <translation>Lire le flux</translation>
    </message>
    <message>
        <source>Play live stream</source>
        <translation>Lire le flux en direct</translation>
    </message>
    <message>
        <source>Preparing live stream...</source>
        <translation>Préparation du flux en direct...</translation>
    </message>
    <message>
        <source>The public API is rate limited. Please wait and try again.</source>
        <translation>L&apos;API publique limite le nombre de requêtes. Veuillez patienter et réessayer.</translation>
    </message>
    <message>
        <source>The public play endpoint did not return an HLS URL.</source>
        <translation>Le point de lecture public n&apos;a pas renvoyé d&apos;URL HLS.</translation>
    </message>
    <message>
        <source>Reconnecting stream...</source>
        <translation>Reconnexion du flux...</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Actualiser</translation>
    </message>
    <message>
        <source>Refresh favorites</source>
        <translation>Actualiser les favoris</translation>
    </message>
    <message>
        <source>Remove favorite</source>
        <translation>Retirer des favoris</translation>
    </message>
    <message>
        <source>The request was cancelled.</source>
        <translation>La requête a été annulée.</translation>
    </message>
    <message>
        <source>Requesting playback URL...</source>
        <translation>Demande de l&apos;URL de lecture...</translation>
    </message>
    <message>
        <source>Resume last channel on start</source>
        <translation>Reprendre la dernière chaîne au démarrage</translation>
    </message>
    <message>
        <source>Open the channel you watched last as soon as the app starts.</source>
        <translation>Ouvrir la dernière chaîne regardée dès le lancement de l&apos;application.</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Réessayer</translation>
    </message>
    <message>
        <source>Search channels</source>
        <translation>Rechercher des chaînes</translation>
    </message>
    <message>
        <source>Search channels or categories</source>
        <translation>Rechercher des chaînes ou des catégories</translation>
    </message>
    <message>
        <source>The server&apos;s answer is too large.</source>
        <translation>La réponse du serveur est trop volumineuse.</translation>
    </message>
    <message>
        <source>The server certificate could not be trusted.</source>
        <translation>Le certificat du serveur n&apos;est pas digne de confiance.</translation>
    </message>
    <message>
        <source>The server took too long to respond.</source>
        <translation>Le serveur a mis trop de temps à répondre.</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>Something went wrong. Please try again.</source>
        <translation>Une erreur s&apos;est produite. Veuillez réessayer.</translation>
    </message>
    <message>
        <source>The stream&apos;s address cannot be played.</source>
        <translation>L&apos;adresse du flux ne peut pas être lue.</translation>
    </message>
    <message>
        <source>The stream&apos;s content cannot be read.</source>
        <translation>Le contenu du flux est illisible.</translation>
    </message>
    <message>
        <source>The stream did not respond in time.</source>
        <translation>Le flux n&apos;a pas répondu à temps.</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Son</translation>
    </message>
    <message>
        <source>Bitrate</source>
        <translation>Débit</translation>
    </message>
    <message>
        <source>Buffer</source>
        <translation>Mémoire tampon</translation>
    </message>
    <message>
        <source>Frame rate</source>
        <translation>Fréquence d&apos;images</translation>
    </message>
    <message>
        <source>Frames</source>
        <translation>Images</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>Résolution</translation>
    </message>
    <message>
        <source>Subtitles off</source>
        <translation>Sans sous-titres</translation>
    </message>
    <message>
        <source>Stream information</source>
        <translation>Informations sur le flux</translation>
    </message>
    <message>
        <source>Audio and subtitles</source>
        <translation>Audio et sous-titres</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Vidéo</translation>
    </message>
    <message>
        <source>Stream not ready</source>
        <translation>Flux non prêt</translation>
    </message>
    <message>
        <source>This stream is currently offline. Please try again later.</source>
        <translation>Ce flux est actuellement hors ligne. Veuillez réessayer plus tard.</translation>
    </message>
    <message>
        <source>The stream&apos;s server refused the request.</source>
        <translation>Le serveur du flux a refusé la demande.</translation>
    </message>
    <message>
        <source>The stream&apos;s server could not be reached.</source>
        <translation>Le serveur du flux est injoignable.</translation>
    </message>
    <message>
        <source>Stream source connection was interrupted.</source>
        <translation>La connexion à la source du flux a été interrompue.</translation>
    </message>
    <message>
        <source>The stream&apos;s source stopped sending.</source>
        <translation>La source du flux a cessé d&apos;émettre.</translation>
    </message>
    <message>
        <source>Try another search/category, or check that the public Laravel API has channels.</source>
        <translation>Essayez une autre recherche/catégorie, ou vérifiez que l&apos;API Laravel publique contient des chaînes.</translation>
    </message>
    <message>
        <source>TV mode</source>
        <translation>Mode TV</translation>
    </message>
    <message>
        <source>Unable to load channels</source>
        <translation>Impossible de charger les chaînes</translation>
    </message>
    <message>
        <source>Unable to start the HLS stream. Please retry.</source>
        <translation>Impossible de démarrer le flux HLS. Veuillez réessayer.</translation>
    </message>
    <message>
        <source>Unable to start playback. Please try again.</source>
        <translation>Impossible de démarrer la lecture. Veuillez réessayer.</translation>
    </message>
    <message>
        <source>Unable to update favorite.</source>
        <translation>Impossible de mettre à jour le favori.</translation>
    </message>
    <message>
        <source>Unable to save this setting on the device.</source>
        <translation>Impossible d&apos;enregistrer ce réglage sur l&apos;appareil.</translation>
    </message>
    <message>
        <source>This stream is not ready yet. Check the backend worker/channel status and try again.</source>
        <translation>Ce flux n&apos;est pas encore prêt. Vérifiez l&apos;état du worker/de la chaîne côté backend et réessayez.</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Mettre a jour</translation>
    </message>
    <message>
        <source>Update required</source>
        <translation>Mise a jour requise</translation>
    </message>
    <message>
        <source>Download and install the latest Kestrel TV APK.</source>
        <translation>Telechargez et installez la derniere APK Kestrel TV.</translation>
    </message>
    <message>
        <source>The video player ran into an error.</source>
        <translation>Le lecteur vidéo a rencontré une erreur.</translation>
    </message>
    <message>
        <source>Watch history</source>
        <translation>Historique</translation>
    </message>
    <message>
        <source>Picture: %1</source>
        <extracomment>Shown a moment after the picture&apos;s aspect mode changes; %1 is the mode&apos;s name (&quot;Fit&quot;, &quot;Zoom&quot;).</extracomment>
        <translation>Image : %1</translation>
    </message>
    <message>
        <source>Picture</source>
        <extracomment>The row of the stream information that shows and changes how the picture fits the screen.</extracomment>
        <translation>Image</translation>
    </message>
    <message>
        <source>Fit</source>
        <extracomment>The whole picture, undistorted, with black bars where its shape is not the screen&apos;s.</extracomment>
        <translation>Adapter</translation>
    </message>
    <message>
        <source>Fill</source>
        <extracomment>The picture stretched to the whole screen, its shape not kept.</extracomment>
        <translation>Remplir</translation>
    </message>
    <message>
        <source>Zoom</source>
        <extracomment>The picture enlarged, undistorted, until it covers the screen; its edges are cut off.</extracomment>
        <translation>Agrandir</translation>
    </message>
</context>
</TS>
