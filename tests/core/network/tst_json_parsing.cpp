/*
 * Checks the functions that read numbers, flags, texts, dates, lists and records out of JSON
 * answers, and how they treat input that is missing, of another type or malformed. Many checks are
 * tables, where a _data slot lists inputs and results for the slot of the same name. Inputs come
 * from j as decoded values or from textBody as undecoded text, and the difference matters: body
 * functions parse a text first, value readers take it as a string. Refusals are raised as
 * JsonFormatError, which formatErrorOf turns into a message to compare, with an empty one for no
 * error.
 */
#include "core/network/json_parsing.h"
#include "support/json_test_values.h"

#include <QFloat16>
#include <QRandomGenerator>
#include <QTest>

#include <bit>
#include <cmath>
#include <limits>

using namespace kestrel;

// Lets a test table hold an optional integer in a column, as parsesIntegers_data does.
Q_DECLARE_METATYPE(std::optional<qint64>)

namespace QTest {
// QCOMPARE calls this to print both sides of a failed comparison. It has to be a specialization in
// namespace QTest to be found.
template<>
inline char *toString(const std::optional<qint64> &value)
{
    // Qt Test frees the returned text with delete[], so it must come from qstrdup. The temporary
    // byte array lives until the end of the whole expression, so the copy is made in time.
    return qstrdup(value ? QByteArray::number(*value).constData() : "absent");
}
} // namespace QTest

namespace {

// A decoded value written as JSON text.
Json j(const char *text)
{
    // Uses the parser directly and not decodeJsonText, so the expected values do not depend on the
    // code under test.
    return Json::parse(text);
}

// A text body, as the HTTP client hands over answers of a non-JSON content type.
Json textBody(std::string text)
{
    // The text is stored without being parsed: textBody("12") is a string of two characters, where
    // j("12") is the number 12.
    return Json(std::move(text));
}

// JSON has no way to write NaN or infinity, so rows that need them build the value from a double
// instead of going through j.
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

// Runs call and gives the message of the JsonFormatError it raised, or an empty text when it raised none.
template<typename Call>
QString formatErrorOf(Call call)
{
    // Other exceptions are not caught and fail the test, so a wrong exception type cannot pass for
    // a format error.
    try {
        call();
    } catch (const JsonFormatError &error) {
        return error.message();
    }
    return {};
}

const QString objectExpected = QStringLiteral("Expected a JSON object response.");

} // namespace

class TestJsonParsing : public QObject
{
    Q_OBJECT

private slots:
    void readAnyTakesTheFirstPresentAlias_data()
    {
        QTest::addColumn<Json>("json");
        QTest::addColumn<Json>("expected");
        // A key that is there with null counts as present: the result is null and the 5 under the
        // next alias is not used.
        QTest::newRow("present null hides the next alias") << j(R"({"a": null, "b": 5})") << Json();
        QTest::newRow("missing first alias") << j(R"({"b": 5})") << j("5");
        // The order of the aliases decides, not that of the object: b comes first in the object,
        // but a is asked for first.
        QTest::newRow("first alias wins") << j(R"({"b": 5, "a": "x"})") << j(R"("x")");
        QTest::newRow("no alias") << j(R"({"c": 1})") << Json();
        // A list is not searched for an object inside it, and in the next row a text equal to an
        // alias is no match either.
        QTest::newRow("not an object") << j(R"([{"a": 1}])") << Json();
        QTest::newRow("text") << textBody("a") << Json();
    }
    void readAnyTakesTheFirstPresentAlias()
    {
        QFETCH(Json, json);
        QFETCH(Json, expected);
        QCOMPARE(readAny(json, {"a", "b"}), expected);
    }

