# Installing (cmake --install build --prefix DIR) and the Debian package (cpack in build/).
#
#   bin/kestroda-perdas, bin/kestroda-admin   launchers (packaging/launcher.in)
#   lib/kestroda-perdas/                  the program and kestroda-admin (demo suites, users;
#                                         it carries the schema scripts)
#   share/kestroda-perdas/sql/            main.sql, manual.sql
#   share/applications/, share/icons/hicolor/scalable/apps/   desktop entry and icon
#   share/doc/kestroda-perdas/README.md
#
set(KES_DEFAULT_SUITE /var/lib/kestroda)
set(KES_PRIVATE_DIR lib/kestroda-perdas)

# Both commands on the PATH are launchers (packaging/launcher.in) of the programs kept in
# the private folder: they give the engine a lock folder the user can write and the
# program its suite folder.
install(TARGETS kestroda-perdas kestroda-admin RUNTIME DESTINATION ${KES_PRIVATE_DIR})
set(PRIVATE_DIR ${KES_PRIVATE_DIR})
set(DEFAULT_SUITE ${KES_DEFAULT_SUITE})
foreach(PROGRAM kestroda-perdas kestroda-admin)
  set(PROGRAM_FROM_BIN ../${KES_PRIVATE_DIR}/${PROGRAM})
  configure_file(${CMAKE_CURRENT_LIST_DIR}/launcher.in ${CMAKE_BINARY_DIR}/packaging/${PROGRAM} @ONLY)
  install(PROGRAMS ${CMAKE_BINARY_DIR}/packaging/${PROGRAM} DESTINATION bin)
endforeach()

install(FILES ${CMAKE_SOURCE_DIR}/sql/main.sql ${CMAKE_SOURCE_DIR}/sql/manual.sql DESTINATION share/kestroda-perdas/sql)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/kestroda-perdas.desktop DESTINATION share/applications)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/kestroda-perdas.svg DESTINATION share/icons/hicolor/scalable/apps)
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION share/doc/kestroda-perdas)

# The .deb: its dependencies are Debian's own packages. dpkg-shlibdeps finds the libraries
# the binaries link (Qt 6 widgets, libfbclient2, the C++ runtime); the embedded engine is a
# plug-in libfbclient loads, so its package is named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kestroda-perdas)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "KESTRODA")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "KESTRODA - módulo de Perdas para farmácias de manipulação")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Registra as perdas de produtos e componentes (furto, avaria, validade vencida,
apreensão, perda no processo, amostras, recolhimentos) e dá baixa nos lotes do
estoque. Usa o Firebird 3: o motor embutido numa estação só, o servidor Firebird
numa farmácia com várias estações.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "KESTRODA maintainers <kestroda@example.com>")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "firebird3.0-server-core")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "firebird3.0-server")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
