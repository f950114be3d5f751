# Turns picture files into byte arrays that the resources library links in.
# Run as a script:
#   cmake -DOUTPUT=art_data.cpp -DINPUTS="a.bmp=BadgeBmp;b.ico=IconIco" -P embed.cmake
# Each input NAME=Function becomes res::art_data::Function(), returning the
# file's bytes as a std::span<const std::uint8_t>.

set(body "// Generated from resources/art by embed.cmake. Do not edit.\n#include \"resources/art_data.h\"\n\nnamespace res::art_data {\n")
foreach(pair IN LISTS INPUTS)
  string(REPLACE "=" ";" parts "${pair}")
  list(GET parts 0 file)
  list(GET parts 1 function)
  file(READ "${file}" hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  # 24 bytes to a line keep the generated file readable.
  string(REPEAT "0x..," 24 line)
  string(REGEX REPLACE "(${line})" "\\1\n    " bytes "${bytes}")
  get_filename_component(name "${file}" NAME)
  string(APPEND body "\n// ${name}\nnamespace {\nconstexpr std::uint8_t k${function}[] = {\n    ${bytes}\n};\n}  // namespace\n")
  string(APPEND body "std::span<const std::uint8_t> ${function}() { return k${function}; }\n")
endforeach()
string(APPEND body "\n}  // namespace res::art_data\n")
file(WRITE "${OUTPUT}.tmp" "${body}")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