    void parsesIntegers_data()
    {
        QTest::addColumn<Json>("value");
        QTest::addColumn<std::optional<qint64>>("expected");
        constexpr qint64 max = std::numeric_limits<qint64>::max();
        constexpr qint64 min = std::numeric_limits<qint64>::min();
        const std::optional<qint64> absent;
        QTest::newRow("integer") << j("12") << std::optional<qint64>(12);
        QTest::newRow("text") << textBody("12") << std::optional<qint64>(12);
        QTest::newRow("text with spaces") << textBody(" \t12\n ") << std::optional<qint64>(12);
        // U+00A0 and U+3000 are spaces outside ASCII, and are trimmed as well.
        QTest::newRow("text with no-break spaces") << textBody("\u00a012\u3000") << std::optional<qint64>(12);
        QTest::newRow("leading zeros") << textBody("007") << std::optional<qint64>(7);
        QTest::newRow("plus sign") << textBody("+5") << std::optional<qint64>(5);
        QTest::newRow("minus sign") << textBody("-5") << std::optional<qint64>(-5);
        QTest::newRow("hex") << textBody("0x1F") << std::optional<qint64>(31);
        QTest::newRow("hex upper prefix") << textBody("0X1f") << std::optional<qint64>(31);
        QTest::newRow("negative hex") << textBody("-0x10") << std::optional<qint64>(-16);
        // Fractions are dropped toward zero, so 12.9 gives 12 and -12.9 gives -12, not -13. This
        // holds for numbers only: the text "12.5" further down is refused.
        QTest::newRow("float truncates") << j("12.9") << std::optional<qint64>(12);
        QTest::newRow("negative float truncates toward zero") << j("-12.9") << std::optional<qint64>(-12);
        // 9.2e18 is just below 2^63, about 9.223e18, and a double holds it exactly, so it converts
        // without loss.
        QTest::newRow("large float") << j("9.2e18") << std::optional<qint64>(9'200'000'000'000'000'000);
        QTest::newRow("max integer") << j("9223372036854775807") << std::optional(max);
        QTest::newRow("min integer") << j("-9223372036854775808") << std::optional(min);
        QTest::newRow("max text") << textBody("9223372036854775807") << std::optional(max);
        // The magnitude of the minimum, 2^63, is one more than the maximum. Reading the digits
        // into a signed integer and negating afterwards would overflow here, and in the hex row
        // below.
        QTest::newRow("min text") << textBody("-9223372036854775808") << std::optional(min);
        QTest::newRow("max hex text") << textBody("0x7fffffffffffffff") << std::optional(max);
        QTest::newRow("min hex text") << textBody("-0x8000000000000000") << std::optional(min);

        // This is 2^63, which the parser stores as unsigned. A plain cast to qint64 would make it
        // the minimum, and turn 2^64-1 in the next row into -1.
        QTest::newRow("unsigned above max") << j("9223372036854775808") << absent;
        QTest::newRow("unsigned 2^64-1") << j("18446744073709551615") << absent;
        QTest::newRow("text above max") << textBody("9223372036854775808") << absent;
        QTest::newRow("text below min") << textBody("-9223372036854775809") << absent;
        QTest::newRow("hex text 2^64-1") << textBody("0xFFFFFFFFFFFFFFFF") << absent;
        QTest::newRow("text far out of range") << textBody("123456789012345678901234567890") << absent;
        // The maximum, 2^63-1, has no exact double and rounds up to 2^63. A range check that
        // allows values up to the converted maximum would therefore let this one in.
        QTest::newRow("float 2^63") << j("9223372036854775808.0") << absent;
        QTest::newRow("float below min") << j("-1e19") << absent;
        // Casting NaN or infinity to an integer is undefined behaviour in C++, so they have to be
        // sorted out before any conversion.
        QTest::newRow("NaN") << Json(notANumber) << absent;
        QTest::newRow("infinity") << Json(-infinity) << absent;
        QTest::newRow("decimal text") << textBody("12.5") << absent;
        QTest::newRow("exponent text") << textBody("1e3") << absent;
        QTest::newRow("word") << textBody("abc") << absent;
        QTest::newRow("empty text") << textBody("") << absent;
        QTest::newRow("blank text") << textBody("  ") << absent;
        QTest::newRow("sign only") << textBody("-") << absent;
        // At most one sign is accepted, directly before the digits or the hex prefix; the rows
        // below try a space after it and a sign behind the prefix.
        QTest::newRow("two signs") << textBody("+-5") << absent;
        QTest::newRow("space after sign") << textBody("- 5") << absent;
        QTest::newRow("hex prefix only") << textBody("0x") << absent;
        QTest::newRow("sign after hex prefix") << textBody("0x-5") << absent;
        QTest::newRow("inner space") << textBody("1 2") << absent;
        // These are digits by Unicode, but only the ASCII ones count as a number.
        QTest::newRow("full-width digits") << textBody("\uff11\uff12") << absent;
        // A boolean is not read as 1 or 0, although C++ would convert it without complaint.
        QTest::newRow("boolean") << j("true") << absent;
        QTest::newRow("null") << Json() << absent;
        QTest::newRow("list") << j("[1]") << absent;
        QTest::newRow("object") << j(R"({"a": 1})") << absent;
    }
    void parsesIntegers()
    {
        QFETCH(Json, value);
        QFETCH(std::optional<qint64>, expected);
        QCOMPARE(parseInt(value), expected);
        // The same value is read again as a member of an object, so the three functions have to
        // agree on every row.
        const Json object = {{"v", value}};
        QCOMPARE(readNullableInt(object, {"v"}), expected);
        // No row expects -77, so it can only come from the fallback.
        QCOMPARE(readInt(object, {"v"}, -77), expected.value_or(-77));
    }

    void readIntFallsBackWhenNoAliasIsPresent()
    {
        QCOMPARE(readInt(j(R"({"a": 1})"), {"b"}, 9), 9);
        // Without a fallback of its own, readInt gives 0.
        QCOMPARE(readInt(j(R"({"a": 1})"), {"b"}), 0);
        // The null under b ends the search, so the 1 under c is not reached.
        QCOMPARE(readNullableInt(j(R"({"b": null, "c": 1})"), {"b", "c"}), std::nullopt);
    }

