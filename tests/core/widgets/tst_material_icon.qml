import QtQuick
import QtTest
import Kestrel.Widgets

// The tested items live on a visible stage: the test case itself is not shown.
Item {
    id: stage
    width: 200
    height: 200

    TestCase {
        id: testCase
        name: "MaterialIcon"
        when: windowShown

        Component {
            id: iconComponent

            MaterialIcon {
                name: "arrow_back"
            }
        }

        function test_fontIsEmbedded() {
            compare(Icons.loader.status, FontLoader.Ready);
            compare(Icons.family, "Material Icons");
            const icon = createTemporaryObject(iconComponent, stage, { size: 48 });
            const glyph = findChild(icon, "glyph");
            compare(glyph.text, String.fromCodePoint(0xe5c4));
            compare(glyph.font.family, "Material Icons");
            verify(glyph.contentWidth > 0);
        }

        function test_mirroring_data() {
            return [
                { tag: "left to right", mirrored: true, rightToLeft: false, xScale: 1 },
                { tag: "directional icon, right to left", mirrored: true, rightToLeft: true, xScale: -1 },
                { tag: "other icon, right to left", mirrored: false, rightToLeft: true, xScale: 1 }
            ];
        }

        function test_mirroring(data) {
            stage.LayoutMirroring.enabled = data.rightToLeft;
            stage.LayoutMirroring.childrenInherit = true;
            const icon = createTemporaryObject(iconComponent, stage, { mirrored: data.mirrored });
            compare(findChild(icon, "glyph").transform[0].xScale, data.xScale);
            stage.LayoutMirroring.enabled = false;
        }
    }
}
