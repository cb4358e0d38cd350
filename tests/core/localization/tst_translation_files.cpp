/*
 * Runs lupdate once over the localization sources and compares what it extracts with the .ts file
 * of each translated language. Both the fresh extract and the stored files pass through the same
 * XML reader, so they are compared in the same form. The helpers return errors as text, and the
 * tests turn them into failures. initTestCase has to fill the shared set of code texts before the
 * comparison runs.
 */
#include "core/storage/app_language.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

// The translation files against the code: each holds exactly the English texts that the localization
// sources mark for translation, each with a finished translation that keeps the text's placeholders.

namespace {

struct Message
{
    QString source;
    QString translation;
    QString type; // "unfinished", "vanished" or "obsolete" for a message that is not ready
};

// An empty error means the file was read to its end. After an XML error the messages read so far
// remain, so callers check the error first.
struct TranslationFile
{
    QString language;
    QList<Message> messages;
    QString error;
};

TranslationFile readTranslationFile(const QString &path)
{
    TranslationFile file;
    QFile device(path);
    if (!device.open(QIODevice::ReadOnly)) {
        file.error = device.errorString();
        return file;
    }
    QXmlStreamReader xml(&device);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("TS")) {
            file.language = xml.attributes().value(QLatin1String("language")).toString();
        } else if (xml.name() == QLatin1String("message")) {
            // Starts an empty entry, which the source and translation elements that follow fill in
            // through last().
            file.messages.append(Message{});
        } else if (file.messages.isEmpty()) {
            // Elements before the first message, such as a context's name, are skipped; last()
            // must not be called on an empty list.
            continue;
        } else if (xml.name() == QLatin1String("source")) {
            file.messages.last().source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            file.messages.last().type = xml.attributes().value(QLatin1String("type")).toString();
            // A translation may hold child elements, such as plural forms. Their text is included,
            // where the default behaviour would raise an error.
            file.messages.last().translation = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        }
    }
    if (xml.hasError())
        file.error = xml.errorString();
    return file;
}

// The English texts the localization sources mark today, as lupdate extracts them.
QSet<QString> textsOfTheCode(QString *error)
{
    // The folder is deleted when this function returns, so the extract is read before that.
    QTemporaryDir folder;
    const QString extracted = folder.filePath(QStringLiteral("code.ts"));
    QProcess lupdate;
    lupdate.setProcessChannelMode(QProcess::MergedChannels);
    lupdate.start(
        QStringLiteral(KESTREL_LUPDATE),
        {QStringLiteral("-silent"), QStringLiteral(KESTREL_LOCALIZATION_DIR), QStringLiteral("-ts"), extracted});
    // waitForFinished also returns false when the program could not be started or ran too long.
    // With the channels merged, the error carries everything lupdate printed.
    if (!lupdate.waitForFinished() || lupdate.exitCode() != 0) {
        *error = QStringLiteral("lupdate failed: ") + QString::fromUtf8(lupdate.readAll());
        return {};
    }
    const TranslationFile file = readTranslationFile(extracted);
    *error = file.error;
    // A text marked in several places counts once.
    QSet<QString> texts;
    for (const Message &message : file.messages)
        texts.insert(message.source);
    return texts;
}

// Finds markers such as %1 and %L1. As a set, it ignores order and repetition, so a translation
// may put %2 before %1 but may not drop either.
QSet<QString> placeholdersOf(const QString &text)
{
    static const QRegularExpression placeholder(QStringLiteral("%L?\\d+"));
    QSet<QString> found;
    for (const QRegularExpressionMatch &match : placeholder.globalMatch(text))
        found.insert(match.captured());
    return found;
}

QString listed(QStringList texts)
{
    // The texts come from sets, which have no fixed order; sorting keeps failure messages stable.
    texts.sort();
    return texts.join(QLatin1String("\n  "));
}

} // namespace

using namespace kestrel;

class TestTranslationFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void holdsExactlyTheCodesTexts_data() { languages(); }
    void holdsExactlyTheCodesTexts();
    void everyTextIsFinished_data() { languages(); }
    void everyTextIsFinished();

private:
    // Kept out of the slots, because Qt Test would run a private slot as a test of its own.
    static void languages();

    QSet<QString> _codeTexts;
};

// Every interface language but English, the language of the code.
void TestTranslationFiles::languages()
{
    QTest::addColumn<QString>("language");
    for (const AppLanguage language : allAppLanguages) {
        if (language != AppLanguage::en)
            QTest::newRow(qPrintable(codeOf(language))) << codeOf(language);
    }
}

static TranslationFile fileOf(const QString &language)
{
    return readTranslationFile(QStringLiteral(KESTREL_TRANSLATIONS_DIR "/kestrel_%1.ts").arg(language));
}

void TestTranslationFiles::initTestCase()
{
    QString error;
    _codeTexts = textsOfTheCode(&error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // A sanity floor: lupdate found the catalogue's texts at all.
    QVERIFY(_codeTexts.contains(QStringLiteral("Home")));
}

// A text changed, added or removed in the code without updating the files (the update_translations target).
void TestTranslationFiles::holdsExactlyTheCodesTexts()
{
    QFETCH(QString, language);
    const TranslationFile file = fileOf(language);
    QVERIFY2(file.error.isEmpty(), qPrintable(file.error));
    // The language attribute must be the bare code, so "fr_FR" in the French file would fail.
    QCOMPARE(file.language, language);

    QSet<QString> fileTexts;
    for (const Message &message : file.messages)
        fileTexts.insert(message.source);
    const QStringList missing = (_codeTexts - fileTexts).values();
    const QStringList stale = (fileTexts - _codeTexts).values();
    QVERIFY2(missing.isEmpty(), qPrintable("not in the file:\n  " + listed(missing)));
    QVERIFY2(stale.isEmpty(), qPrintable("no longer in the code:\n  " + listed(stale)));
    // The sets are equal by now, so a larger message count means that a text is entered twice in
    // the file.
    QCOMPARE(file.messages.size(), fileTexts.size());
}

void TestTranslationFiles::everyTextIsFinished()
{
    QFETCH(QString, language);
    const TranslationFile file = fileOf(language);
    QVERIFY2(file.error.isEmpty(), qPrintable(file.error));
    // Without this, a file holding no messages would pass the loop below unchecked.
    QVERIFY(!file.messages.isEmpty());

    for (const Message &message : file.messages) {
        const QByteArray source = message.source.toUtf8();
        QVERIFY2(message.type.isEmpty(), qPrintable(message.type + ": " + message.source));
        QVERIFY2(!message.translation.isEmpty(), source.constData());
        // If the source contains "(%1)" and the translation lacks %1, the value would be missing
        // from the displayed text. An extra marker fails as well.
        QVERIFY2(placeholdersOf(message.translation) == placeholdersOf(message.source), source.constData());
    }
}

QTEST_GUILESS_MAIN(TestTranslationFiles)
#include "tst_translation_files.moc"