    void readsBooleans_data()
    {
        QTest::addColumn<Json>("json");
        QTest::addColumn<bool>("fallback");
        QTest::addColumn<bool>("expected");
        // Where a value should decide, fallback is the opposite of expected, so a reader that
        // ignored the value would fail. The two are the same only in the rows for a missing or
        // null value.
        const auto row = [](const char *name, const char *json, bool fallback, bool expected) {
            QTest::newRow(name) << j(json) << fallback << expected;
        };
        row("true", R"({"v": true})", false, true);
        row("false", R"({"v": false})", true, false);
        // The texts true, 1 and yes mean true in upper or lower case. Other texts are false, even
        // "on" and "y", and do not lead to the fallback.
        row("Yes", R"({"v": "Yes"})", false, true);
        row("TRUE", R"({"v": "TRUE"})", false, true);
        row("text 1", R"({"v": "1"})", false, true);
        row("text 0", R"({"v": "0"})", true, false);
        row("no", R"({"v": "no"})", true, false);
        row("on", R"({"v": "on"})", true, false);
        row("y", R"({"v": "y"})", true, false);
        row("empty text", R"({"v": ""})", true, false);
        // Unlike the integers, these texts are not trimmed, and "1.0" in the next row is compared
        // as a text, not as a number.
        row("true with a leading space", R"({"v": " true"})", true, false);
        row("text 1.0", R"({"v": "1.0"})", true, false);
        row("number 2", R"({"v": 2})", false, true);
        row("number -1", R"({"v": -1})", false, true);
        row("number 0", R"({"v": 0})", true, false);
        row("number 0.0", R"({"v": 0.0})", true, false);
        // Any number other than zero is true. Cutting 0.5 to an integer first would wrongly make
        // it false.
        row("number 0.5", R"({"v": 0.5})", false, true);
        row("unsigned 2^64-1", R"({"v": 18446744073709551615})", false, true);
        // A list or an object is present but no boolean, so it gives false even with a fallback of
        // true; the fallback is for missing and null only.
        row("list", R"({"v": [true]})", true, false);
        row("object", R"({"v": {}})", true, false);
        row("missing, fallback true", R"({})", true, true);
        row("missing, fallback false", R"({})", false, false);
        row("null, fallback true", R"({"v": null})", true, true);
    }
    void readsBooleans()
    {
        QFETCH(Json, json);
        QFETCH(bool, fallback);
        QFETCH(bool, expected);
        QCOMPARE(readBool(json, {"v"}, fallback), expected);
    }

    void writesTextForms_data()
    {
        QTest::addColumn<Json>("value");
        QTest::addColumn<QString>("expected");
        // A text is its own text form: no quotes are added and its spaces are kept.
        QTest::newRow("text unchanged") << textBody(" padded ") << QStringLiteral(" padded ");
        QTest::newRow("UTF-8 text") << j(R"("Télé \u0639\u0631\u0628\u064a")") << QStringLiteral("Télé عربي");
        QTest::newRow("integer") << j("42") << QStringLiteral("42");
        QTest::newRow("negative integer") << j("-7") << QStringLiteral("-7");
        QTest::newRow("unsigned") << j("18446744073709551615") << QStringLiteral("18446744073709551615");
        QTest::newRow("false") << j("false") << QStringLiteral("false");
        QTest::newRow("true") << j("true") << QStringLiteral("true");
        // A whole floating-point number keeps its ".0", so that its text differs from that of the
        // integer 1.
        QTest::newRow("one") << j("1.0") << QStringLiteral("1.0");
        QTest::newRow("zero") << j("0.0") << QStringLiteral("0.0");
        QTest::newRow("negative zero") << j("-0.0") << QStringLiteral("-0.0");
        QTest::newRow("fraction") << j("1.5") << QStringLiteral("1.5");
        // The sum is not exactly 0.3, and 17 digits are the fewest that tell it from its
        // neighbours.
        QTest::newRow("shortest digits") << Json(0.1 + 0.2) << QStringLiteral("0.30000000000000004");
        // 1e20 is still written out in full, while 1e21 in the next row switches to an exponent.
        QTest::newRow("whole number") << j("1e20") << QStringLiteral("100000000000000000000.0");
        QTest::newRow("large") << j("1e21") << QStringLiteral("1.0e+21");
        QTest::newRow("very large") << j("1.5e300") << QStringLiteral("1.5e+300");
        QTest::newRow("largest") << j("1.7976931348623157e308") << QStringLiteral("1.7976931348623157e+308");
        // At the small end 0.000001 is the last power of ten written out; -1.25e-7 below it gets
        // an exponent.
        QTest::newRow("small") << j("0.000001") << QStringLiteral("0.000001");
        QTest::newRow("smaller") << j("-1.25e-7") << QStringLiteral("-1.25e-7");
        QTest::newRow("smallest") << j("5e-324") << QStringLiteral("5.0e-324");
        QTest::newRow("NaN") << Json(notANumber) << QStringLiteral("NaN");
        QTest::newRow("infinity") << Json(infinity) << QStringLiteral("Infinity");
        QTest::newRow("null") << Json() << QStringLiteral("null");
        // Lists and objects are written as compact JSON, in which texts keep their quotes, unlike
        // a text at the top.
        QTest::newRow("list") << j(R"([1, "a", 2.0])") << QStringLiteral(R"([1,"a",2.0])");
        QTest::newRow("object") << j(R"({"k": null})") << QStringLiteral(R"({"k":null})");
    }
    void writesTextForms()
    {
        QFETCH(Json, value);
        QFETCH(QString, expected);
        QCOMPARE(jsonTextForm(value), expected);
        // The UTF-16 and UTF-8 versions have to give the same text for every row.
        QCOMPARE(QString::fromStdString(jsonTextFormUtf8(value)), expected);
    }

