/*
 * Keeps one list of file types, filled by Declare() in a fixed order that the lookups depend on:
 * Document() reads place 0 and SpecialAny() place 1.
 */
#include "app/FileTypes.h"

namespace FileTypes {

namespace {
std::vector<FileType>& List()
{
    // Built on first use, so it exists even if called during static initialisation elsewhere.
    static std::vector<FileType> list;
    return list;
}
} // namespace

void Declare()
{
    auto& list = List();
    // A second run would append duplicates. Since the list never grows again after the first,
    // pointers from Document() and SpecialAny() stay valid for the rest of the run.
    if (!list.empty())
        return;
    FileType document;
    document.Name = QStringLiteral("Document");
    document.Extensions = {QStringLiteral(".kobl")};
    document.MacType = QStringLiteral("Kobl");
    document.MacCreator = QStringLiteral("KOBL");
    document.MIMEType = QString();
    document.Imported = false;
    document.ConformsTo = QStringLiteral("public.data");
    document.UTI = QStringLiteral("#kAppBundle-Document");
    list.push_back(document);

    FileType any;
    any.Name = QStringLiteral("special/any");
    any.Extensions = {QStringLiteral(".*")};
    any.MacType = QStringLiteral("????");
    any.MacCreator = QString();
    any.MIMEType = QString();
    any.Imported = true;
    any.ConformsTo = QString();
    any.UTI = QStringLiteral("public.data");
    list.push_back(any);
}

const std::vector<FileType>& All()
{
    return List();
}

const FileType* Document()
{
    return List().empty() ? nullptr : &List()[0];
}

const FileType* SpecialAny()
{
    // Needs two entries, because the catch-all type is added second.
    return List().size() < 2 ? nullptr : &List()[1];
}

QString Group()
{
    return QStringLiteral("Document;special/any");
}

bool Accepts(const QString&)
{
    // "special/any" stands for every file.
    return true;
}

QString DocumentMimeType()
{
    // Declared to the desktop by resources/desktop/quarrow-mime.xml.
    return QStringLiteral("application/x-quarrow-document");
}

} // namespace FileTypes
