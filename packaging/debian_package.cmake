# cpack -G DEB: the Debian package of an installation. Made by the "deb"
# preset (cmake --workflow --preset deb), which installs into /usr.
#
# The package has no maintainer scripts. The desktop's caches that it adds
# to (the MIME database, the index of desktop entries, the hicolor icon
# cache, the manual page index) belong to shared-mime-info,
# desktop-file-utils, hicolor-icon-theme and man-db, whose dpkg file
# triggers refresh them whenever a package installs into or removes from
# their folders.

set(CORVANE_DEBIAN_MAINTAINER "${CORVANE_DEVELOPER} <developers@corvane.org>" CACHE STRING
    "The Maintainer field of the Debian package")

set(CPACK_PACKAGE_NAME corvane)
set(CPACK_PACKAGE_VENDOR "${CORVANE_DEVELOPER}")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "presenter of interactive content packages (.mvk)")
set(CPACK_PACKAGING_INSTALL_PREFIX "${CMAKE_INSTALL_PREFIX}")
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CORVANE_DEBIAN_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION video)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${CORVANE_HOMEPAGE}")
# The first line of the Description field is the summary above.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Corvane presents one package of interactive content: a .mvk file that
holds web pages, the Flash movies they show and the files they use.
A double-click on a package in the file manager opens it in a window of
the size the package asks for, with its movies played by the bundled
Ruffle player. The package's pages cannot reach the network or the
user's files, and what is extracted from the package is deleted when the
window closes.
.
The package also holds mvktool, which lists, checks, extracts and makes
packages.")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# The libraries that the programs link, from dpkg-shlibdeps; and what they
# start at run time. The web view's own processes come with its library;
# the sandbox it is put in needs bubblewrap and xdg-dbus-proxy, which are
# named here because corvane will not show a page without them. Sound from
# the movies plays through a GStreamer audio sink, and a package is
# recognised as one through the MIME database.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "bubblewrap, xdg-dbus-proxy")
# The Japanese, Korean and Chinese messages, and the letters of those
# scripts in a package's name in any language, need a font that has them,
# which a desktop without one shows as empty boxes: for each script one of
# Debian's fonts of it, the one that has all three first.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "shared-mime-info, gstreamer1.0-pulseaudio | gstreamer1.0-pipewire | gstreamer1.0-alsa, \
fonts-noto-cjk | fonts-ipafont-gothic | fonts-vlgothic, \
fonts-noto-cjk | fonts-nanum | fonts-unfonts-core, \
fonts-noto-cjk | fonts-wqy-microhei | fonts-wqy-zenhei")

# What Debian asks of every package in /usr/share/doc: the copyright file
# and the change log, compressed.
set(doc_dir ${CMAKE_INSTALL_DATAROOTDIR}/doc/corvane)
# date -R writes English names whatever the locale.
execute_process(COMMAND date -u -R -d "${CORVANE_RELEASE_DATE} 12:00"
                OUTPUT_VARIABLE CORVANE_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE)
configure_file(${CMAKE_CURRENT_LIST_DIR}/changelog.in ${PROJECT_BINARY_DIR}/packaging/changelog @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/copyright.in ${PROJECT_BINARY_DIR}/packaging/copyright @ONLY)
find_program(GZIP gzip)
if(GZIP)
  add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/packaging/changelog.gz
    COMMAND ${GZIP} -9nc ${PROJECT_BINARY_DIR}/packaging/changelog > ${PROJECT_BINARY_DIR}/packaging/changelog.gz
    DEPENDS ${PROJECT_BINARY_DIR}/packaging/changelog)
  add_custom_target(package_changelog ALL DEPENDS ${PROJECT_BINARY_DIR}/packaging/changelog.gz)
  install(FILES ${PROJECT_BINARY_DIR}/packaging/changelog.gz DESTINATION ${doc_dir})
endif()
install(FILES ${PROJECT_BINARY_DIR}/packaging/copyright DESTINATION ${doc_dir})

# The package plays movies or is not made.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/check_player.cmake)
get_property(CPACK_CORVANE_RUFFLE_STAMP GLOBAL PROPERTY CORVANE_RUFFLE_STAMP)

include(CPack)
