# What `cmake --install` puts where, and the Debian package CPack makes of it
# (scripts/package.sh: vireo_<version>_<arch>.deb). Everything the user runs, reads or sees in
# the desktop: the program and its command-line tools, language.ini and the help documents
# (share/vireo, where the program looks beside <prefix>/bin), the desktop entry, the AppStream
# metadata, the MIME type of capture files, the icon in the hicolor sizes, a manual page per
# program and bash completion. The voice recordings are resources inside the program.
include(GNUInstallDirs)

set(VIREO_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)
# The programs a user of the package runs. The gallery, big-digit viewer, glyph maker and
# accuracy counter are tools for working on Vireo itself and stay in the build folder.
set(VIREO_INSTALLED_PROGRAMS vireo vireo-decode vireo-render vireo-send pipit-listen vireo-sampler-sim
    vireo-encode-stream)

foreach(program ${VIREO_INSTALLED_PROGRAMS})
  install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endforeach()

install(FILES ${PROJECT_SOURCE_DIR}/resources/language.ini DESTINATION ${CMAKE_INSTALL_DATADIR}/vireo)
file(GLOB vireo_help_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/resources/help/*)
install(FILES ${vireo_help_files} DESTINATION ${CMAKE_INSTALL_DATADIR}/vireo/help)

# Desktop integration.
install(FILES ${VIREO_PACKAGING_DIR}/vireo.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${VIREO_PACKAGING_DIR}/vireo-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME vireo.xml)
configure_file(${VIREO_PACKAGING_DIR}/vireo.metainfo.xml.in ${CMAKE_BINARY_DIR}/packaging/org.example.vireo.metainfo.xml
               @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/org.example.vireo.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${VIREO_PACKAGING_DIR}/vireo.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 16 22 24 32 48 64 128 256)
  install(FILES ${VIREO_PACKAGING_DIR}/icons/${size}x${size}/vireo.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# Manual pages, with the version filled in and compressed as Debian keeps them.
find_program(VIREO_GZIP gzip REQUIRED)
set(vireo_man_outputs)
foreach(program ${VIREO_INSTALLED_PROGRAMS})
  set(page ${CMAKE_BINARY_DIR}/packaging/man/${program}.1)
  configure_file(${VIREO_PACKAGING_DIR}/man/${program}.1 ${page} @ONLY)
  add_custom_command(OUTPUT ${page}.gz
    COMMAND ${VIREO_GZIP} -9 -n -c ${page} > ${page}.gz
    DEPENDS ${page} VERBATIM)
  list(APPEND vireo_man_outputs ${page}.gz)
  install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
add_custom_target(vireo_man_pages ALL DEPENDS ${vireo_man_outputs})

# Bash completion: one script, under each program's name (bash-completion loads it by name).
foreach(program ${VIREO_INSTALLED_PROGRAMS})
  install(FILES ${VIREO_PACKAGING_DIR}/completion/vireo.bash
          DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME ${program})
endforeach()

# The Debian package. Its dependencies are computed from the programs' libraries by
# dpkg-shlibdeps (dpkg-dev); the fonts and translations are recommendations.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vireo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Vireo developers <support@vireo.example.org>")
set(CPACK_PACKAGE_VENDOR "Vireo developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "analyser for infrared remote-control signals")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"analyser for infrared remote-control signals
 Vireo receives the bursts of infrared remote controls from a sampler board on
 a serial port or from a kernel IR receiver, draws them in a four-lane
 oscilloscope view and decodes them against 88 built-in protocols, two
 air-conditioner protocols and schemes of the user's own.
 .
 The package also holds vireo-decode, a decoder for scripts that reads and
 writes Pronto, LIRC mode2 and Flipper files, and tools to render, send and
 simulate captures.")
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://vireo.example.org/")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-wqy-microhei | fonts-noto-cjk, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "v4l-utils")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_SET_DESTDIR OFF)
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR}/package)
include(CPack)
