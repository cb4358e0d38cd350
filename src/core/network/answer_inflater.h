#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <memory>

struct z_stream_s;

namespace kestrel {

// Inflates a gzip or zlib-wrapped ("deflate") answer piece by piece as it arrives, and stops as soon as the
// inflated body would grow past its cap: a small answer that inflates to gigabytes costs no more than the cap.
class AnswerInflater final
{
public:
    enum class Outcome { inflated, tooLarge, malformed };

    AnswerInflater();
    ~AnswerInflater();
    AnswerInflater(const AnswerInflater &) = delete;
    AnswerInflater &operator=(const AnswerInflater &) = delete;

    // Whether an answer with this Content-Encoding is one the inflater reads.
    [[nodiscard]] static bool reads(const QByteArray &contentEncoding);

    // Appends what `compressed` inflates to onto body, never letting body grow past maxBodyBytes by more than
    // one step of inflation.
    [[nodiscard]] Outcome inflateInto(QByteArrayView compressed, QByteArray &body, qint64 maxBodyBytes);
    // Whether the compressed stream began but its end never came: the answer was cut short.
    [[nodiscard]] bool isCutShort() const { return _started && !_complete; }

private:
    std::unique_ptr<z_stream_s> _stream;
    bool _started = false;
    bool _complete = false;
};

} // namespace kestrel
