import QtQuick
import QtQuick.Controls
import QtTest
import Kestrel.Widgets

// The tested items live on a visible stage: the test case itself is not shown.
Item {
    id: stage
    width: 400
    height: 400

    TestCase {
        id: testCase
        name: "EmptyState"
        when: windowShown

        Component {
            id: emptyComponent

            EmptyState {
                anchors.fill: parent
                icon: "favorite"
                title: "No favorites"
                message: "Channels you mark appear here."
            }
        }

        Component {
            id: actionComponent

            Button {
                objectName: "actionButton"
                text: "Browse"
            }
        }

        function test_actionOnlyWhenGiven() {
            const plain = createTemporaryObject(emptyComponent, stage);
            verify(!findChild(plain, "actionButton"));
            verify(!findChild(plain, "action").visible);
            const title = findChild(plain, "title");
            const message = findChild(plain, "message");
            // Padding, icon, the gaps and the texts: nothing below the message.
            compare(plain.implicitHeight, 24 + 56 + 16 + title.height + 8 + message.height + 24);

            const withAction = createTemporaryObject(emptyComponent, stage, { action: actionComponent });
            const button = findChild(withAction, "actionButton");
            verify(button);
            verify(button.visible);
            compare(withAction.implicitHeight, plain.implicitHeight + 16 + button.height);
        }
    }
}
