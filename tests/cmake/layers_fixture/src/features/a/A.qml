import QtQuick
import Kestrel.State

Item {}
