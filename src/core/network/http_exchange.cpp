/*
 * Turns the signals of one network reply into a single awaitable end, gathering the body on the
 * way. Timeouts, size violations and undecodable data record their reason and abort the reply;
 * normal ends, aborts and the reply's destruction all lead to _finish, which resumes the waiting
 * coroutine at most once. Reading goes through _takeAvailable, whether data was announced or is
 * left over at the end.
 */
#include "http_exchange.h"

#include <QSslError>

namespace kestrel {

HttpExchange::HttpExchange(QNetworkReply *reply, const HttpExchangeLimits &limits, Clock &clock)
    : _reply(reply), _limits(limits), _clock(clock)
{
    // The transport hands the answer over in pieces of at most 256 KiB, so that reading a large one never
    // holds the UI thread for long at a time.
    reply->setReadBufferSize(256 * 1024);
    connect(reply, &QNetworkReply::requestSent, this, &HttpExchange::_onAnswerStarted);
    connect(reply, &QNetworkReply::metaDataChanged, this, [this]() {
        _onAnswerStarted();
        // Chosen anew whenever headers arrive, so an inflater picked for earlier headers does not
        // carry over.
        _inflater = AnswerInflater::reads(_reply->rawHeader("Content-Encoding")) ? std::make_unique<AnswerInflater>()
                                                                                 : nullptr;
        const QVariant length = _reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > _limits.maxBodyBytes)
            _abortAs(HttpFailureKind::answerTooLarge, QStringLiteral("the answer is larger than the allowed size"));
        else if (length.isValid())
            _body.reserve(length.toLongLong()); // grown once, not copied over and over as the pieces come
    });
    connect(reply, &QNetworkReply::readyRead, this, &HttpExchange::_readAvailable);
    connect(reply, &QNetworkReply::sslErrors, this, [this]() { _sawCertificateErrors = true; });
    connect(reply, &QNetworkReply::finished, this, &HttpExchange::_finish);
    // A reply deleted from elsewhere must also wake the coroutine; _reply is null by then, so
    // _finish reads nothing.
    connect(reply, &QObject::destroyed, this, &HttpExchange::_finish);

    _connectTimer = _clock.singleShot(limits.connectTimeout, this, [this]() {
        _abortAs(HttpFailureKind::connectionTimeout, QStringLiteral("no connection within the connect timeout"));
    });
    // Counted from construction like the connect timeout, not from the moment of connecting: with
    // 15 s to connect and 5 s to send, a stalled connection ends as a send timeout.
    if (limits.sendTimeout) {
        _sendTimer = _clock.singleShot(*limits.sendTimeout, this, [this]() {
            _abortAs(HttpFailureKind::sendTimeout, QStringLiteral("the request was not sent within the send timeout"));
        });
    }
}

HttpExchange::~HttpExchange()
{
    if (!_reply)
        return;
    // Disconnected before the abort, whose finished signal would otherwise resume a coroutine that
    // may itself be being destroyed.
    _reply->disconnect(this);
    if (_reply->isRunning())
        _reply->abort();
    _reply->deleteLater();
}

void HttpExchange::_onAnswerStarted()
{
    if (_answerStarted)
        return;
    _answerStarted = true;
    _connectTimer.cancel();
    _sendTimer.cancel();
    // Started once and not renewed by later pieces: with 30 s, an answer still trickling in after
    // 30 s is aborted.
    _receiveTimer = _clock.singleShot(_limits.receiveTimeout, this, [this]() {
        _abortAs(HttpFailureKind::receiveTimeout,
                 QStringLiteral("the answer did not arrive within the receive timeout"));
    });
}

void HttpExchange::_readAvailable()
{
    if (_takeAvailable())
        _finish(); // the last thing done here: the awaiting coroutine may end this exchange
}

bool HttpExchange::_takeAvailable()
{
    _onAnswerStarted();
    if (_abortedAs || _prefixTaken)
        return _prefixTaken;
    _appendAvailable();
    const std::optional<qint64> prefix = _limits.bodyPrefixBytes;
    // With a prefix of 1000 bytes, 900 held and 300 arriving, the body reaches 1200 and is cut to
    // 1000.
    if (!_abortedAs && prefix && _body.size() >= *prefix) {
        _body.truncate(*prefix);
        _prefixTaken = true;
    }
    return _prefixTaken;
}

void HttpExchange::_appendAvailable()
{
    if (_inflater) {
        switch (_inflater->inflateInto(_reply->readAll(), _body, _limits.maxBodyBytes)) {
        case AnswerInflater::Outcome::inflated:
            break;
        case AnswerInflater::Outcome::tooLarge:
            _abortAs(HttpFailureKind::answerTooLarge,
                     QStringLiteral("the inflated answer is larger than the allowed size"));
            break;
        case AnswerInflater::Outcome::malformed:
            _abortAs(HttpFailureKind::other, QStringLiteral("the compressed answer does not inflate"));
            break;
        }
        return;
    }
    // Checked before reading: with a cap of 100 and 80 held, 20 more bytes fit exactly, while 30
    // abort unread.
    if (_body.size() + _reply->bytesAvailable() > _limits.maxBodyBytes) {
        _abortAs(HttpFailureKind::answerTooLarge, QStringLiteral("the answer is larger than the allowed size"));
        return;
    }
    _body += _reply->readAll();
}

void HttpExchange::_abortAs(HttpFailureKind kind, const QString &diagnostic)
{
    if (_finished || _abortedAs || !_reply)
        return;
    // Recorded before abort(), whose finished signal leads to _finish, which must already see the
    // reason. The first reason stays.
    _abortedAs = kind;
    _diagnostic = diagnostic;
    _reply->abort();
}

void HttpExchange::_finish()
{
    if (_finished)
        return;
    // The reply can finish with bytes still unread.
    if (_reply && !_abortedAs)
        static_cast<void>(_takeAvailable());
    // The transfer completed, but the compressed stream never reached its end: the answer is incomplete.
    if (_inflater && _inflater->isCutShort() && !_abortedAs && !_prefixTaken && _reply
        && _reply->error() == QNetworkReply::NoError) {
        _abortedAs = HttpFailureKind::connectionError;
        _diagnostic = QStringLiteral("the compressed answer was cut short");
    }
    _finished = true;
    _connectTimer.cancel();
    _sendTimer.cancel();
    _receiveTimer.cancel();
    // Kept last, and the handle cleared first, because the resumed coroutine may destroy this
    // exchange.
    if (_awaiting)
        std::exchange(_awaiting, nullptr).resume();
}

} // namespace kestrel
