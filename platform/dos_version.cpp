/*
 * Holds one version for the whole process. It is handed out by value, so a later setDosVersion
 * does not alter copies already taken.
 */
#include "platform/dos_version.h"

namespace platform {

namespace {
DosVersion currentVersion;
}

DosVersion dosVersion() { return currentVersion; }
void setDosVersion(DosVersion version) { currentVersion = version; }

}  // namespace platform
