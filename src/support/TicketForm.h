#pragma once
// What a support ticket is made of: its categories, when it may be sent,
// the description of the system it comes from and the fields the help desk
// reads, in their order.

#include "support/MultipartForm.h"

#include <QString>
#include <vector>

inline constexpr char kTicketPostPath[] = "/site/support/helpdesk.php";

struct TicketCategory {
    QString text; // shown in the menu, the same in every language
    QString tag;  // sent as "severity": the help desk's number and name
};

// The categories in menu order; the help desk has no number 7.
const std::vector<TicketCategory>& TicketCategories();
// The category chosen when the form opens ("Troubles with setup").
inline constexpr int kDefaultTicketCategory = 1;

// Send is possible once a category is chosen (index 0 or more) and none of
// the four texts is empty or white space only.
bool TicketCanBeSent(int categoryIndex, const QString& name, const QString& email, const QString& subject,
                     const QString& message);

// "<short form>;MS <version text>": the short form is the version text with
// its first "Windows " (any letter case) made "win", all in lower case.
QString SystemNameFor(const QString& versionText);

// The help desk's form token (a build setting).
QString HelpDeskToken();

struct TicketEntry {
    QString name;
    QString email;
    QString system;   // SystemNameFor(...)
    QString severity; // the chosen category's tag
    QString subject;
    QString message;
};

// name, email, product, version, system, severity, subject, message,
// priority, submit, token. Typed texts go as typed (not trimmed).
FormFields TicketFormFields(const TicketEntry& entry);
