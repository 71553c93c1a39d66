/*
 * Joins a relative path to the source folder compiled in here.
 */
#include "testkit/SourceTree.h"

QString SourcePath(const QString& relative)
{
    return QStringLiteral(QUARROW_SOURCE_DIR "/") + relative;
}
