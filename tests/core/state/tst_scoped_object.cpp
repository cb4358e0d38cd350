#include "core/state/provider_scope.h"
#include "core/state/scoped_object.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <memory>

Q_IMPORT_QML_PLUGIN(Kestrel_StatePlugin)

using namespace kestrel;

namespace {

// An object that records how it was started: with which container, how many times, and whether QML had
// finished making it.
class ProbeState : public kestrel::ScopedObject
{
    Q_OBJECT
    Q_PROPERTY(int channel MEMBER channel)

public:
    explicit ProbeState(QObject *parent = nullptr, Start start = Start::whenComplete) : ScopedObject(parent, start) {}

    void start(ProviderContainer &container) override
    {
        startedWith = &container;
        ++starts;
        completeAtStart = complete;
        channelAtStart = channel;
    }

    void componentComplete() override
    {
        complete = true;
        ScopedObject::componentComplete();
    }

    int channel = 0;
    bool complete = false;
    ProviderContainer *startedWith = nullptr;
    int starts = 0;
    bool completeAtStart = false;
    int channelAtStart = 0;
};

// A banner slot's kind: it starts as soon as it has its scope.
class EagerProbeState : public ProbeState
{
    Q_OBJECT

public:
    explicit EagerProbeState(QObject *parent = nullptr) : ProbeState(parent, Start::whenScoped) {}
};

} // namespace

class ScopedObjectTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        qmlRegisterType<ProbeState>("Probe", 1, 0, "ProbeState");
        qmlRegisterType<EagerProbeState>("Probe", 1, 0, "EagerProbeState");
    }

    void test_startsOnceOnTheEnginesContainer_data()
    {
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<bool>("completeAtStart");
        QTest::newRow("when complete") << QByteArray("ProbeState") << true;
        QTest::newRow("when scoped") << QByteArray("EagerProbeState") << false;
    }

    void test_startsOnceOnTheEnginesContainer()
    {
        QFETCH(QByteArray, type);
        QFETCH(bool, completeAtStart);
        QQmlEngine engine;
        ProviderContainer container;
        provider_scope::attach(engine, container);
        QQmlComponent component(&engine);
        component.setData("import Kestrel.State\nimport Probe\n" + type + " { scope: ProviderScope; channel: 7 }",
                          QUrl(QStringLiteral("qrc:/probe.qml")));
        std::unique_ptr<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
        const auto *probe = qobject_cast<ProbeState *>(object.get());
        QCOMPARE(probe->startedWith, &container);
        QCOMPARE(probe->starts, 1);
        QCOMPARE(probe->completeAtStart, completeAtStart);
        QCOMPARE(probe->channelAtStart, 7); // a value written in the file is set before the scope's binding
    }

    // The scope is required: an object made without it is refused, not left to find state of its own.
    void test_withoutScopeIsRefused()
    {
        QQmlEngine engine;
        ProviderContainer container;
        provider_scope::attach(engine, container);
        QQmlComponent component(&engine);
        component.setData("import Probe\nProbeState { channel: 7 }", QUrl(QStringLiteral("qrc:/probe.qml")));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("scope")));
        std::unique_ptr<QObject> object(component.create());
        QVERIFY(!object);
        QVERIFY2(component.errorString().contains(QLatin1String("scope")), qPrintable(component.errorString()));
    }
};

QTEST_MAIN(ScopedObjectTest)
#include "tst_scoped_object.moc"
