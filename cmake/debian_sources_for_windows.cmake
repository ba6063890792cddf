# A cross build for Windows finds no Windows packages of its libraries: Debian ships them as
# Linux headers and sources. The JSON reader is header-only, so its headers are copied into the
# build folder (pointing the compiler at /usr/include would put glibc's headers before
# MinGW's); GoogleTest is built from Debian's sources (package googletest) with this compiler.
set(PELMORA_NLOHMANN_HEADERS /usr/include/nlohmann)
if(NOT EXISTS ${PELMORA_NLOHMANN_HEADERS}/json.hpp)
    message(FATAL_ERROR "The JSON reader's headers are missing: install nlohmann-json3-dev")
endif()
file(COPY ${PELMORA_NLOHMANN_HEADERS} DESTINATION ${CMAKE_BINARY_DIR}/debian-headers)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE
    ${CMAKE_BINARY_DIR}/debian-headers)

set(PELMORA_GOOGLETEST_SOURCES /usr/src/googletest CACHE PATH "GoogleTest's sources")
if(BUILD_TESTING AND EXISTS ${PELMORA_GOOGLETEST_SOURCES}/CMakeLists.txt)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    add_subdirectory(${PELMORA_GOOGLETEST_SOURCES} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL
                     SYSTEM)
endif()
