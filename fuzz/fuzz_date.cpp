// Fuzzes the HTTP date parser with arbitrary header values.

#include "FuzzSupport.h"

#include "pagework/HTTP_ParseDate.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Setup();
    const QString text = fuzz::Text(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    const HTTPDate fields = HTTP_ParseDateFields(text);
    const QDateTime date = HTTP_ParseDate(text);
    // A date that the parser accepts is the one its fields describe.
    if (date.isValid() && date != fields.ToDateTime())
        __builtin_trap();
    return 0;
}
