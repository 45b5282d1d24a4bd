#pragma once
// A folder of the user's own in a folder others may write (/tmp): made if missing and used
// only when no one else can have made it or reach into it.
#include <string>

// Makes the folder (0700) when it is missing and checks it: a real folder, not a symbolic
// link, owned by the running user, open to no one else (0700). Empty when it may be used,
// else why not (CP1252).
std::string MakePrivateFolder(const std::string& path);

// The embedded database engine's lock folder of the running user when none is given:
// $XDG_RUNTIME_DIR/kestroda-firebird-UID, else /tmp/kestroda-firebird-UID (the launchers
// name the same).
std::string PrivateLockFolder();
