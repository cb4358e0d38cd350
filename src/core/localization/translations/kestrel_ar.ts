<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar" sourcelanguage="en">
<context>
    <name>AppStrings</name>
    <message>
        <source>Phone</source>
        <translation>الهاتف</translation>
    </message>
    <message>
        <source>%1 mode is active. Switch between touch-first phone UI and remote-friendly TV UI.</source>
        <extracomment>%1 is the view mode&apos;s label: &quot;TV&quot; or &quot;Phone&quot;.</extracomment>
        <translation>الوضع النشط هو %1. يمكنك التبديل بين واجهة الهاتف المخصصة للمس وواجهة التلفاز المناسبة لجهاز التحكم.</translation>
    </message>
    <message>
        <source>Select %1</source>
        <extracomment>%1 is the view mode&apos;s label: &quot;TV&quot; or &quot;Phone&quot;.</extracomment>
        <translation>اختر %1</translation>
    </message>
    <message>
        <source>%1 channels</source>
        <translation>%1 قناة</translation>
    </message>
    <message>
        <source>%1 dropped</source>
        <extracomment>%1 is a number of video frames.</extracomment>
        <translation>%1 مفقودة</translation>
    </message>
    <message>
        <source>No channel %1</source>
        <extracomment>%1 is the channel number the user typed.</extracomment>
        <translation>لا توجد قناة %1</translation>
    </message>
    <message>
        <source>The server returned an error.</source>
        <translation>أعاد الخادم خطأ‎.</translation>
    </message>
    <message>
        <source>The server returned an error (%1).</source>
        <extracomment>%1 is the HTTP status code.</extracomment>
        <translation>أعاد الخادم خطأ (%1)‎.</translation>
    </message>
    <message>
        <source>Playback was interrupted: %1</source>
        <extracomment>%1 is the player&apos;s own description of the fault.</extracomment>
        <translation>تمت مقاطعة التشغيل: %1</translation>
    </message>
    <message>
        <source>%1 Reconnecting automatically in %2s...</source>
        <extracomment>%1 is a complete sentence telling what went wrong; %2 is the number of seconds left.</extracomment>
        <translation>%1 ستتم إعادة الاتصال تلقائياً خلال %2 ث...</translation>
    </message>
    <message>
        <source>Unable to start the HLS stream: %1</source>
        <extracomment>%1 is the player&apos;s own description of the fault.</extracomment>
        <translation>تعذر بدء بث HLS: %1</translation>
    </message>
    <message>
        <source>The play endpoint returned an HLS URL, but the app cannot load the manifest from %1. Check IPTV_HLS_BASE_URL/media server and try again.</source>
        <extracomment>%1 is the media server&apos;s host name.</extracomment>
        <translation>أعاد مسار التشغيل رابط HLS، لكن التطبيق لا يستطيع تحميل ملف البث من %1. تحقق من IPTV_HLS_BASE_URL أو خادم الوسائط ثم حاول مرة أخرى.</translation>
    </message>
    <message>
        <source>The play endpoint returned an HLS URL, but the app cannot load the manifest from %1. HTTP %2. Check IPTV_HLS_BASE_URL/media server and try again.</source>
        <extracomment>%1 is the media server&apos;s host name, %2 the HTTP status code it answered with.</extracomment>
        <translation>أعاد مسار التشغيل رابط HLS، لكن التطبيق لا يستطيع تحميل ملف البث من %1. HTTP %2. تحقق من IPTV_HLS_BASE_URL أو خادم الوسائط ثم حاول مرة أخرى.</translation>
    </message>
    <message>
        <source>Current version: %1</source>
        <translation>Current version: %1</translation>
    </message>
    <message>
        <source>Allowed version: %1</source>
        <translation>Allowed version: %1</translation>
    </message>
    <message>
        <source>This app version can no longer display channel content. Update the app to continue. Current: %1. Allowed: %2.</source>
        <extracomment>%1 is the installed version, %2 the oldest version the service still accepts.</extracomment>
        <translation>This app version can no longer display channel content. Update the app to continue. Current: %1. Allowed: %2.</translation>
    </message>
    <message>
        <source>Add favorite</source>
        <translation>إضافة إلى المفضلة</translation>
    </message>
    <message>
        <source>All</source>
        <translation>الكل</translation>
    </message>
    <message>
        <source>All categories</source>
        <translation>جميع الفئات</translation>
    </message>
    <message>
        <source>Android blocked local HTTP HLS playback. Rebuild and reinstall the app with cleartext traffic enabled, or use an HTTPS HLS URL.</source>
        <translation>منع Android تشغيل بث HLS المحلي عبر HTTP. أعد بناء التطبيق وثبّته من جديد مع السماح بحركة المرور غير المشفرة، أو استخدم رابط HLS عبر HTTPS.</translation>
    </message>
    <message>
        <source>App resumed. Reconnecting stream...</source>
        <translation>تم استئناف التطبيق. جارٍ إعادة الاتصال بالبث...</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>رجوع</translation>
    </message>
    <message>
        <source>Categories</source>
        <translation>الفئات</translation>
    </message>
    <message>
        <source>Categories could not be loaded.</source>
        <translation>تعذر تحميل الفئات.</translation>
    </message>
    <message>
        <source>Categories returned by the API will appear here.</source>
        <translation>ستظهر هنا الفئات التي تعيدها واجهة API.</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>تغيير</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>القناة</translation>
    </message>
    <message>
        <source>Channels</source>
        <translation>القنوات</translation>
    </message>
    <message>
        <source>Channel overview</source>
        <translation>نظرة عامة على القناة</translation>
    </message>
    <message>
        <source>Choose app language</source>
        <translation>اختر لغة التطبيق</translation>
    </message>
    <message>
        <source>Choose your viewing style</source>
        <translation>اختر طريقة المشاهدة</translation>
    </message>
    <message>
        <source>Clear search</source>
        <translation>مسح البحث</translation>
    </message>
    <message>
        <source>Something went wrong while contacting the API.</source>
        <translation>حدث خطأ أثناء الاتصال بواجهة API.</translation>
    </message>
    <message>
        <source>This device cannot decode the current stream profile. Try a different stream quality/source, or test on an Android TV device that supports this codec, such as HEVC/H.265 for some 4K channels.</source>
        <translation>لا يستطيع هذا الجهاز فك ترميز ملف تعريف البث الحالي. جرّب جودة أو مصدراً آخر للبث، أو اختبر على جهاز Android TV يدعم هذا الترميز، مثل HEVC/H.265 لبعض قنوات 4K.</translation>
    </message>
    <message>
        <source>Display mode</source>
        <translation>وضع العرض</translation>
    </message>
    <message>
        <source>Favorite channels from the home grid to find them here.</source>
        <translation>أضف القنوات إلى المفضلة من شبكة الصفحة الرئيسية لتجدها هنا.</translation>
    </message>
    <message>
        <source>Favorites</source>
        <translation>المفضلة</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>الرئيسية</translation>
    </message>
    <message>
        <source>Internet connection is back. Reconnecting stream...</source>
        <translation>عاد الاتصال بالإنترنت. جارٍ إعادة الاتصال بالبث...</translation>
    </message>
    <message>
        <source>Internet connection lost. Waiting to reconnect automatically...</source>
        <translation>انقطع الاتصال بالإنترنت. في انتظار إعادة الاتصال تلقائياً...</translation>
    </message>
    <message>
        <source>The IPTV server is temporarily unavailable. Please try again later.</source>
        <translation>خادم IPTV غير متاح مؤقتاً. يرجى المحاولة مرة أخرى لاحقاً.</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>اللغة</translation>
    </message>
    <message>
        <source>LIVE</source>
        <translation>مباشر</translation>
    </message>
    <message>
        <source>Loading categories...</source>
        <translation>جارٍ تحميل الفئات...</translation>
    </message>
    <message>
        <source>Loading channel...</source>
        <translation>جارٍ تحميل القناة...</translation>
    </message>
    <message>
        <source>Loading favorites...</source>
        <translation>جارٍ تحميل المفضلة...</translation>
    </message>
    <message>
        <source>Loading public IPTV channels...</source>
        <translation>جارٍ تحميل قنوات IPTV العامة...</translation>
    </message>
    <message>
        <source>Loading watch history...</source>
        <translation>جارٍ تحميل سجل المشاهدة...</translation>
    </message>
    <message>
        <source>Local conveniences</source>
        <translation>البيانات المحلية</translation>
    </message>
    <message>
        <source>Favorites and recent channels are stored only on this device.</source>
        <translation>تُحفظ المفضلة والقنوات الأخيرة على هذا الجهاز فقط.</translation>
    </message>
    <message>
        <source>No categories yet</source>
        <translation>لا توجد فئات بعد</translation>
    </message>
    <message>
        <source>No channels found</source>
        <translation>لم يتم العثور على قنوات</translation>
    </message>
    <message>
        <source>No connection to the IPTV API. Check your network and try again.</source>
        <translation>لا يوجد اتصال بواجهة IPTV API. تحقق من شبكتك وحاول مرة أخرى.</translation>
    </message>
    <message>
        <source>No favorites yet</source>
        <translation>لا توجد قنوات مفضلة بعد</translation>
    </message>
    <message>
        <source>No matches</source>
        <translation>لا توجد نتائج</translation>
    </message>
    <message>
        <source>No watch history yet</source>
        <translation>لا يوجد سجل مشاهدة بعد</translation>
    </message>
    <message>
        <source>OFFLINE</source>
        <translation>غير متصل</translation>
    </message>
    <message>
        <source>You are offline. Reconnect to request a playback URL.</source>
        <translation>أنت غير متصل بالإنترنت. أعد الاتصال لطلب رابط التشغيل.</translation>
    </message>
    <message>
        <source>Playback connection was interrupted.</source>
        <translation>انقطع اتصال التشغيل.</translation>
    </message>
    <message>
        <source>Played channels will be stored locally on this device.</source>
        <translation>ستُحفظ القنوات التي تشاهدها محلياً على هذا الجهاز.</translation>
    </message>
    <message>
        <source>Play stream</source>
        <translation>تشغيل البث</translation>
    </message>
    <message>
        <source>Play live stream</source>
        <translation>تشغيل البث المباشر</translation>
    </message>
    <message>
        <source>Preparing live stream...</source>
        <translation>جارٍ تجهيز البث المباشر...</translation>
    </message>
    <message>
        <source>The public API is rate limited. Please wait and try again.</source>
        <translation>تم تجاوز حد الطلبات المسموح به لواجهة API العامة. يرجى الانتظار ثم المحاولة مرة أخرى.</translation>
    </message>
    <message>
        <source>The public play endpoint did not return an HLS URL.</source>
        <translation>لم يُرجع مسار التشغيل العام رابط HLS.</translation>
    </message>
    <message>
        <source>Reconnecting stream...</source>
        <translation>جارٍ إعادة الاتصال بالبث...</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>تحديث</translation>
    </message>
    <message>
        <source>Refresh favorites</source>
        <translation>تحديث المفضلة</translation>
    </message>
    <message>
        <source>Remove favorite</source>
        <translation>إزالة من المفضلة</translation>
    </message>
    <message>
        <source>The request was cancelled.</source>
        <translation>تم إلغاء الطلب.</translation>
    </message>
    <message>
        <source>Requesting playback URL...</source>
        <translation>جارٍ طلب رابط التشغيل...</translation>
    </message>
    <message>
        <source>Resume last channel on start</source>
        <translation>استئناف آخر قناة عند بدء التشغيل</translation>
    </message>
    <message>
        <source>Open the channel you watched last as soon as the app starts.</source>
        <translation>فتح آخر قناة شاهدتها فور تشغيل التطبيق.</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>إعادة المحاولة</translation>
    </message>
    <message>
        <source>Search channels</source>
        <translation>البحث عن القنوات</translation>
    </message>
    <message>
        <source>Search channels or categories</source>
        <translation>البحث عن القنوات أو الفئات</translation>
    </message>
    <message>
        <source>The server&apos;s answer is too large.</source>
        <translation>استجابة الخادم كبيرة جداً.</translation>
    </message>
    <message>
        <source>The server certificate could not be trusted.</source>
        <translation>تعذر الوثوق بشهادة الخادم.</translation>
    </message>
    <message>
        <source>The server took too long to respond.</source>
        <translation>استغرق الخادم وقتاً طويلاً للرد.</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>الإعدادات</translation>
    </message>
    <message>
        <source>Something went wrong. Please try again.</source>
        <translation>حدث خطأ ما. يرجى المحاولة مرة أخرى.</translation>
    </message>
    <message>
        <source>The stream&apos;s address cannot be played.</source>
        <translation>لا يمكن تشغيل عنوان البث.</translation>
    </message>
    <message>
        <source>The stream&apos;s content cannot be read.</source>
        <translation>تعذرت قراءة محتوى البث.</translation>
    </message>
    <message>
        <source>The stream did not respond in time.</source>
        <translation>لم يستجب البث في الوقت المحدد.</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>الصوت</translation>
    </message>
    <message>
        <source>Bitrate</source>
        <translation>معدل البت</translation>
    </message>
    <message>
        <source>Buffer</source>
        <translation>المخزن المؤقت</translation>
    </message>
    <message>
        <source>Frame rate</source>
        <translation>معدل الإطارات</translation>
    </message>
    <message>
        <source>Frames</source>
        <translation>الإطارات</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>الدقة</translation>
    </message>
    <message>
        <source>Subtitles off</source>
        <translation>بدون ترجمة</translation>
    </message>
    <message>
        <source>Stream information</source>
        <translation>معلومات البث</translation>
    </message>
    <message>
        <source>Audio and subtitles</source>
        <translation>الصوت والترجمة</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>الفيديو</translation>
    </message>
    <message>
        <source>Stream not ready</source>
        <translation>البث غير جاهز</translation>
    </message>
    <message>
        <source>This stream is currently offline. Please try again later.</source>
        <translation>هذا البث غير متاح حالياً. يرجى المحاولة مرة أخرى لاحقاً.</translation>
    </message>
    <message>
        <source>The stream&apos;s server refused the request.</source>
        <translation>رفض خادم البث الطلب.</translation>
    </message>
    <message>
        <source>The stream&apos;s server could not be reached.</source>
        <translation>تعذر الوصول إلى خادم البث.</translation>
    </message>
    <message>
        <source>Stream source connection was interrupted.</source>
        <translation>انقطع الاتصال بمصدر البث.</translation>
    </message>
    <message>
        <source>The stream&apos;s source stopped sending.</source>
        <translation>توقف مصدر البث عن الإرسال.</translation>
    </message>
    <message>
        <source>Try another search/category, or check that the public Laravel API has channels.</source>
        <translation>جرّب بحثاً أو فئة أخرى، أو تحقق من أن واجهة Laravel API العامة تحتوي على قنوات.</translation>
    </message>
    <message>
        <source>TV mode</source>
        <translation>وضع التلفاز</translation>
    </message>
    <message>
        <source>Unable to load channels</source>
        <translation>تعذر تحميل القنوات</translation>
    </message>
    <message>
        <source>Unable to start the HLS stream. Please retry.</source>
        <translation>تعذر بدء بث HLS. يرجى إعادة المحاولة.</translation>
    </message>
    <message>
        <source>Unable to start playback. Please try again.</source>
        <translation>تعذر بدء التشغيل. يرجى المحاولة مرة أخرى.</translation>
    </message>
    <message>
        <source>Unable to update favorite.</source>
        <translation>تعذر تحديث المفضلة.</translation>
    </message>
    <message>
        <source>Unable to save this setting on the device.</source>
        <translation>تعذر حفظ هذا الإعداد على الجهاز.</translation>
    </message>
    <message>
        <source>This stream is not ready yet. Check the backend worker/channel status and try again.</source>
        <translation>هذا البث غير جاهز بعد. تحقق من حالة العامل/القناة في الخادم الخلفي ثم حاول مرة أخرى.</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Update</translation>
    </message>
    <message>
        <source>Update required</source>
        <translation>Update required</translation>
    </message>
    <message>
        <source>Download and install the latest Kestrel TV APK.</source>
        <translation>Download and install the latest Kestrel TV APK.</translation>
    </message>
    <message>
        <source>The video player ran into an error.</source>
        <translation>واجه مشغل الفيديو خطأ.</translation>
    </message>
    <message>
        <source>Watch history</source>
        <translation>سجل المشاهدة</translation>
    </message>
    <message>
        <source>Picture: %1</source>
        <extracomment>Shown a moment after the picture&apos;s aspect mode changes; %1 is the mode&apos;s name (&quot;Fit&quot;, &quot;Zoom&quot;).</extracomment>
        <translation>الصورة: %1</translation>
    </message>
    <message>
        <source>Picture</source>
        <extracomment>The row of the stream information that shows and changes how the picture fits the screen.</extracomment>
        <translation>الصورة</translation>
    </message>
    <message>
        <source>Fit</source>
        <extracomment>The whole picture, undistorted, with black bars where its shape is not the screen&apos;s.</extracomment>
        <translation>ملاءمة</translation>
    </message>
    <message>
        <source>Fill</source>
        <extracomment>The picture stretched to the whole screen, its shape not kept.</extracomment>
        <translation>ملء</translation>
    </message>
    <message>
        <source>Zoom</source>
        <extracomment>The picture enlarged, undistorted, until it covers the screen; its edges are cut off.</extracomment>
        <translation>تكبير</translation>
    </message>
</context>
</TS>
