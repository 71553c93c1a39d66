#pragma once
// A picture as the dump engine names it: nothing, a picture file of the
// program opened by name ("IconOK", "IconStop", "Icon_Server" ...), or the
// file-type icon the file-type map gives for a MIME type and an address.
// The engine and the queue keep pictures in this form; only the window turns
// them into drawable icons, so the engine stays testable without pixels.

#include <QIcon>
#include <QString>

struct DumpPicture {
    enum class Kind { None, Named, FileType };

    Kind kind = Kind::None;
    QString name;     // Named: picture file name without ".png"
    QString mimeType; // FileType: content type (may be empty)
    QString address;  // FileType: address or file name
    int state = 0;    // FileType: 2 asks for the check mark of a finished row

    static DumpPicture None() { return {}; }
    static DumpPicture Named(const QString& pictureName)
    {
        DumpPicture p;
        if (!pictureName.isEmpty()) {
            p.kind = Kind::Named;
            p.name = pictureName;
        }
        return p;
    }
    static DumpPicture FileType(const QString& mime, const QString& addr, int iconState)
    {
        DumpPicture p;
        p.kind = Kind::FileType;
        p.mimeType = mime;
        p.address = addr;
        p.state = iconState;
        return p;
    }

    bool IsNone() const { return kind == Kind::None; }
    bool operator==(const DumpPicture&) const = default;
};

// Picture names used by the engine.
namespace DumpPictures {
inline QString IconOK()
{
    return QStringLiteral("IconOK");
}
inline QString IconAlert()
{
    return QStringLiteral("IconAlert");
}
inline QString IconNote()
{
    return QStringLiteral("IconNote");
}
inline QString IconStop()
{
    return QStringLiteral("IconStop");
}
inline QString IconPlugged()
{
    return QStringLiteral("IconPlugged");
}
inline QString IconUnplugged()
{
    return QStringLiteral("IconUnplugged");
}
inline QString Icon_Server()
{
    return QStringLiteral("Icon_Server");
}
inline QString Icon_Locked_Grey()
{
    return QStringLiteral("Icon_Locked_Grey");
}
} // namespace DumpPictures

// Turns a picture into an icon: named pictures from the program's picture
// folder ("pictures" beside the executable), file-type icons from the
// application's file-type map when there is an application object.
QIcon ResolveDumpPicture(const DumpPicture& picture);
