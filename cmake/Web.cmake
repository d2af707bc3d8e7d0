# The browser build (cmake/toolchains/web.cmake, tools/build-web.sh): the game links
# to vellmoor.js and vellmoor.wasm; the data is packed apart, so a story of one's own
# needs no new link.

# The game reports data errors by throwing; the browser build must catch them too.
add_compile_options(-fexceptions)
# The WebAssembly is most of what the page downloads before its first menu, so the
# game's own code is compiled for size too (after the build type's -O3, so it wins):
# 55 kB less compressed, and a town frame costs what it did (tools/web/measure.py).
add_compile_options(-Os)
add_link_options(-fexceptions)

function(vellmoor_web_program target)
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
  target_link_options(${target} PRIVATE
    # Blocking calls (the wait for the page's next event, a question box, the save's
    # copy to IndexedDB) suspend the game and give the page back until it resumes it.
    -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536
    # The WebAssembly is most of what the page downloads before its first menu: it is
    # optimised for size when it is linked, and the libraries that never wait (the
    # font, picture and Vorbis decoders) are left out of ASYNCIFY's rewriting.
    -Os -sASYNCIFY_REMOVE=@${CMAKE_SOURCE_DIR}/src/platform/web/asyncify-remove.txt
    -sALLOW_MEMORY_GROWTH=1 -sFORCE_FILESYSTEM=1 -lidbfs.js
    # The page starts the game on its first click, which also lets audio play.
    -sINVOKE_RUN=0 -sEXIT_RUNTIME=0
    "-sEXPORTED_RUNTIME_METHODS=['callMain','FS','addRunDependency','removeRunDependency']"
    # Emscripten's own SDL2 port brings these; the SDL2 built from Debian's sources
    # calls them too. Their names start with "$", so they are read from a file.
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/src/platform/web/library-funcs.txt
    # SHELL: keeps each "--pre-js" with its file (CMake drops repeated options).
    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/src/platform/web/pre.js"
    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/src/platform/web/wait.js")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
    ${CMAKE_SOURCE_DIR}/src/platform/web/asyncify-remove.txt
    ${CMAKE_SOURCE_DIR}/src/platform/web/pre.js
    ${CMAKE_SOURCE_DIR}/src/platform/web/wait.js
    ${CMAKE_SOURCE_DIR}/src/platform/web/library-funcs.txt)
endfunction()
