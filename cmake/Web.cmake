# The browser build (emcmake cmake ... -DVELLMOOR_LIBS=FOLDER): the libraries come from
# FOLDER, built by tools/cross/build-libs.sh web; the game links to vellmoor.js and
# vellmoor.wasm, and the data is packed apart (tools/build-web.sh), so a story of
# one's own needs no new link.

set(VELLMOOR_LIBS "" CACHE PATH "The libraries built by tools/cross/build-libs.sh web")
if(NOT EXISTS "${VELLMOOR_LIBS}/lib/pkgconfig/sdl2.pc")
  message(FATAL_ERROR "VELLMOOR_LIBS does not hold the browser's libraries: "
    "run tools/cross/build-libs.sh web and pass the folder it prints")
endif()
# pkg-config reads only the browser's libraries, never the desktop's.
set(ENV{PKG_CONFIG_LIBDIR} "${VELLMOOR_LIBS}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

# The game reports data errors by throwing; the browser build must catch them too.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

function(vellmoor_web_program target)
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
  target_link_options(${target} PRIVATE
    # Blocking calls (a frame wait, a question box, the save's copy to IndexedDB)
    # suspend the game and give the page back until the browser resumes it.
    -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536
    -sALLOW_MEMORY_GROWTH=1 -sFORCE_FILESYSTEM=1 -lidbfs.js
    # The page starts the game on its first click, which also lets audio play.
    -sINVOKE_RUN=0 -sEXIT_RUNTIME=0
    "-sEXPORTED_RUNTIME_METHODS=['callMain','FS','addRunDependency','removeRunDependency']"
    # Emscripten's own SDL2 port brings these; the SDL2 built from Debian's sources
    # calls them too.
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=['$autoResumeAudioContext','$dynCall']"
    -sMINIFY_HTML=0
    --pre-js ${CMAKE_SOURCE_DIR}/src/platform/web/pre.js)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
    ${CMAKE_SOURCE_DIR}/src/platform/web/pre.js)
endfunction()