    // Every finite number, whatever its size, comes back from its text form, which has a fractional part.
    void floatTextFormsReadBack()
    {
        // The fixed seed makes every run try the same numbers, so a failure can be repeated.
        QRandomGenerator random(20240601);
        for (int i = 0; i < 20000; ++i) {
            // Taking random bits as a double reaches tiny and huge exponents alike. About one in
            // 2048 is NaN or infinite, some ten of the 20000, and these are skipped because they
            // have no digits to read back.
            const double value = std::bit_cast<double>(random.generate64());
            if (!std::isfinite(value))
                continue;
            const QString text = jsonTextForm(Json(value));
            bool ok = false;
            QCOMPARE(text.toDouble(&ok), value);
            QVERIFY2(ok && text.contains(QLatin1Char('.')), qPrintable(text));
        }
    }

    void readsStrings()
    {
        const Json json = j(R"({"number": 42, "flag": false, "empty": "", "none": null})");
        const QString fallback = QStringLiteral("fallback");
        QCOMPARE(readString(json, {"number"}, fallback), QStringLiteral("42"));
        QCOMPARE(readString(json, {"flag"}, fallback), QStringLiteral("false"));
        // An empty text is a value like any other and does not bring in the fallback.
        QCOMPARE(readString(json, {"empty"}, fallback), QString());
        // The null under the first alias ends the search, so the result is the fallback and not
        // the 42 of the second.
        QCOMPARE(readString(json, {"none", "number"}, fallback), fallback);
        QCOMPARE(readString(json, {"missing"}, fallback), fallback);
        QCOMPARE(readString(json, {"missing"}), QString());
    }

    void readsDateTimes_data()
    {
        QTest::addColumn<Json>("value");
        QTest::addColumn<QDateTime>("expected");
        const QDate date(2024, 3, 5);
        QTest::newRow("UTC") << textBody("2024-03-05T10:20:30Z") << QDateTime(date, QTime(10, 20, 30), Qt::UTC);
        // The offset is kept, as 7200 seconds, and the time is not converted to UTC or to local
        // time.
        QTest::newRow("offset with milliseconds") << textBody("2024-03-05T10:20:30.123+02:00")
                                                  << QDateTime(date, QTime(10, 20, 30, 123), Qt::OffsetFromUTC, 7200);
        QTest::newRow("no zone is local time")
            << textBody("2024-03-05T10:20:30") << QDateTime(date, QTime(10, 20, 30), Qt::LocalTime);
        // A date without a time means midnight in local time, not in UTC.
        QTest::newRow("date only") << textBody("2024-03-05") << QDateTime(date, QTime(0, 0), Qt::LocalTime);
        // An invalid QDateTime in this column stands for "nothing is read".
        QTest::newRow("not a date") << textBody("yesterday") << QDateTime();
        QTest::newRow("impossible date") << textBody("2024-02-30") << QDateTime();
        QTest::newRow("empty text") << textBody("") << QDateTime();
        // A number is refused, not taken for seconds since 1970.
        QTest::newRow("number") << j("1709634030") << QDateTime();
        QTest::newRow("null") << Json() << QDateTime();
    }
    void readsDateTimes()
    {
        QFETCH(Json, value);
        QFETCH(QDateTime, expected);
        const std::optional<QDateTime> read = readDateTime({{"at", value}}, {"at"});
        QCOMPARE(read.has_value(), expected.isValid());
        if (read) {
            QCOMPARE(*read, expected);
            // QDateTime compares the moment only, so 10:20 at +02:00 equals 08:20 UTC. The kind of
            // time and the offset are compared separately to catch a silent conversion.
            QCOMPARE(read->timeSpec(), expected.timeSpec());
            QCOMPARE(read->offsetFromUtc(), expected.offsetFromUtc());
        }
    }

    void readsStringMaps()
    {
        const Json json = j(R"({"m": {"A": 1, "B": null, "C": "x", "D": true, "E": 2.0, "F": [1]}, "t": "x"})");
        // The pairs follow the order of the object and hold the text forms of the values. A null
        // is kept as the text "null" instead of being left out.
        const StringPairs expected{{"A", "1"}, {"B", "null"}, {"C", "x"}, {"D", "true"}, {"E", "2.0"}, {"F", "[1]"}};
        QCOMPARE(readStringMap(json, {"m"}), expected);
        QVERIFY(readStringMap(json, {"t"}).empty());
        QVERIFY(readStringMap(json, {"missing"}).empty());
        // A list of pairs looks similar but is not an object, so the result is empty and no error
        // is raised.
        QVERIFY(readStringMap(j(R"({"m": [["A", 1]]})"), {"m"}).empty());
    }

