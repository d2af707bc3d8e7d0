# Run by CPack after it has staged the installed files and before it makes the Debian
# package: moves the programs to /usr/games, where Debian keeps its games (beside bin/,
# so the game still finds ../share/vellmoor), compresses the manual pages and adds the
# copyright file and changelog that Debian's policy asks for.
set(usr "${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
if(NOT EXISTS "${usr}/bin/vellmoor")
  message(FATAL_ERROR "no staged game under ${usr}")
endif()
set(doc "${usr}/share/doc/vellmoor")

function(gzip_in_place file)
  execute_process(COMMAND gzip -9nf "${file}" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "gzip ${file} failed")
  endif()
endfunction()

file(RENAME "${usr}/bin" "${usr}/games")
file(GLOB pages "${usr}/share/man/man6/*.6")
foreach(page IN LISTS pages)
  gzip_in_place("${page}")
endforeach()

# The machine-readable copyright file, with the licence's text.
file(READ "${CPACK_VELLMOOR_SOURCE_DIR}/LICENSE" licence)
string(REGEX REPLACE "^MIT License\n\n[^\n]*\n\n" "" licence "${licence}")
string(REGEX REPLACE "\n\n" "\n.\n" licence "${licence}")
string(REGEX REPLACE "\n([^\n])" "\n \\1" licence "${licence}")
file(WRITE "${doc}/copyright"
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: vellmoor
Comment: The fonts the game uses come from Debian's font packages; see CREDITS.md.

Files: *
Copyright: 2026 the Vellmoor developers
License: MIT

License: MIT
 ${licence}")

file(WRITE "${doc}/changelog"
"vellmoor (${CPACK_PACKAGE_VERSION}) unstable; urgency=low

  * Release ${CPACK_PACKAGE_VERSION}.

 -- ${CPACK_PACKAGE_CONTACT}  ${CPACK_VELLMOOR_RELEASE_TIME}
")
gzip_in_place("${doc}/changelog")
