# Installs the build into a scratch folder as a package manager would, with
# DESTDIR and the prefix /usr, then brings the desktop's caches there up to
# date as the triggers of a package installation do. The install tests and
# the double-click test look at the result.
#
# cmake -DBUILD=<build tree> -DSTAGE=<scratch folder> -P stage_install.cmake
file(REMOVE_RECURSE ${STAGE})
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${STAGE} ${CMAKE_COMMAND} --install ${BUILD} --prefix /usr
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the installation failed (${result}):\n${output}")
endif()

set(share ${STAGE}/usr/share)
foreach(step "update-mime-database;${share}/mime" "update-desktop-database;${share}/applications")
  execute_process(COMMAND ${step} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    list(JOIN step " " command)
    message(FATAL_ERROR "${command} failed (${result}):\n${output}")
  endif()
endforeach()
