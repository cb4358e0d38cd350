import QtQuick
import QtTest
import Kestrel.Localization
import Kestrel.Router
import Kestrel.Settings
import Kestrel.Storage
import Kestrel.Theme
import Kestrel.SettingsScreenTest

// The screen alone lives on a visible stage (the test case itself is not shown); the walk with the remote
// runs inside the whole application, where the language dialog and the page frame are real.
Item {
    id: stage
    width: 1280
    height: 800

    Component {
        id: screenComponent

        SettingsScreen {
            anchors.fill: parent
        }
    }

    TestCase {
        id: testCase
        name: "SettingsScreen"
        when: windowShown

        function init() {
            Fixture.breakSaving(false);
            Localization.select(Languages.AppLanguage.en);
            Fixture.selectTv(true);
            tryCompare(Theme, "isTv", true);
            Router.go("/settings");
        }

        function part(root, name) {
            const item = findChild(root, name);
            verify(item, name);
            return item;
        }

        function createScreen() {
            const screen = createTemporaryObject(screenComponent, stage);
            verify(screen);
            waitForRendering(screen);
            return screen;
        }

        function selectTv(tv) {
            Fixture.selectTv(tv);
            tryCompare(Theme, "isTv", tv);
        }

        function test_focusFrameOnlyInTvForm_data() {
            return [{ tag: "tv", tv: true }, { tag: "phone", tv: false }];
        }

        function test_focusFrameOnlyInTvForm(data) {
            selectTv(data.tv);
            const screen = createScreen();
            const frame = part(screen, "focusFrame");
            const changeButton = part(screen, "changeButton");
            compare(frame.border.width, 0);

            changeButton.forceActiveFocus();
            verify(changeButton.activeFocus);
            if (!data.tv) {
                verify(!frame.visible);
                return;
            }
            verify(frame.visible);
            tryCompare(frame.border, "width", 2.4);
            // The colour animates beside the width: it may end a frame later.
            tryCompare(frame.border, "color", Theme.focusFrame);
            // Around the whole card, not the button.
            const card = part(screen, "displayModeCard");
            compare(frame.width, card.width + 8);
            compare(frame.height, card.height + 8);

            // Focus elsewhere on the page takes the frame away.
            part(screen, "updateButton").forceActiveFocus();
            tryCompare(frame.border, "width", 0);
        }

        // The label "TV" reads the same in every language; "Phone" is translated. The subtitle follows a
        // change of the interface form while the screen is up.
        function test_displayModeSubtitle_data() {
            return [
                { tag: "en, tv", language: Languages.AppLanguage.en, tv: true, lead: "TV mode is active." },
                { tag: "fr, tv", language: Languages.AppLanguage.fr, tv: true, lead: "Le mode TV est actif." },
                { tag: "ar, tv", language: Languages.AppLanguage.ar, tv: true, lead: "الوضع النشط هو TV." },
                { tag: "en, phone", language: Languages.AppLanguage.en, tv: false, lead: "Phone mode is active." },
                { tag: "fr, phone", language: Languages.AppLanguage.fr, tv: false, lead: "Le mode Téléphone est actif." },
                { tag: "ar, phone", language: Languages.AppLanguage.ar, tv: false, lead: "الوضع النشط هو الهاتف." }
            ];
        }

        function test_displayModeSubtitle(data) {
            selectTv(!data.tv);
            const screen = createScreen();
            Localization.select(data.language);
            selectTv(data.tv);
            const card = part(screen, "displayModeCard");
            const subtitle = part(card, "subtitle").text;
            verify(subtitle.startsWith(data.lead), subtitle);
            compare(part(card, "icon").name, data.tv ? "tv" : "smartphone");
        }

        function test_changePushesTheViewModeScreen() {
            selectTv(false);
            const screen = createScreen();
            compare(part(screen, "title").text, "Settings");
            mouseClick(part(screen, "changeButton"));
            compare(Router.location, "/view-mode");
            compare(Router.pages.length, 2);
        }

        // A click turns the switch; the choice outlives the screen (a new one shows it), and a second click
        // turns it back.
        function test_resumeSwitchByClick() {
            selectTv(false);
            const first = createScreen();
            compare(part(part(first, "resumeCard"), "title").text, "Resume last channel on start");
            const clicked = part(first, "resumeSwitch");
            const before = clicked.checked;
            mouseClick(clicked);
            compare(clicked.checked, !before);
            const resumeSwitch = part(createScreen(), "resumeSwitch");
            compare(resumeSwitch.checked, !before);
            mouseClick(resumeSwitch);
            compare(resumeSwitch.checked, before);
            compare(clicked.checked, before);
        }

        function test_posterSize_data() {
            return [{ tag: "tv", tv: true, width: 360 }, { tag: "phone", tv: false, width: 260 }];
        }

        function test_posterSize(data) {
            selectTv(data.tv);
            const screen = createScreen();
            const poster = part(part(screen, "settingsPoster"), "defaultPosterFrame");
            compare(poster.width, data.width);
            compare(poster.cornerRadius, 26);
        }

        // A setting that cannot be saved (a full disk) holds for this run, and the page says so in the language
        // in effect.
        function test_failedSaveShowsANotice_data() {
            return [
                { tag: "resume switch", language: Languages.AppLanguage.en,
                  notice: "Unable to save this setting on the device." },
                { tag: "language", language: Languages.AppLanguage.fr,
                  notice: "Impossible d'enregistrer ce réglage sur l'appareil." }
            ];
        }
        function test_failedSaveShowsANotice(data) {
            const app = createApp();
            const content = app.contentItem;
            const key = key => Fixture.typeKey(content, key);
            const toast = part(part(content, "pages").currentItem, "toast");
            const selector = part(content, "languageSelector");
            const resumeSwitch = part(content, "resumeSwitch");
            const resumeWas = resumeSwitch.checked;
            Fixture.breakSaving(true);
            tryCompare(app, "activeFocusItem", part(selector, "languageButton"));
            verify(!toast.visible);
            if (data.tag === "language") {
                key(Qt.Key_Return);
                tryVerify(() => selector.dialog.opened);
                key(Qt.Key_Down);
            } else {
                key(Qt.Key_Down);
                key(Qt.Key_Down);
                compare(app.activeFocusItem, resumeSwitch);
            }
            key(Qt.Key_Return);
            tryCompare(toast, "visible", true);
            compare(toast.text, data.notice);
            compare(Localization.language, data.language);
            compare(resumeSwitch.checked, data.tag === "resume switch" ? !resumeWas : resumeWas);
        }

        // The whole application, gone to /settings from another page once its window is active.
        function createApp() {
            Router.go("/view-mode");
            const component = Qt.createComponent("qrc:/qt/qml/Kestrel/App/IptvApp.qml");
            verify(component.status === Component.Ready, component.errorString());
            const app = createTemporaryObject(component, testCase);
            verify(app);
            app.requestActivate();
            tryVerify(() => app.active);
            Router.go("/settings");
            const stack = part(app.contentItem, "pages");
            tryVerify(() => stack.currentItem && stack.currentItem.route.route === "/settings" && !stack.busy);
            return app;
        }

        // The remote alone reaches and activates every control, top to bottom, and the column scrolls to
        // whatever holds the focus.
        function test_remoteWalk() {
            const app = createApp();
            const content = app.contentItem;
            const focused = () => app.activeFocusItem;
            const key = key => Fixture.typeKey(content, key);
            const selector = part(content, "languageSelector");
            const languageButton = part(selector, "languageButton");
            const changeButton = part(content, "changeButton");
            const resumeSwitch = part(content, "resumeSwitch");
            const updateButton = part(content, "updateButton");
            const poster = part(part(content, "settingsPoster"), "defaultPosterFrame");
            // The page starts on its first control; the rail lies to its left.
            tryCompare(app, "activeFocusItem", languageButton);
            key(Qt.Key_Left);
            compare(focused().objectName, "railEntry");
            key(Qt.Key_Right);
            compare(focused(), languageButton);
            key(Qt.Key_Return);
            tryVerify(() => selector.dialog.opened);
            const french = part(selector.dialog.contentItem, "languageOption_FR");
            key(Qt.Key_Down);
            compare(focused(), french);
            key(Qt.Key_Return);
            compare(Localization.language, Languages.AppLanguage.fr);
            tryVerify(() => !selector.dialog.visible);
            compare(focused(), languageButton);
            compare(part(changeButton, "label").text, "Modifier");

            key(Qt.Key_Down);
            compare(focused(), changeButton);
            // The resume switch turns each way from the remote.
            key(Qt.Key_Down);
            compare(focused(), resumeSwitch);
            const resumeWas = resumeSwitch.checked;
            key(Qt.Key_Return);
            compare(resumeSwitch.checked, !resumeWas);
            key(Qt.Key_Select);
            compare(resumeSwitch.checked, resumeWas);
            key(Qt.Key_Down);
            compare(focused(), updateButton);
            key(Qt.Key_Return);
            compare(Fixture.openedAddresses().slice(-1)[0], "https://updates.example/kestrel.apk");

            key(Qt.Key_Down);
            compare(focused(), poster);
            const bottom = poster.mapToItem(content, 0, poster.height).y;
            verify(bottom <= content.height, "the poster is scrolled into view: " + bottom);
            const opened = Fixture.openedAddresses().length;
            key(Qt.Key_Return);
            compare(Fixture.openedAddresses().length, opened + 1);
            // The last control: the key passes on and the focus stays.
            key(Qt.Key_Down);
            compare(focused(), poster);

            key(Qt.Key_Up);
            key(Qt.Key_Up);
            compare(focused(), resumeSwitch);
            key(Qt.Key_Up);
            compare(focused(), changeButton);
            verify(changeButton.mapToItem(content, 0, 0).y >= 0, "the button is scrolled back into view");
            key(Qt.Key_Return);
            compare(Router.location, "/view-mode");
        }

        // The column scrolls under the page header, never over it: walked down to the poster, the language
        // card has left the top of the body and the header still looks as it did.
        function test_scrolledColumnStaysUnderTheHeader() {
            const app = createApp();
            const content = app.contentItem;
            tryCompare(app, "activeFocusItem", part(part(content, "languageSelector"), "languageButton"));
            const header = part(content, "historyAction").parent;
            waitForRendering(content);
            const before = grabImage(header);

            for (let i = 0; i < 4; ++i)
                Fixture.typeKey(content, Qt.Key_Down);
            compare(app.activeFocusItem, part(part(content, "settingsPoster"), "defaultPosterFrame"));
            const card = part(content, "languageCard");
            verify(card.mapToItem(content, 0, 0).y < header.mapToItem(content, 0, header.height).y);
            waitForRendering(content);
            verify(grabImage(header).equals(before), "content covers the header");
        }
    }
}
