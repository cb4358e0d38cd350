/*
 * Turns command-line text into a checked LaunchOptions value. process() and parse() differ in how
 * they treat bad syntax, but both fill the same parser, which read() then queries and converts.
 * Values are checked during that conversion, and the first unusable one throws LaunchOptionError,
 * so a caller never gets a partly filled result.
 */
#include "launch_options.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace kestrel {

namespace {

constexpr int largestWindowSide = 16384;

QString text(const char *latin1)
{
    return QString::fromLatin1(latin1);
}

std::chrono::milliseconds parseDelay(const QString &value)
{
    // toUInt refuses a sign of minus, a fraction, an empty text and a number too large for uint:
    // "250" gives 250 ms, while "-5" and "1.5" throw.
    bool ok = false;
    const uint milliseconds = value.toUInt(&ok);
    if (!ok)
        throw LaunchOptionError("--screenshot-delay wants a whole number of milliseconds, not: " + value.toStdString());
    return std::chrono::milliseconds(milliseconds);
}

QSize parseWindowSize(const QString &value)
{
    // Five digits at most keep toInt from overflowing; 99999 still matches here and is refused by
    // the upper bound below.
    static const QRegularExpression pattern(QStringLiteral("^([0-9]{1,5})x([0-9]{1,5})$"));
    const QRegularExpressionMatch match = pattern.match(value);
    // Without a match the default QSize is -1 by -1, which fails the lower bound, so one check
    // covers both bad syntax and bad ranges. "1280x720" passes, "0x720" and "1280" do not.
    const QSize size = match.hasMatch() ? QSize(match.captured(1).toInt(), match.captured(2).toInt()) : QSize();
    if (size.width() < 1 || size.height() < 1 || size.width() > largestWindowSide || size.height() > largestWindowSide)
        throw LaunchOptionError("--window-size wants WIDTHxHEIGHT in pixels (1 to 16384 each), not: "
                                + value.toStdString());
    return size;
}

} // namespace

LaunchOptionsParser::LaunchOptionsParser()
    : _baseUrl(QStringLiteral("api-base-url"),
               QStringLiteral("Base URL of the catalogue API, for example https://tv.example.org/api/v1/ (also "
                              "the environment variable %1).")
                   .arg(text(AppConfig::baseUrlEnvironmentVariable)),
               QStringLiteral("url")),
      _initialRoute(QStringLiteral("initial-route"),
                    QStringLiteral("Developer option: open at this location (for example /home) instead of the "
                                   "splash screen."),
                    QStringLiteral("path")),
      _screenshot(QStringLiteral("screenshot"),
                  QStringLiteral("Developer option: save the window as a PNG file after the screenshot delay, "
                                 "then quit."),
                  QStringLiteral("file")),
      _screenshotDelay(QStringLiteral("screenshot-delay"),
                       QStringLiteral("Milliseconds from start-up to the screenshot (default 3000)."),
                       QStringLiteral("ms"), QStringLiteral("3000")),
      _windowSize(QStringLiteral("window-size"),
                  QStringLiteral("Developer option: place the window at the top-left corner of the screen with "
                                 "this size, for example 1280x720."),
                  QStringLiteral("size"))
{
    _parser.setApplicationDescription(QStringLiteral("Watch live TV channels from a catalogue API."));
    _parser.addHelpOption();
    _parser.addVersionOption();
    // The parser has to know the options before either entry point runs, since read() looks their
    // values up in it.
    _parser.addOptions({_baseUrl, _initialRoute, _screenshot, _screenshotDelay, _windowSize});
}

LaunchOptions LaunchOptionsParser::process(const QCoreApplication &application, const QString &environmentBaseUrl)
{
    // Does not return for --help, --version or a syntax error, so read() sees only arguments that
    // parsed.
    _parser.process(application);
    return read(environmentBaseUrl);
}

LaunchOptions LaunchOptionsParser::parse(const QStringList &arguments, const QString &environmentBaseUrl)
{
    if (!_parser.parse(arguments))
        throw LaunchOptionError(_parser.errorText().toStdString());
    return read(environmentBaseUrl);
}

LaunchOptions LaunchOptionsParser::read(const QString &environmentBaseUrl) const
{
    LaunchOptions options;
    // A given option wins over the environment even when its value is blank; appConfig then stays
    // empty and the environment is not consulted.
    const QString named = _parser.isSet(_baseUrl) ? _parser.value(_baseUrl) : environmentBaseUrl;
    if (!named.trimmed().isEmpty()) {
        if (!AppConfig::isUsableBaseUrl(named))
            throw LaunchOptionError("not an http or https address: " + named.toStdString());
        options.appConfig = AppConfig::fromBaseUrl(named);
    }
    if (_parser.isSet(_initialRoute))
        options.initialRoute = _parser.value(_initialRoute);
    // Parsed even without --screenshot, so a bad delay is an error on its own. When the option is
    // absent, its declared default "3000" is what gets parsed.
    const std::chrono::milliseconds delay = parseDelay(_parser.value(_screenshotDelay));
    if (_parser.isSet(_screenshot)) {
        const QString path = _parser.value(_screenshot);
        // The parser accepts an empty value, as in --screenshot=, so it is caught here.
        if (path.isEmpty())
            throw LaunchOptionError("--screenshot wants the path of the PNG file to write");
        options.screenshot = ScreenshotRequest{path, delay};
    }
    if (_parser.isSet(_windowSize))
        options.windowSize = parseWindowSize(_parser.value(_windowSize));
    return options;
}

} // namespace kestrel
