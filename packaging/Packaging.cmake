# What `cmake --install` puts under its prefix (DESTDIR honoured), and the Debian package
# that `cmake --build BUILD --target package` makes of it: BUILD/chimewell_VERSION_ARCH.deb.

set(CHIMEWELL_HOMEPAGE "https://chimewell.example" CACHE STRING
    "Where the project's files are published: the package's homepage; the AppStream screenshots are its docs/*.png")
set(CHIMEWELL_MAINTAINER "Chimewell developers <developers@chimewell.example>" CACHE STRING
    "The package's maintainer, as Name <address>")
set(CHIMEWELL_LICENSE "LicenseRef-proprietary" CACHE STRING
    "The program's licence as an SPDX expression, for the AppStream metadata")

set(packaging ${CMAKE_CURRENT_LIST_DIR})
set(generated ${CMAKE_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${generated})

configure_file(${packaging}/org.chimewell.chimewell.metainfo.xml.in
    ${generated}/org.chimewell.chimewell.metainfo.xml @ONLY)
configure_file(${packaging}/changelog.in ${generated}/changelog @ONLY)

# Manual pages and changelogs are installed compressed, without a time stamp in the file so
# that the same sources make the same package.
function(chimewell_gzip input output)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${input})
    execute_process(COMMAND gzip -9nc ${input} OUTPUT_FILE ${output} COMMAND_ERROR_IS_FATAL ANY)
endfunction()
chimewell_gzip(${packaging}/chimewell.1 ${generated}/chimewell.1.gz)
chimewell_gzip(${generated}/changelog ${generated}/changelog.gz)

install(TARGETS chimewell RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The desktop program's library, private to the program and found from its bin/
# (ProgramPaths). One folder below lib/chimewell: a library right under lib/*/ would have the
# package run ldconfig for it, which no other program links.
install(TARGETS chimewell_desktop LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/${CHIMEWELL_DESKTOP_LIBDIR}
    PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
# An installed copy finds these from its bin/ (ProgramPaths), never beside it.
install(FILES ${chimewell_pictures} DESTINATION ${CMAKE_INSTALL_DATADIR}/chimewell/images)
install(FILES ${packaging}/chimewell.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${generated}/org.chimewell.chimewell.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# Drawn by the program's own icon code (images/draw-images.sh).
install(DIRECTORY ${packaging}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${generated}/chimewell.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${packaging}/copyright ${generated}/changelog.gz
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/chimewell)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME chimewell)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${CHIMEWELL_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "reminder calendar that announces each alert in its minute")
set(CPACK_PACKAGE_DESCRIPTION
    "Chimewell lives in the notification area of the task bar, where its icon's
tooltip counts today's alerts, and announces every alert in the minute it
falls due with a balloon, a notification, or a small pop-up where the desktop
has no tray. A click on the announcement opens the month calendar beside the
alert's day.

Alerts are one-time or recurring (every N minutes, hours, days, weeks, months
or years). The alert manager lists, sorts, changes and deletes them; commands
do the same on a terminal. Chimewell starts at every login and keeps its
alerts in one SQLite file.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${CHIMEWELL_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The libraries the program links come from dpkg-shlibdeps; Qt's SQLite driver is loaded at
# run time, so no link names it.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6sql6-sqlite")
include(CPack)
