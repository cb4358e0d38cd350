import QtQuick
import QtTest
import Kestrel.Localization
import Kestrel.Router
import Kestrel.Settings
import Kestrel.Storage
import Kestrel.Widgets
import Kestrel.SettingsTest

// The screen alone lives on a visible stage (the test case itself is not shown); the language dialog is
// tested inside the whole application, where the text direction is set.
Item {
    id: stage
    width: 1280
    height: 800

    TestCase {
        id: testCase
        name: "ViewModeSelectionScreen"
        when: windowShown

        Component {
            id: screenComponent

            ViewModeSelectionScreen {
                anchors.fill: parent
            }
        }

        // Sizes the screen for a test.
        Component {
            id: hostComponent
            Item {}
        }

        SignalSpy {
            id: navigations
            target: Router
            signalName: "replacedAll"
        }

        function init() {
            AppSettings.language = Languages.AppLanguage.en;
            Router.go("/view-mode");
            navigations.clear();
            // Back presses of one test are never swallowed by the gate because of another test's.
            Fixture.advance(1000);
        }

        function createScreen(width) {
            const host = createTemporaryObject(hostComponent, stage, { width: width, height: 900 });
            verify(host);
            const screen = createTemporaryObject(screenComponent, host);
            verify(screen);
            return screen;
        }

        Component {
            id: selectorComponent

            AppLanguageSelector {
                width: 320
                height: 56
            }
        }

        function part(root, name) {
            const item = findChild(root, name);
            verify(item, name);
            return item;
        }

        function createApp() {
            const component = Qt.createComponent("qrc:/qt/qml/Kestrel/App/IptvApp.qml");
            verify(component.status === Component.Ready, component.errorString());
            const app = createTemporaryObject(component, testCase);
            verify(app);
            app.requestActivate();
            tryVerify(() => app.active);
            const stack = part(app.contentItem, "pages");
            tryVerify(() => stack.currentItem && stack.currentItem.route.route === "/view-mode" && !stack.busy);
            return app;
        }

        function test_firstStart() {
            const screen = createScreen(1280);
            const tvCard = part(screen, "tvCard");
            const phoneCard = part(screen, "phoneCard");
            const languageButton = part(screen, "languageButton");

            tryVerify(() => tvCard.isCurrent);
            verify(!phoneCard.isCurrent);
            compare(part(tvCard, "leadingIcon").name, "check_circle");
            compare(part(phoneCard, "leadingIcon").name, "smartphone");
            verify(tvCard.active);
            verify(!phoneCard.active);
            verify(!part(screen, "backButton").visible);
            verify(languageButton.activeFocus);
            compare(part(languageButton, "label").text, "English (EN)");

            // Arrows alone reach every control: both cards can look active at once.
            keyClick(Qt.Key_Down);
            verify(tvCard.activeFocus);
            keyClick(Qt.Key_Right);
            verify(phoneCard.activeFocus);
            verify(phoneCard.active);
            verify(tvCard.active);
            compare(part(phoneCard, "trailingArrow").name, "arrow_forward");
            keyClick(Qt.Key_Left);
            verify(tvCard.activeFocus);
            keyClick(Qt.Key_Up);
            verify(languageButton.activeFocus);
        }

        function test_pushedFromSettings() {
            Router.go("/settings");
            Router.push("/view-mode");
            const screen = createScreen(1280);
            const backButton = part(screen, "backButton");
            verify(backButton.visible);
            keyClick(Qt.Key_Up);
            verify(backButton.activeFocus);
            keyClick(Qt.Key_Down);
            verify(part(screen, "languageButton").activeFocus);

            keyClick(Qt.Key_Escape);
            compare(Router.location, "/settings");
            Router.push("/view-mode");
            mouseClick(backButton);
            compare(Router.location, "/settings");
        }

        function test_aSecondActivationChangesNothing() {
            const screen = createScreen(1280);
            const tvCard = part(screen, "tvCard");
            const phoneCard = part(screen, "phoneCard");
            keyClick(Qt.Key_Down);
            verify(tvCard.activeFocus);

            Fixture.clearPreference("app_view_mode");
            keyClick(Qt.Key_Return);
            keyClick(Qt.Key_Return);
            mouseClick(phoneCard);
            tryCompare(Router, "location", "/home");
            wait(20);
            compare(navigations.count, 1);
            compare(Fixture.preference("app_view_mode"), "tv");
            // The chosen card shows a spinner; both cards stay disabled.
            verify(part(tvCard, "spinner").visible);
            verify(!part(phoneCard, "spinner").visible);
            mouseClick(phoneCard);
            wait(20);
            compare(navigations.count, 1);
        }

        function test_cardsLayout_data() {
            return [
                { tag: "839: stacked", cardsWidth: 839, sideBySide: false },
                { tag: "840: side by side", cardsWidth: 840, sideBySide: true },
                { tag: "wide: side by side, at most 980", cardsWidth: 980, sideBySide: true, screenWidth: 1600 }
            ];
        }

        function test_cardsLayout(data) {
            // The content has 24 of padding on each side.
            const screen = createScreen(data.screenWidth ?? data.cardsWidth + 48);
            const cards = part(screen, "modeCards");
            const tvCard = part(screen, "tvCard");
            const phoneCard = part(screen, "phoneCard");
            tryCompare(cards, "width", data.cardsWidth);
            // A change of width lays the cards out again on the next polish.
            tryVerify(() => data.sideBySide === (tvCard.y === phoneCard.y));
            if (data.sideBySide) {
                compare(tvCard.y, phoneCard.y);
                verify(phoneCard.x >= tvCard.x + tvCard.width + 18);
                compare(tvCard.width, phoneCard.width);
                compare(tvCard.height, phoneCard.height);
            } else {
                compare(tvCard.x, phoneCard.x);
                verify(phoneCard.y >= tvCard.y + tvCard.height + 18);
                compare(tvCard.width, data.cardsWidth);
            }
        }

        function test_choosingTheCurrentLanguageWritesNothing() {
            const app = createApp();
            const selector = part(app.contentItem, "languageSelector");
            const button = part(selector, "languageButton");
            Fixture.clearPreference("app_language");

            mouseClick(button);
            tryVerify(() => selector.dialog.opened);
            const english = part(selector.dialog.contentItem, "languageOption_EN");
            tryVerify(() => english.activeFocus);
            compare(part(english, "trailingIcon").name, "check_circle");
            compare(part(part(selector.dialog.contentItem, "languageOption_FR"), "trailingIcon").name, "translate");

            Fixture.typeKey(english, Qt.Key_Return);
            verify(!selector.dialog.opened);
            tryVerify(() => !selector.dialog.visible);
            wait(20);
            compare(Fixture.preference("app_language"), "");
            compare(Localization.language, Languages.AppLanguage.en);
        }

        // Every back key closes the dialog and changes nothing; the remote's Back is Qt.Key_Back.
        function test_backKeysCloseTheLanguageDialog_data() {
            return [
                { tag: "Escape", key: Qt.Key_Escape },
                { tag: "Backspace", key: Qt.Key_Backspace },
                { tag: "Back", key: Qt.Key_Back }
            ];
        }

        function test_backKeysCloseTheLanguageDialog(data) {
            const app = createApp();
            const selector = part(app.contentItem, "languageSelector");
            Fixture.advance(500); // no earlier back press within the debounce
            mouseClick(part(selector, "languageButton"));
            tryVerify(() => selector.dialog.opened);
            const english = part(selector.dialog.contentItem, "languageOption_EN");
            tryVerify(() => english.activeFocus);

            Fixture.typeKey(english, data.key);
            verify(!selector.dialog.opened);
            tryVerify(() => !selector.dialog.visible);
            compare(Localization.language, Languages.AppLanguage.en);
        }

        function test_choosingArabicTurnsTheScreenAtOnce() {
            const app = createApp();
            const selector = part(app.contentItem, "languageSelector");
            const button = part(selector, "languageButton");
            const tvCard = part(app.contentItem, "tvCard");
            const phoneCard = part(app.contentItem, "phoneCard");
            verify(tvCard.mapToItem(null, 0, 0).x < phoneCard.mapToItem(null, 0, 0).x);

            mouseClick(button);
            const dialog = selector.dialog;
            tryVerify(() => dialog.opened);
            const arabic = part(dialog.contentItem, "languageOption_AR");
            Fixture.typeKey(arabic, Qt.Key_Down);
            Fixture.typeKey(arabic, Qt.Key_Down);
            verify(arabic.activeFocus);
            compare(part(arabic, "trailingIcon").name, "arrow_forward");

            Fixture.typeKey(arabic, Qt.Key_Return);
            verify(!dialog.opened);
            verify(app.contentItem.LayoutMirroring.enabled);
            compare(part(app.contentItem, "title").text, "اختر طريقة المشاهدة");
            compare(part(button, "label").text, "العربية (AR)");
            // The cards swap sides: the TV card, first, now stands on the right.
            tryVerify(() => tvCard.mapToItem(null, 0, 0).x > phoneCard.mapToItem(null, 0, 0).x);
            tryVerify(() => Fixture.preference("app_language") === "ar");
            tryVerify(() => !dialog.visible);
        }

        function test_phoneFormIsADropDown() {
            Fixture.selectViewMode(ViewModes.AppViewMode.phone);
            try {
                const selector = createTemporaryObject(selectorComponent, stage, { autofocus: true });
                const dropDown = part(selector, "languageDropDown");
                verify(dropDown.visible);
                verify(!part(selector, "languageButton").visible);
                tryVerify(() => dropDown.activeFocus);
                compare(dropDown.displayText, "English (EN)");

                // Picking the language already shown writes nothing.
                Fixture.clearPreference("app_language");
                keyClick(Qt.Key_Space);
                tryVerify(() => dropDown.popup.opened);
                keyClick(Qt.Key_Return);
                tryVerify(() => !dropDown.popup.visible);
                wait(20);
                compare(Fixture.preference("app_language"), "");

                keyClick(Qt.Key_Down);
                compare(Localization.language, Languages.AppLanguage.fr);
                compare(dropDown.displayText, "Français (FR)");
                tryVerify(() => Fixture.preference("app_language") === "fr");

                // forceTv keeps the remote-control form in the phone interface.
                const forced = createTemporaryObject(selectorComponent, stage, { forceTv: true });
                verify(part(forced, "languageButton").visible);
                verify(!part(forced, "languageDropDown").visible);
            } finally {
                Fixture.selectViewMode(ViewModes.AppViewMode.tv);
            }
        }
    }
}
