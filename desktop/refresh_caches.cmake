# Run at the end of an installation. When it goes into the running system
# (no DESTDIR, no package being made), the desktop's caches are brought up
# to date, so that a double-click on a package opens it at once: the MIME
# database, the index of desktop entries by MIME type, the icon cache. A
# Debian package leaves this to the triggers of the packages that own those
# caches. Each tool is run when the machine has it; none is needed.
if(NOT "$ENV{DESTDIR}" STREQUAL "" OR CPACK_PACKAGING_INSTALL_PREFIX)
  return()
endif()
cmake_path(ABSOLUTE_PATH CORVANE_INSTALL_DATADIR BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}" OUTPUT_VARIABLE data)

function(corvane_refresh tool)
  find_program(path ${tool} NO_CACHE)
  if(path)
    list(JOIN ARGN " " arguments)
    message(STATUS "Refreshing: ${tool} ${arguments}")
    execute_process(COMMAND ${path} ${ARGN} RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
      message(WARNING "${tool} failed (${result}); the desktop may not know Corvane until its next refresh")
    endif()
  endif()
endfunction()

corvane_refresh(update-mime-database "${data}/mime")
corvane_refresh(update-desktop-database -q "${data}/applications")
corvane_refresh(gtk-update-icon-cache -q -t -f "${data}/icons/hicolor")