    void decodesTextBodies_data()
    {
        QTest::addColumn<Json>("body");
        QTest::addColumn<Json>("expected");
        QTest::newRow("text") << textBody(R"( {"a": [1, 2.0]} )") << j(R"({"a": [1, 2.0]})");
        // Only one layer is decoded: the JSON text "x" with its quotes becomes the text x, which
        // is not parsed again.
        QTest::newRow("JSON text of a text") << textBody(R"("x")") << j(R"("x")");
        // Blank text holds no JSON value, but is handed back unchanged instead of being refused as
        // malformed.
        QTest::newRow("blank text stays") << textBody(" \r\n\t") << textBody(" \r\n\t");
        QTest::newRow("empty text stays") << textBody("") << textBody("");
        // A no-break space is not whitespace to JSON, so parsing it would fail; it has to count as
        // blank like the row above.
        QTest::newRow("no-break space stays") << textBody("\u00a0") << textBody("\u00a0");
        // The body is already decoded, so the "[1]" inside it is an ordinary text and stays one.
        QTest::newRow("decoded value stays") << j(R"({"a": "[1]"})") << j(R"({"a": "[1]"})");
        QTest::newRow("absent body stays") << Json() << Json();
    }
    void decodesTextBodies()
    {
        QFETCH(Json, body);
        QFETCH(Json, expected);
        QCOMPARE(decodeJsonBody(body), expected);
        // Passes a temporary as well, whose contents may be moved from; the result has to be the
        // same as for a body that is kept.
        QCOMPARE(decodeJsonBody(Json(body)), expected);
    }

