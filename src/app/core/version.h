#pragma once

#include <QString>

// The program's name and version, as the start screen, `velnora --version`
// and the package show them. The numbers come from the build's project
// version, so there is one place to change them.
namespace app {

// "Velnora".
QString programName();

// The version as users see it: the year, a point, R and the release of that
// year ("2026.R3").
QString programVersion();

} // namespace app
