#pragma once
// The document file types the program declares: its own "Document" type
// (extension ".kobl") and the catch-all "special/any". Nothing reads or
// writes such documents; the URL lists window accepts them as drops.

#include <QString>
#include <QStringList>

#include <vector>

struct FileType {
    QString Name;
    QStringList Extensions; // with the leading dot
    QString MacType;        // four characters
    QString MacCreator;     // four characters
    QString MIMEType;
    bool Imported = false;
    QString ConformsTo;
    QString UTI;
};

namespace FileTypes {

// Declares the two types (once; later calls change nothing).
void Declare();
// The declared types in order; empty before Declare().
const std::vector<FileType>& All();
// The "Document" and "special/any" types; nullptr before Declare().
const FileType* Document();
const FileType* SpecialAny();
// The accept list of both types: "Document;special/any".
QString Group();
// Whether a dropped file's name is accepted by the group (every file is).
bool Accepts(const QString& fileName);
// The MIME type the desktop knows the program's documents by.
QString DocumentMimeType();

} // namespace FileTypes
