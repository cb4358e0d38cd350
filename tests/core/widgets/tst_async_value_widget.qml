import QtQuick
import QtTest
import Kestrel.Localization
import Kestrel.Widgets
import Kestrel.WidgetsTest

// The tested items live on a visible stage: the test case itself is not shown.
Item {
    id: stage
    width: 400
    height: 300

    TestCase {
        id: testCase
        name: "AsyncValueWidget"
        when: windowShown

        Component {
            id: widgetComponent

            AsyncValueWidget {
                anchors.fill: parent
                loadingMessage: "Loading channels"
                delegate: Text {
                    property string value

                    objectName: "loaded"
                    text: value
                }
            }
        }

        Component {
            id: retrySpy

            SignalSpy {
                signalName: "retry"
            }
        }

        function createWidget() {
            const state = Fixture.newLoadState();
            const widget = createTemporaryObject(widgetComponent, stage, { value: state });
            verify(widget);
            return widget;
        }

        function test_loading() {
            const widget = createWidget();
            compare(widget.shown, "loading");
            compare(findChild(widget, "loadingMessage").text, "Loading channels");
        }

        function test_error_data() {
            return [
                { tag: "API failure", send: () => Fixture.apiError("The server is down."), message: "The server is down." },
                { tag: "other failure", send: () => Fixture.otherError(), message: Localization.strings.somethingWentWrong }
            ];
        }

        function test_error(data) {
            const widget = createWidget();
            data.send();
            compare(widget.shown, "error");
            compare(findChild(widget, "errorMessage").text, data.message);

            const spy = createTemporaryObject(retrySpy, stage, { target: widget });
            const retry = findChild(widget, "retryButton");
            compare(retry.text, Localization.strings.retry);
            mouseClick(retry);
            compare(spy.count, 1);
        }

        function test_dataAndRefresh() {
            const widget = createWidget();
            Fixture.value("News 24");
            compare(widget.shown, "data");
            compare(findChild(widget, "loaded").text, "News 24");

            // A refresh keeps the loaded value on screen until the new one arrives.
            widget.value.retry();
            verify(widget.value.isRefreshing);
            compare(findChild(widget, "loaded").text, "News 24");
            Fixture.value("Sport 1");
            compare(findChild(widget, "loaded").text, "Sport 1");

            // A refresh after a failure keeps the error panel.
            Fixture.otherError();
            widget.value.retry();
            compare(widget.shown, "error");
        }
    }
}
