#include "answer_inflater.h"

#include <zlib.h>

#include <algorithm>

namespace kestrel {

namespace {

constexpr qint64 inflationStep = 64 * 1024;
constexpr int gzipOrZlibHeader = MAX_WBITS + 32; // zlib tells the two wrappers apart by their header

} // namespace

AnswerInflater::AnswerInflater() : _stream(std::make_unique<z_stream_s>())
{
    *_stream = {};
    inflateInit2(_stream.get(), gzipOrZlibHeader);
}

AnswerInflater::~AnswerInflater()
{
    inflateEnd(_stream.get());
}

bool AnswerInflater::reads(const QByteArray &contentEncoding)
{
    const QByteArray encoding = contentEncoding.trimmed().toLower();
    return encoding == "gzip" || encoding == "x-gzip" || encoding == "deflate";
}

AnswerInflater::Outcome AnswerInflater::inflateInto(QByteArrayView compressed, QByteArray &body, qint64 maxBodyBytes)
{
    if (compressed.isEmpty() || _complete)
        return Outcome::inflated; // whatever follows the stream's end is not part of the answer
    _started = true;
    // zlib takes a non-const pointer but does not write through next_in.
    _stream->next_in = reinterpret_cast<Bytef *>(const_cast<char *>(compressed.data()));
    _stream->avail_in = uInt(compressed.size());
    do {
        const qsizetype start = body.size();
        // One byte past the cap is enough to tell that the answer is too large.
        const qint64 step = std::clamp<qint64>(maxBodyBytes - start + 1, 1, inflationStep);
        body.resize(start + step);
        _stream->next_out = reinterpret_cast<Bytef *>(body.data() + start);
        _stream->avail_out = uInt(step);
        const int result = inflate(_stream.get(), Z_NO_FLUSH);
        body.resize(start + step - _stream->avail_out);
        if (result == Z_STREAM_END)
            _complete = true;
        else if (result == Z_BUF_ERROR)
            break; // everything given is inflated; the rest comes with the next piece
        else if (result != Z_OK)
            return Outcome::malformed;
        if (body.size() > maxBodyBytes)
            return Outcome::tooLarge;
    } while (!_complete && (_stream->avail_in > 0 || _stream->avail_out == 0));
    return Outcome::inflated;
}

} // namespace kestrel
