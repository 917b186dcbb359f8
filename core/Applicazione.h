#pragma once
#include <QString>

// Fixed facts about the program: its title (which also names the data
// folder), its version, and the maker's server.
namespace Applicazione {
QString titolo();          // "10rEriveSolvianta"
QString versione();        // "1.0.0"
int versioneMajor();
int versioneMinor();
int versioneRevision();
// The server's base address (https, no trailing slash): RERIVE_SERVER when set.
QString indirizzoServer();
}
