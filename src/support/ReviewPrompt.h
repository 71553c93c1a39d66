#pragma once
// The invitation to rate and review the program, now and then at the start
// of a run.

#include <QtGlobal>

class QWidget;

// Whether the prompt is due: never once a review was sent; otherwise at
// launch 15 and at every launch that is a whole multiple of 25 (0 counts).
bool IsReviewDue(qint64 launchCount, bool reviewed);

// For the first dump window of a run, after it is shown: when the prompt is
// due (by the launch counter and the review-sent flag of the settings),
// shows the review window modally, centred over the dump window.
void ShowReviewIfDue(QWidget* documentWindow);
// The same for a given launch count and review-sent flag.
void ShowReviewIfDue(QWidget* documentWindow, qint64 launchCount, bool reviewed);
