/*
 * Builds the texts the main connection needs: the library folder read from a file, the library
 * path, the database parameter and the failure message.
 */
#include "app/client_library.h"

#include <cstddef>
#include <fstream>
#include "platform/text.h"

namespace {
constexpr std::size_t kFolderWidth = 100;
}

std::string ReadClientLibraryFolder(const std::string& realPath) {
  std::ifstream file(realPath, std::ios::binary);
  if (!file) return {};
  std::string line;
  std::getline(file, line);
  // A line ends at CR or LF, whichever comes first.
  const std::size_t end = line.find('\r');
  // getline already stops at LF, so only a CR left before it has to be cut.
  if (end != std::string::npos) line.erase(end);
  // The cut to 100 bytes means ClientLibraryFile never sees a longer folder.
  return CutTo(line, kFolderWidth);
}

std::string ClientLibraryFile(std::string folder) {
  if (folder.empty()) return {};
  // A folder that is already 100 bytes long gets no separator, so the file name follows it
  // directly.
  if (folder.back() != '\\' && folder.size() < kFolderWidth) folder += '\\';
  return folder + "GDS32.DLL";
}

std::string DatabaseParameter(const std::string& serverIp) {
  return serverIp + ":C:\\kestroda\\dados\\kestroda.bd";
}

std::string ConnectionFailureMessage(const std::string& serverIp, const std::string& className,
                                     const std::string& errorText) {
  return Utf8ToCp1252("Não foi possível fazer a conexão com o servidor.") + "\r\n" +
         "Certique que o " + "\"" + "Ip: " + serverIp + "\"" +
         Utf8ToCp1252(" informado  no arquivo de configuração KESTRODA.INI está correto.") +
         "\r\r\n" + "Classe: " + className + "\r" + "Erro: " + errorText;
}
