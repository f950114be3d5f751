# Warnings for every target of the project, and the sanitizer configuration.
add_compile_options(-Wall -Wextra -Wpedantic)
if(CORVANE_WERROR)
  add_compile_options(-Werror)
endif()
if(WIN32)
  # GCC 12 for 32-bit targets takes the library's own std::string
  # concatenations for overlapping copies once they are inlined, and the
  # strings of a table of test cases for ones read uninitialised.
  add_compile_options(-Wno-restrict -Wno-maybe-uninitialized)
  # The files that include <windows.h> take its core alone, and keep the
  # standard library's min and max.
  add_compile_definitions(WIN32_LEAN_AND_MEAN NOMINMAX)
endif()
# The program reads files that somebody sent: it is built hardened, as
# Debian builds its packages (the sanitizer builds check more than this).
# The C library's checks of buffer sizes are in CORVANE_FORTIFY_OPTIONS, for
# the program's folders only (see the top-level list).
set(CORVANE_FORTIFY_OPTIONS "")
if(NOT CORVANE_SANITIZE AND NOT CORVANE_FUZZ)
  add_compile_options(-fstack-protector-strong)
  if(WIN32)
    # A PE program: relocated at a random base, its data never executed;
    # the stack protector's library (libssp) linked in.
    add_link_options(-fstack-protector-strong -Wl,--dynamicbase -Wl,--nxcompat)
  else()
    add_link_options(-Wl,-z,relro -Wl,-z,now)
  endif()
  # Without optimisation the checks do nothing, and the C library warns.
  set(CORVANE_FORTIFY_OPTIONS "$<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE>" "$<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>")
endif()
if(CORVANE_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
if(CORVANE_FUZZ)
  # Everything is instrumented for coverage so the fuzzer sees into the reader.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# Sources of a target that the other system builds (the Windows ones on
# Linux, the POSIX ones on Windows): listed with the target, so that the
# tree's checks know whose files they are, and not compiled here.
function(corvane_other_system_sources target)
  target_sources(${target} PRIVATE ${ARGN})
  set_source_files_properties(${ARGN} PROPERTIES HEADER_FILE_ONLY ON)
endfunction()
