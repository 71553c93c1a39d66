#include "dump/DumpPicture.h"

#include "app/App.h"
#include "platform/Pictures.h"


QIcon ResolveDumpPicture(const DumpPicture& picture)
{
    switch (picture.kind) {
    case DumpPicture::Kind::None:
        return {};
    case DumpPicture::Kind::Named:
        return platform::Picture(picture.name);
    case DumpPicture::Kind::FileType:
        if (!HasMain())
            return {};
        return Main().Map_SetIcon(picture.mimeType, picture.address, picture.state, 16, 32);
    }
    return {};
}
