# mvktool.exe on packages of every kind of name, run under Wine: list,
# check and extract the demo package and packages with entry names in the
# OEM code page 437 and in UTF-8 (written by name_packages.exe), then pack
# an extracted folder again and read the package back.
#
# cmake -DRUN=<wine-run> -DMVKTOOL=<mvktool.exe> -DNAMES=<name_packages.exe>
#       -DDEMO=<demo.mvk> -DWORK=<scratch folder> -P mvktool_under_wine.cmake

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

function(run expected_code)
  execute_process(COMMAND ${RUN} ${ARGN} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL expected_code)
    message(FATAL_ERROR "${ARGN}\nexit ${code}, expected ${expected_code}\n${out}\n${err}")
  endif()
  set(OUT "${out}${err}" PARENT_SCOPE)
endfunction()

function(expect_in text)
  foreach(wanted ${ARGN})
    string(FIND "${text}" "${wanted}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "\"${wanted}\" is not in:\n${text}")
    endif()
  endforeach()
endfunction()

function(expect_files folder)
  file(GLOB found RELATIVE ${folder} ${folder}/*)
  list(SORT found)
  set(wanted ${ARGN})
  list(SORT wanted)
  if(NOT found STREQUAL wanted)
    message(FATAL_ERROR "${folder} holds \"${found}\", not \"${wanted}\"")
  endif()
endfunction()

run(0 ${NAMES} ${WORK})

# The demo package: what the build packed, read back and packed again.
run(0 ${MVKTOOL} list ${DEMO})
expect_in("${OUT}" "Version2 Encoding1" "PXSettings.xml" "index.html" "movie.swf")
run(0 ${MVKTOOL} check ${DEMO})
expect_in("${OUT}" "HtmlName \"index.html\"" "the viewer would open this package")
run(0 ${MVKTOOL} extract ${DEMO} ${WORK}/demo)
expect_files(${WORK}/demo PXSettings.xml demo.css index.html movie.swf)
run(0 ${MVKTOOL} pack ${WORK}/demo ${WORK}/again.mvk)
run(0 ${MVKTOOL} check ${WORK}/again.mvk)
expect_in("${OUT}" "the viewer would open this package")

# OEM 437 names become the ANSI code page's, flattened.
run(0 ${MVKTOOL} list ${WORK}/oem437.mvk)
expect_in("${OUT}" "Encoding0" "über.html" "öl.txt")
run(0 ${MVKTOOL} check ${WORK}/oem437.mvk)
expect_in("${OUT}" "HtmlName \"über.html\"" "the viewer would open this package")
run(0 ${MVKTOOL} extract ${WORK}/oem437.mvk ${WORK}/oem)
expect_files(${WORK}/oem PXSettings.xml über.html öl.txt)

# UTF-8 names, beyond any code page, also in the package's own path.
file(RENAME ${WORK}/utf8.mvk ${WORK}/日本語.mvk)
run(0 ${MVKTOOL} list ${WORK}/日本語.mvk)
expect_in("${OUT}" "Encoding1" "日本.html" "Größe.txt")
run(0 ${MVKTOOL} check ${WORK}/日本語.mvk)
expect_in("${OUT}" "HtmlName \"日本.html\"" "the viewer would open this package")
run(0 ${MVKTOOL} extract ${WORK}/日本語.mvk ${WORK}/ütf)
expect_files(${WORK}/ütf PXSettings.xml 日本.html Größe.txt)
run(0 ${MVKTOOL} pack ${WORK}/ütf ${WORK}/ütf.mvk)
run(0 ${MVKTOOL} list ${WORK}/ütf.mvk)
expect_in("${OUT}" "日本.html" "Größe.txt")

# Extracting over what is there is refused without --overwrite.
run(1 ${MVKTOOL} extract ${WORK}/日本語.mvk ${WORK}/ütf)

file(REMOVE_RECURSE ${WORK})
