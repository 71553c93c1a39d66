#pragma once
// A form whose post got no answer from the maker's server (no connection, a
// time-out, a failed secure connection) says so: the form's own words, why,
// that what the user typed is kept, and the choice to try again at once.

#include <QString>

class QWidget;

// True when the user chose Try Again; Cancel (or closing the box) leaves the
// form as it is.
bool AskToSendAgain(const QString& whatFailed, QWidget* parent);
