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
        name: "TvFocusableAction"
        when: windowShown

        Component {
            id: rowComponent

            Row {
                property alias first: first
                property alias second: second

                spacing: 20

                TvFocusableAction {
                    id: first

                    property int activations: 0

                    width: 120
                    height: 60
                    autofocus: true
                    KeyNavigation.right: second
                    onActivated: activations += 1

                    Rectangle {
                        anchors.fill: parent
                        color: "gray"
                    }
                }
                TvFocusableAction {
                    id: second

                    property int activations: 0

                    width: 120
                    height: 60
                    KeyNavigation.left: first
                    onActivated: activations += 1

                    Text {
                        anchors.centerIn: parent
                        text: "content"
                    }
                }
            }
        }

        function createRow() {
            const row = createTemporaryObject(rowComponent, stage);
            verify(row);
            tryVerify(() => row.first.activeFocus);
            return row;
        }

        function test_keys_data() {
            return [
                { tag: "Return", key: Qt.Key_Return, activates: true },
                { tag: "Enter", key: Qt.Key_Enter, activates: true },
                { tag: "Select", key: Qt.Key_Select, activates: true },
                { tag: "Space", key: Qt.Key_Space, activates: true },
                { tag: "Escape", key: Qt.Key_Escape, activates: false }
            ];
        }

        function test_keys(data) {
            const action = createRow().first;
            compare(Fixture.sendKey(action, data.key, false), data.activates);
            compare(action.activations, data.activates ? 1 : 0);
            // Holding the key activates again on every repeat.
            compare(Fixture.sendKey(action, data.key, true), data.activates);
            compare(Fixture.sendKey(action, data.key, true), data.activates);
            compare(action.activations, data.activates ? 3 : 0);
        }

        function test_highlightFollowsTheInputKind() {
            const row = createRow();
            keyClick(Qt.Key_Right);
            verify(row.second.activeFocus);
            verify(row.second.showFocusHighlight);
            verify(!row.first.showFocusHighlight);

            // A click runs the action, leaves focus where it is and hides the highlight.
            mouseClick(row.second);
            compare(row.second.activations, 1);
            verify(row.second.activeFocus);
            verify(!row.second.showFocusHighlight);

            // A click on another control does not move focus to it.
            mouseClick(row.first);
            compare(row.first.activations, 1);
            verify(row.second.activeFocus);

            // The next key brings the highlight back.
            keyClick(Qt.Key_Left);
            verify(row.first.activeFocus);
            verify(row.first.showFocusHighlight);
        }
    }
}
