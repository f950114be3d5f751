# Run by cpack before it makes the package from the staged installation: a
# package without the Ruffle player would ask every user to install a Flash
# player. The build goes on without the player when npm cannot install it
# (a warning says so); the package does not.
file(GLOB_RECURSE players "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/ruffle.js")
if(NOT players)
  message(FATAL_ERROR "The build has no Ruffle player (npm could not install it, see the build's warning): "
                      "no package is made without it. Once npm can reach its registry, remove "
                      "${CPACK_CORVANE_RUFFLE_STAMP} and build again.")
endif()
