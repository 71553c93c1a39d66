#pragma once
// What an error number of the HTTP client means, in a few words, for the
// person reading why an address failed ("Connection refused"). Most are
// fixed English texts, like the HTTP status phrases; the empty text for a
// number without one.

#include <QString>

QString ConnectionErrorText(int errorNumber);
