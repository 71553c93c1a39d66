// Fuzzes the HTTP response reader with arbitrary server bytes, fed in two
// pieces split where the first byte says.

#include "FuzzSupport.h"

#include "platform/HttpResponseParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Setup();
    if (size == 0)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data) + 1, static_cast<qsizetype>(size) - 1);
    const qsizetype split = qMin<qsizetype>(data[0], bytes.size());
    using State = platform::HttpResponseParser::State;
    // Read whole and in two pieces: the outcome and the body must agree.
    QByteArray bodies[2];
    State states[2];
    for (int pieces = 0; pieces < 2; ++pieces) {
        platform::HttpResponseParser parser;
        parser.Reset(false);
        QByteArray& body = bodies[pieces];
        const auto sink = [&body](QByteArrayView part) {
            body += part.toByteArray();
            return true;
        };
        if (pieces == 0) {
            parser.Feed(bytes, sink);
        } else {
            parser.Feed(QByteArrayView(bytes).first(split), sink);
            parser.Feed(QByteArrayView(bytes).sliced(split), sink);
        }
        states[pieces] = parser.End();
        if (parser.BodyBytes() != body.size())
            __builtin_trap();
    }
    if (states[0] != states[1] || (states[0] == State::Done && bodies[0] != bodies[1]))
        __builtin_trap();
    return 0;
}
