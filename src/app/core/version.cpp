/*
 * Gives the fixed program name and joins the build's major and minor numbers as "major.Rminor", so
 * 2026 and 3 give "2026.R3".
 */
#include "app/core/version.h"

#ifndef VELNORA_VERSION_MAJOR
#error "VELNORA_VERSION_MAJOR and VELNORA_VERSION_MINOR come from the project version"
#endif

namespace app {

QString programName()
{
    return QStringLiteral("Velnora");
}

QString programVersion()
{
    return QStringLiteral("%1.R%2").arg(VELNORA_VERSION_MAJOR).arg(VELNORA_VERSION_MINOR);
}

} // namespace app
