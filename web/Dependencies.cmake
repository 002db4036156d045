# The browser build's dependencies. Emscripten brings libc++, the GLES 3 headers (WebGL 2) and
# the browser APIs in its own sysroot; glm, nlohmann-json and stb are the Debian packages the
# desktop build uses, header-only here: their folders are linked into one include folder of the
# build, so that no other host header is seen.
set(FORGE_HOST_HEADERS "${CMAKE_BINARY_DIR}/host-include")
file(MAKE_DIRECTORY "${FORGE_HOST_HEADERS}")
foreach(folder glm nlohmann stb)
  if(NOT EXISTS "/usr/include/${folder}")
    message(FATAL_ERROR "/usr/include/${folder} is missing: run tools/setup.sh")
  endif()
  file(CREATE_LINK "/usr/include/${folder}" "${FORGE_HOST_HEADERS}/${folder}" SYMBOLIC)
endforeach()

add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm SYSTEM INTERFACE "${FORGE_HOST_HEADERS}")
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE "${FORGE_HOST_HEADERS}")

# Natively stb's implementation comes from Debian's libstb; here it is compiled from its headers.
add_library(forge_stb STATIC "${CMAKE_CURRENT_LIST_DIR}/StbImplementation.c")
target_include_directories(forge_stb SYSTEM PUBLIC "${FORGE_HOST_HEADERS}")
target_compile_options(forge_stb PRIVATE -w)

# Where the game finds its data: the packed assets (web/CMakeLists.txt) in the module's files.
set(FORGE_ASSETS_DIR "/forgeworks/assets")

# Exceptions are caught as on the desktop (a data error is reported, not a silent stop), with
# WebAssembly's own exception handling: the cheapest kind, in time and in size.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
# Its clang finds coroutines in std::experimental, as libc++ 14 has them, and says that a later
# clang will not (platform/core/Coroutine.h).
add_compile_options(-Wno-deprecated-experimental-coroutine)

# Debian's emscripten runs its JavaScript optimiser on node with Debian's acorn, found only
# through NODE_PATH.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
set(CMAKE_C_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
