// Fuzzes the reading of a response's head from arbitrary server bytes, cut
// into lines as the HTTP library hands them over (after each line feed).

#include "FuzzSupport.h"

#include "platform/HttpHead.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Setup();
    using platform::HttpHead;
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    HttpHead head;
    HttpHead::State last = head.Current();
    qsizetype fed = 0;
    for (qsizetype from = 0; from < bytes.size();) {
        const qsizetype feed = bytes.indexOf('\n', from);
        const qsizetype end = feed < 0 ? bytes.size() : feed + 1;
        const HttpHead::State state = head.Feed(bytes.sliced(from, end - from));
        fed += end - from;
        from = end;
        // A head once complete or refused stays so; past the limit it is refused.
        if ((last != HttpHead::State::Reading && state != last)
            || (fed > HttpHead::kMaxBytes && state != HttpHead::State::Refused))
            __builtin_trap();
        last = state;
    }
    if (last == HttpHead::State::Complete) {
        // A final answer with a readable length, or none.
        if ((head.Status() < 200 && head.Status() != 101) || head.Status() > 999 || head.ContentLength() < -1)
            __builtin_trap();
        QString realm;
        (void)head.AsksForBasicCredentials(realm);
        (void)head.BodyRunsToTheEnd();
    }
    return 0;
}
