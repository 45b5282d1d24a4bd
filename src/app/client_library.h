#pragma once
// Where the main connection finds its client library and its database: the optional
// c:\kestroda\CaminhoGDS.txt names the library's folder, KESTRODA.INI the server.
#include <string>

// The first line of the file, at most 100 bytes of it, without its line end; empty when
// the file is missing or unreadable.
std::string ReadClientLibraryFolder(const std::string& realPath);

// folder + "GDS32.DLL", with a backslash put between when the folder lacks one and is
// shorter than 100 bytes (the folder text never grows past 100). Empty folder: empty,
// the connection keeps its default library.
std::string ClientLibraryFile(std::string folder);

// The `Database` parameter of the main connection: the server address followed by the
// fixed path of the suite database.
std::string DatabaseParameter(const std::string& serverIp);

// The message shown when the main connection cannot be made at start (CP1252).
std::string ConnectionFailureMessage(const std::string& serverIp, const std::string& className,
                                     const std::string& errorText);
