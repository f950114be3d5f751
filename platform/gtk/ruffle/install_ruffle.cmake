# Installs the Ruffle player pinned by package-lock.json into DEST, the
# folder beside the corvane executable. npm verifies every download against
# the lockfile's integrity hashes and runs no package scripts. Without npm or
# the registry the program is built all the same: it then has no Flash
# control and says so when a package needs one.
#
# cmake -DSOURCE=<this folder> -DWORK=<scratch folder> -DDEST=<ruffle folder> -DSTAMP=<file> -P install_ruffle.cmake
find_program(NPM npm)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(COPY ${SOURCE}/package.json ${SOURCE}/package-lock.json DESTINATION ${WORK})
set(result "npm not found")
if(NPM)
  execute_process(
    COMMAND ${NPM} ci --ignore-scripts --no-audit --no-fund --loglevel=error
    WORKING_DIRECTORY ${WORK}
    RESULT_VARIABLE result
    TIMEOUT 300)
endif()
set(player ${WORK}/node_modules/@ruffle-rs/ruffle)
if(result EQUAL 0 AND EXISTS ${player}/ruffle.js)
  file(REMOVE_RECURSE ${DEST})
  file(COPY ${player}/ DESTINATION ${DEST})
  message(STATUS "Ruffle installed in ${DEST}")
else()
  message(WARNING "Ruffle could not be installed (${result}); corvane will have no Flash control")
endif()
file(TOUCH ${STAMP})
