#pragma once
// The knowledge base on the maker's server: the list of articles and one
// article's page, as the support window asks for them and reads them.

#include <QByteArray>
#include <QList>
#include <QString>

// One article of the list reply (one line, fields cut at TAB).
struct KnowledgeBaseRow {
    QString id;    // field 1: asked for when the article is chosen
    QString title; // field 4
    QString flag;  // the flag of field 3's language code, or empty
    QString kind;  // field 5: "1" screenshot article, "2" video, else plain
};

// The list request's address (the product's articles).
QString KnowledgeBaseListAddress();
// The request for one article; the id is percent-encoded in the query.
QString KnowledgeBaseArticleAddress(const QString& id);

// One row per line (lines end at LF; a CR before it stays in the line's
// last field); a line past the last LF is a row too, even when empty. An
// entirely empty reply gives no row.
QList<KnowledgeBaseRow> ParseKnowledgeBaseList(const QByteArray& body);

// The flag (two regional-indicator letters) of a language code "0" (US),
// "1" (Spain), "2" (France), "3" (Germany), "4" (Italy); empty otherwise.
QString LanguageFlag(const QString& code);

// The picture drawn for an article's kind ("Icon_Screenshot",
// "Icon_YouTube"); empty for a plain article.
QString KindPictureName(const QString& kind);

// The article page of an article reply: field 5 (cut at TAB only), Base64
// of the page's UTF-8 text; empty when the reply has fewer fields.
QString DecodeArticle(const QByteArray& body);
