# Installation under a prefix and the Debian package:
#   cmake --install build --prefix /usr/local
#   (cd build && cpack -G DEB)   →   build/brenvaldo-ostrel_<version>_<arch>.deb
include(GNUInstallDirs)

install(TARGETS brenvaldo-ostrel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_SOURCE_DIR}/packaging/com.brenvaldo.ostrel.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/packaging/com.brenvaldo.ostrel.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${CMAKE_BINARY_DIR}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME brenvaldo-ostrel)
set(CPACK_PACKAGE_VENDOR Brenvaldo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Brenvaldo Ostrel — Local Desktop Application")
set(CPACK_PACKAGE_DESCRIPTION
  "Invoices and quotes for businesses and professionals in Spain: IVA per line, IRPF retention, yearly numbering, templates and PDF, expenses, backups. All data stays in one SQLite file on this computer.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER Brenvaldo)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
# The shared libraries the binary links (GTK, WebKitGTK, SQLite, Brotli…) become the dependencies.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The interface's typeface and its emoji marks.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-inter, fonts-noto-color-emoji")
set(CPACK_STRIP_FILES ON)
include(CPack)