    void refusesMalformedText_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("messagePart");
        QTest::newRow("truncated") << QByteArray(R"({"a": )") << QStringLiteral("parse error");
        QTest::newRow("trailing comma") << QByteArray(R"([1,])") << QStringLiteral("parse error");
        QTest::newRow("HTML page") << QByteArray("<html>busy</html>") << QStringLiteral("parse error");
        // The largest double is about 1.8e308, so this is refused instead of becoming infinity.
        QTest::newRow("number out of range") << QByteArray("1e999") << QStringLiteral("number overflow");
        // One level more than the 512 allowed. The brackets match, so the depth is the only thing
        // wrong.
        QTest::newRow("nested too deep") << QByteArray(513, '[') + QByteArray(513, ']') << QStringLiteral("512");
        // The missing end is not what gets reported: the limit has to stop the parser at the
        // opening brackets, before a million levels are built up.
        QTest::newRow("hostile nesting") << QByteArray(1'000'000, '[') << QStringLiteral("512");
        // The parser takes a NUL byte for the end of the text, so what follows it must not be dropped.
        QTest::newRow("NUL after a list") << QByteArray("[1]\0garbage", 11) << QStringLiteral("NUL");
        // The length is given because a byte array made from a plain literal ends at its first
        // NUL. Here it is 7 bytes, the NUL and 7 more, 15 in all.
        QTest::newRow("NUL between objects") << QByteArray("{\"a\":1}\0{\"a\":2}", 15) << QStringLiteral("NUL");
        QTest::newRow("NUL at the end") << QByteArray("[1]\0", 4) << QStringLiteral("NUL");
        QTest::newRow("NUL inside a text") << QByteArray("[\"a\0b\"]", 7) << QStringLiteral("NUL");
        // Only texts are repaired: a stray byte in the structure stays malformed.
        QTest::newRow("ill-formed UTF-8 between values") << QByteArray("[1, \xFF]") << QStringLiteral("parse error");
        // These two bytes are well-formed UTF-8 for é, but a letter outside quotes is still no
        // JSON value.
        QTest::newRow("ill-formed UTF-8 for a value")
            << QByteArray("{\"a\": \xC3\xA9}") << QStringLiteral("parse error");
        QTest::newRow("unterminated text with a bad byte") << QByteArray("[\"a\xFF") << QStringLiteral("parse error");
    }
    void refusesMalformedText()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, messagePart);
        const Json body(text.toStdString());
        const QString message = formatErrorOf([&] { (void)decodeJsonBody(body); });
        // When nothing is raised the message is empty and contains none of the expected parts, so
        // accepting the text fails here too.
        QVERIFY2(message.contains(messagePart), qPrintable(message));
        // The way through a response has to refuse the text with the very same message.
        QCOMPARE(formatErrorOf([&] { (void)responseList(HttpResponse{200, body, {}}); }), message);
    }

    // Each maximal ill-formed prefix becomes one U+FFFD and the record keeps its place in the list.
    void replacesIllFormedUtf8InTexts_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("well-formed stays") << QByteArray("T\xC3\xA9l\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x93\xBA")
                                           << QStringLiteral("T\u00e9l\u00e9 \u20ac \U0001F4FA");
        QTest::newRow("Latin-1 byte") << QByteArray("caf\xE9") << QStringLiteral("caf\uFFFD");
        QTest::newRow("lone continuation byte") << QByteArray("a\x80z") << QStringLiteral("a\uFFFDz");
        // Sixteen ASCII letters come first, so a repair that copies such runs in one go still has
        // to find the bad byte behind them.
        QTest::newRow("after a long ASCII run")
            << QByteArray("abcdefghijklmnop\xFFq") << QStringLiteral("abcdefghijklmnop\uFFFDq");
        // E2 82 starts a three-byte sequence that z cannot complete. The two bytes belong together
        // and give one U+FFFD, and the z must not be swallowed.
        QTest::newRow("truncated sequence") << QByteArray("a\xE2\x82z") << QStringLiteral("a\uFFFDz");
        QTest::newRow("truncated at the end of the text") << QByteArray("a\xF0\x9F\x93") << QStringLiteral("a\uFFFD");
        // C0 can never start a sequence and AF cannot stand alone, so each byte is replaced by
        // itself.
        QTest::newRow("overlong form") << QByteArray("\xC0\xAF") << QStringLiteral("\uFFFD\uFFFD");
        // After ED only 80 to 9F may follow, since higher bytes would encode a surrogate. The
        // sequence therefore breaks off at once and all three bytes are replaced one by one.
        QTest::newRow("encoded surrogate") << QByteArray("\xED\xA0\x80") << QStringLiteral("\uFFFD\uFFFD\uFFFD");
        // F4 may be followed by 8F at most, which is where U+10FFFF ends, so 90 does not belong to
        // it and four replacements result.
        QTest::newRow("above U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << QString(4, QChar(0xFFFD));
        QTest::newRow("bytes UTF-8 never uses") << QByteArray("\xFE\xFF") << QStringLiteral("\uFFFD\uFFFD");
    }
    void replacesIllFormedUtf8InTexts()
    {
        QFETCH(QByteArray, name);
        QFETCH(QString, expected);
        // The damaged name sits in the first of two records, so the test also sees whether the
        // list and the record after it survive.
        const QByteArray text = "[{\"id\": 1, \"name\": \"" + name + "\"}, {\"id\": 2, \"name\": \"ok\"}]";
        const std::vector<Json> list = responseList(HttpResponse{200, Json(text.toStdString()), {}});
        QCOMPARE(list.size(), std::size_t(2));
        QCOMPARE(readString(list[0], {"name"}), expected);
        QCOMPARE(readString(list[1], {"name"}), QStringLiteral("ok"));
        // The same bytes in a key are repaired too.
        const Json keyed = decodeJsonText(("{\"" + name + "\": 1}").toStdString());
        QCOMPARE(QString::fromStdString(keyed.begin().key()), expected);
    }

    // Texts are cut by characters: a UTF-8 sequence, and with it a UTF-16 surrogate pair, is never split.
    void capsTextsAtACharacterBoundary_data()
    {
        QTest::addColumn<Json>("value");
        QTest::addColumn<int>("cap");
        QTest::addColumn<QString>("expected");
        const auto label = int(TextCap::label);
        const QString a(label, u'a');
        const QString emoji = QStringLiteral("\U0001F4FA");
        QTest::newRow("short text stays") << Json("abc") << label << QStringLiteral("abc");
        QTest::newRow("exactly the cap stays") << Json(a.toStdString()) << label << a;
        QTest::newRow("longer text is cut") << Json((a + "bcd").toStdString()) << label << a;
        QTest::newRow("two-byte characters count once")
            << Json(QString(label + 5, u'\u00e9').toStdString()) << label << QString(label, u'\u00e9');
        // The emoji is one character but two UTF-16 units, so the expected text is label + 1 units
        // long. A cut by units would leave half a pair at the end.
        QTest::newRow("a surrogate pair at the cap stays whole")
            << Json((a.left(label - 1) + emoji + "b").toStdString()) << label << a.left(label - 1) + emoji;
        QTest::newRow("surrogate pairs count once")
            << Json(emoji.repeated(label + 1).toStdString()) << label << emoji.repeated(label);
        // The cap applies to the finished text form: the bracket and the quote take two
        // characters, which leaves label - 2 for the x's, and the closing ones are cut off.
        QTest::newRow("text form of a list") << Json::array({std::string(std::size_t(label), 'x')}) << label
                                             << QString("[\"" + QString(label - 2, u'x'));
        const auto description = int(TextCap::description);
        QTest::newRow("description") << Json(std::string(std::size_t(description) + 1, 'd')) << description
                                     << QString(description, u'd');
    }
    void capsTextsAtACharacterBoundary()
    {
        QFETCH(Json, value);
        QFETCH(int, cap);
        QFETCH(QString, expected);
        const Json json{{"t", value}};
        QCOMPARE(readString(json, {"t"}, TextCap(cap)), expected);
        // Reading through an object and capping the value directly have to cut at the same place.
        QCOMPARE(cappedTextForm(value, TextCap(cap)), expected);
    }

    void capsTextsReadWithoutACapOfTheirOwn()
    {
        const std::size_t description = std::size_t(TextCap::description);
        const Json json{{"t", std::string(description + 10, 'd')}};
        // Called without a cap, readString still applies the description cap, so the ten extra
        // characters are dropped.
        QCOMPARE(readString(json, {"t"}).size(), qsizetype(description));
        const auto address = qsizetype(TextCap::address);
        const std::string longText(std::size_t(address) + 10, 'h');
        // The same long text is used as key and as value, since readStringMap cuts both at the
        // address cap.
        const StringPairs headers = readStringMap(Json{{"h", {{longText, longText}}}}, {"h"});
        QCOMPARE(headers.size(), std::size_t(1));
        QCOMPARE(headers[0].first.size(), address);
        QCOMPARE(headers[0].second.size(), address);
    }

    // Integers, unsigned integers and floating-point numbers stay apart (1 and 1.0 compare equal as values).
    void keepsNumberKinds()
    {
        // Written without a fraction, -0 is an integer and loses its sign, while the exponent
        // makes 1e2 a floating-point number, so its text form is 100.0.
        const Json decoded = decodeJsonText(R"([1, 1.0, -0, 18446744073709551615, 1e2])");
        QStringList texts;
        for (const Json &value : decoded)
            texts << jsonTextForm(value);
        QCOMPARE(texts, QStringList({"1", "1.0", "0", "18446744073709551615", "100.0"}));
    }

    // A repeated key keeps its first place and its last value, in short objects and in long ones.
    void decodesRepeatedKeys()
    {
        // The second a replaces the 1 with an object, but a stays ahead of b.
        QCOMPARE(decodeJsonBody(textBody(R"({"a": 1, "b": [2], "a": {"c": 3}})")), j(R"({"a": {"c": 3}, "b": [2]})"));
        std::string text = "{";
        Json expected = Json::object();
        for (int i = 0; i < 100; ++i) {
            // A hundred members share forty keys, so each key comes up two or three times. k0 gets
            // 0, 40 and 80 and has to end as 80, while k20 ends as 60.
            const std::string key = "k" + std::to_string(i % 40);
            text += (i ? ",\"" : "\"") + key + "\":" + std::to_string(i);
            // Assigning through a key adds it the first time and afterwards only replaces its
            // value, which is the rule the decoder has to follow.
            expected[key] = i;
        }
        const Json decoded = decodeJsonBody(textBody(text + "}"));
        QCOMPARE(decoded, expected);
        QCOMPARE(decoded.begin().key(), std::string("k0"));
    }

    // A NUL written as an escape is valid JSON and is kept, unlike the raw byte that
    // refusesMalformedText lists. The length of 3 keeps the expected text from ending at the NUL.
    void decodesAnEscapedNul() { QCOMPARE(decodeJsonText(R"(["a\u0000b"])"), Json::array({std::string("a\0b", 3)})); }

    void decodesTheDeepestAllowedNesting()
    {
        // 512 levels are exactly the limit; refusesMalformedText shows that 513 are too many.
        const Json decoded = decodeJsonBody(Json((QByteArray(512, '[') + QByteArray(512, ']')).toStdString()));
        QVERIFY(decoded.is_array());
    }

    void extractsData_data()
    {
        QTest::addColumn<Json>("body");
        QTest::addColumn<Json>("expected");
        QTest::newRow("data object") << j(R"({"data": {"a": 1}, "meta": 2})") << j(R"({"a": 1})");
        // The key is there, so its null is the result. Only an object without data is returned
        // whole, as in the next row.
        QTest::newRow("data null") << j(R"({"data": null})") << Json();
        QTest::newRow("no data") << j(R"({"a": 1})") << j(R"({"a": 1})");
        // Just the outer layer is removed, and a data member inside it is left to the caller.
        QTest::newRow("only one envelope") << j(R"({"data": {"data": 3}})") << j(R"({"data": 3})");
        QTest::newRow("list") << j(R"([{"data": 1}])") << j(R"([{"data": 1}])");
        QTest::newRow("text body") << textBody(R"({"data": 5})") << j("5");
        QTest::newRow("blank text") << textBody(" ") << textBody(" ");
    }
    void extractsData()
    {
        QFETCH(Json, body);
        QFETCH(Json, expected);
        QCOMPARE(extractData(body), expected);
    }

    void extractsLists_data()
    {
        QTest::addColumn<Json>("body");
        QTest::addColumn<Json>("expected");
        QTest::addColumn<QString>("error");
        const auto listError = [](const char *kind) {
            return QStringLiteral("Expected a JSON list response, got %1.").arg(QLatin1String(kind));
        };
        QTest::newRow("bare list") << j("[1, 2]") << j("[1, 2]") << QString();
        QTest::newRow("data list") << j(R"({"data": [1], "items": [2]})") << j("[1]") << QString();
        // A list may sit one layer deeper, under data.data, beside the page details. Three layers,
        // tried further down, are refused.
        QTest::newRow("paginated") << j(R"({"data": {"data": [1], "page": 2, "total": 9}})") << j("[1]") << QString();
        // An empty list is a valid answer, so items is not looked at; it only steps in when data
        // yields no list, as the next two rows show.
        QTest::newRow("empty data list wins over items") << j(R"({"data": [], "items": [1]})") << j("[]") << QString();
        QTest::newRow("null data, items") << j(R"({"data": null, "items": [2]})") << j("[2]") << QString();
        QTest::newRow("paginated without list, items")
            << j(R"({"data": {"page": 1}, "items": [3]})") << j("[3]") << QString();
        QTest::newRow("text body") << textBody(R"({"data": [4]})") << j("[4]") << QString();
        QTest::newRow("paginated without list") << j(R"({"data": {"page": 1}})") << Json() << listError("object");
        QTest::newRow("three envelopes") << j(R"({"data": {"data": {"data": [1]}}})") << Json() << listError("object");
        QTest::newRow("items object") << j(R"({"items": {}})") << Json() << listError("object");
        QTest::newRow("blank text") << textBody("  ") << Json() << listError("string");
        // The text decodes to another text that looks like a list. It is not decoded twice, so the
        // kind reported is string.
        QTest::newRow("JSON text") << textBody(R"("[1]")") << Json() << listError("string");
        QTest::newRow("number") << j("5.5") << Json() << listError("number");
        QTest::newRow("boolean") << j("true") << Json() << listError("boolean");
        QTest::newRow("null") << Json() << Json() << listError("null");
    }
    void extractsLists()
    {
        QFETCH(Json, body);
        QFETCH(Json, expected);
        QFETCH(QString, error);
        Json list;
        // When extractList raises, the assignment does not happen and list stays null, which is
        // why the failing rows expect a null value.
        QCOMPARE(formatErrorOf([&] { list = extractList(body); }), error);
        QCOMPARE(list, expected);
    }

    void unwrapsResponseObjects_data()
    {
        QTest::addColumn<Json>("body");
        QTest::addColumn<Json>("expected");
        QTest::addColumn<QString>("error");
        QTest::newRow("plain object") << j(R"({"a": 1})") << j(R"({"a": 1})") << QString();
        QTest::newRow("data object") << j(R"({"data": {"b": 2}})") << j(R"({"b": 2})") << QString();
        QTest::newRow("text body") << textBody(R"({"data": {"b": 2}})") << j(R"({"b": 2})") << QString();
        // A null under data is not skipped in favour of the object around it, so the a beside it
        // does not save the answer.
        QTest::newRow("data null") << j(R"({"data": null, "a": 1})") << Json() << objectExpected;
        QTest::newRow("data list") << j(R"({"data": [{}]})") << Json() << objectExpected;
        QTest::newRow("list") << j(R"([{"a": 1}])") << Json() << objectExpected;
        QTest::newRow("blank text") << textBody(" ") << Json() << objectExpected;
        QTest::newRow("absent body") << Json() << Json() << objectExpected;
    }
    void unwrapsResponseObjects()
    {
        QFETCH(Json, body);
        QFETCH(Json, expected);
        QFETCH(QString, error);
        const HttpResponse response{200, body, {}};
        Json map;
        QCOMPARE(formatErrorOf([&] { map = responseMap(response); }), error);
        QCOMPARE(map, expected);
        // A temporary copy is passed this time, so the path that may move out of the response is
        // held to the same results as the one above.
        QCOMPARE(formatErrorOf([&] { map = responseMap(HttpResponse(response)); }), error);
        QCOMPARE(map, expected);
    }

    void unwrapsResponseLists_data()
    {
        QTest::addColumn<Json>("body");
        QTest::addColumn<Json>("expected");
        QTest::addColumn<QString>("error");
        QTest::newRow("objects in order")
            << j(R"([{"id": 2}, {"id": 1}])") << j(R"([{"id": 2}, {"id": 1}])") << QString();
        QTest::newRow("paginated text body")
            << textBody(R"({"data": {"data": [{"id": 3}]}})") << j(R"([{"id": 3}])") << QString();
        QTest::newRow("empty") << j(R"({"items": []})") << j("[]") << QString();
        // A single element that is no object fails the whole answer; it is not dropped, so a
        // caller never gets a shortened list.
        QTest::newRow("a number among objects") << j(R"([{"id": 1}, 5])") << Json() << objectExpected;
        QTest::newRow("a null element") << j(R"([null])") << Json() << objectExpected;
        QTest::newRow("not a list") << j(R"({"data": {}})") << Json()
                                    << QStringLiteral("Expected a JSON list response, got object.");
    }
    void unwrapsResponseLists()
    {
        QFETCH(Json, body);
        QFETCH(Json, expected);
        QFETCH(QString, error);
        const HttpResponse response{200, body, {}};
        // Each row runs with a response that is kept and with a temporary one, and both have to
        // agree.
        for (const bool moved : {false, true}) {
            std::vector<Json> elements;
            const QString message = formatErrorOf(
                [&] { elements = moved ? responseList(HttpResponse(response)) : responseList(response); });
            QCOMPARE(message, error);
            // After an error elements is still empty, and an empty vector turns into an empty
            // list, not into null. The expected column is therefore used only for rows without an
            // error.
            QCOMPARE(Json(elements), error.isEmpty() ? expected : Json::array());
        }
    }

    void checksObjects()
    {
        const Json object = j(R"({"b": 1, "a": 2})");
        // The addresses are compared to show that an object that is kept comes back as a reference
        // to itself, not as a copy.
        QCOMPARE(&asStringKeyedMap(object), &object);
        // For a temporary, the contents have to come through whole and in their order, b before a.
        QCOMPARE(QString::fromStdString(asStringKeyedMap(Json(object)).dump()), QStringLiteral(R"({"b":1,"a":2})"));
        QVERIFY(asNullableStringKeyedMap(Json()).is_null());
        QCOMPARE(asNullableStringKeyedMap(object), object);
        // Null is the one exception the nullable version makes. A text holding {} is refused,
        // because these checks do not decode texts as the response functions do.
        QCOMPARE(formatErrorOf([] { (void)asNullableStringKeyedMap(textBody("{}")); }), objectExpected);
        QCOMPARE(formatErrorOf([] { (void)asStringKeyedMap(j("[]")); }), objectExpected);
        QCOMPARE(formatErrorOf([] { (void)asStringKeyedMap(Json()); }), objectExpected);
    }
};

QTEST_GUILESS_MAIN(TestJsonParsing)
#include "tst_json_parsing.moc"
