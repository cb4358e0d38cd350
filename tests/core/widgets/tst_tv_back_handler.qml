import QtQuick
import QtTest
import Kestrel.Widgets
import Kestrel.WidgetsTest

// The tested items live on a visible stage: the test case itself is not shown.
Item {
    id: stage
    width: 400
    height: 300

    TestCase {
        id: testCase
        name: "TvBackHandler"
        when: windowShown

        Component {
            id: handlerComponent

            TvBackHandler {
                property int backs: 0

                anchors.fill: parent
                autofocus: true
                onBack: backs += 1

                TvFocusableAction {
                    objectName: "inner"
                    width: 100
                    height: 40
                }
            }
        }

        Component {
            id: failingHandlerComponent

            TvBackHandler {
                property int backs: 0

                anchors.fill: parent
                autofocus: true
                onBack: {
                    backs += 1;
                    throw new Error("navigation failed");
                }
            }
        }

        function createHandler(properties) {
            const handler = createTemporaryObject(handlerComponent, stage, properties);
            verify(handler);
            // The gate is shared by every handler: start clear of the previous test's presses.
            Fixture.advance(1000);
            return handler;
        }

        function press(handler, key) {
            return Fixture.sendKey(handler, key, false);
        }

        function test_keys_data() {
            return [
                { tag: "Escape", key: Qt.Key_Escape, back: true },
                { tag: "Backspace", key: Qt.Key_Backspace, back: true },
                { tag: "Back: TV remote, Browser Back, game controller B", key: Qt.Key_Back, back: true },
                { tag: "Enter", key: Qt.Key_Return, back: false },
                { tag: "letter", key: Qt.Key_A, back: false }
            ];
        }

        function test_keys(data) {
            const handler = createHandler({});
            tryVerify(() => handler.activeFocus);
            compare(press(handler, data.key), data.back);
            compare(handler.backs, data.back ? 1 : 0);
            // Releases pass on and act on nothing.
            verify(!Fixture.releaseKey(handler, data.key));
            compare(handler.backs, data.back ? 1 : 0);
        }

        function test_heldKeyActsOnce() {
            const handler = createHandler({});
            verify(press(handler, Qt.Key_Escape));
            for (let i = 0; i < 3; ++i) {
                Fixture.advance(500);
                verify(!Fixture.sendKey(handler, Qt.Key_Escape, true));
            }
            compare(handler.backs, 1);
        }

        function test_pressesWithinTheGateActOnce() {
            const handler = createHandler({});
            verify(press(handler, Qt.Key_Escape));
            Fixture.advance(300);
            verify(press(handler, Qt.Key_Back)); // swallowed by the gate, still consumed
            compare(handler.backs, 1);
            Fixture.advance(150); // 450 ms after the accepted press
            verify(press(handler, Qt.Key_Backspace));
            compare(handler.backs, 2);
        }

        // A failing back action stays inside the action: the key is consumed and the next press acts again.
        function test_failingBackAction() {
            const handler = createTemporaryObject(failingHandlerComponent, stage);
            Fixture.advance(1000);
            tryVerify(() => handler.activeFocus);
            ignoreWarning(/navigation failed/);
            ignoreWarning(/navigation failed/);
            verify(press(handler, Qt.Key_Escape));
            Fixture.advance(450);
            verify(press(handler, Qt.Key_Escape));
            compare(handler.backs, 2);
        }

        function test_inactiveHandlerPassesKeysOn() {
            const handler = createHandler({ active: false });
            handler.forceActiveFocus();
            verify(!press(handler, Qt.Key_Escape));
            compare(handler.backs, 0);
        }

        function test_withoutFocusOfItsOwnItSeesKeysOfItsContent() {
            const handler = createHandler({ canRequestFocus: false });
            verify(!handler.activeFocus);
            const inner = findChild(handler, "inner");
            inner.forceActiveFocus();
            verify(press(inner, Qt.Key_Escape));
            compare(handler.backs, 1);
        }
    }
}
