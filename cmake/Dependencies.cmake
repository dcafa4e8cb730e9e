# Debian's -dev packages; run.sh and test.sh install them.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(OpenGL REQUIRED)
pkg_check_modules(GLFW REQUIRED IMPORTED_TARGET glfw3)
pkg_check_modules(GLEW REQUIRED IMPORTED_TARGET glew)
pkg_check_modules(ENET REQUIRED IMPORTED_TARGET libenet)
pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
# Reads the workshop's mod archives.
pkg_check_modules(LIBARCHIVE REQUIRED IMPORTED_TARGET libarchive)
find_package(ZLIB REQUIRED)
# The one JSON library: every JSON text the game writes or reads goes through it.
find_package(nlohmann_json 3 REQUIRED)

find_path(NOISE_INCLUDE_DIR noise.h PATH_SUFFIXES libnoise REQUIRED)
find_library(NOISE_LIBRARY noise REQUIRED)
find_path(STB_INCLUDE_DIR stb_image.h PATH_SUFFIXES stb REQUIRED)
find_path(GLM_INCLUDE_DIR glm/glm.hpp REQUIRED)

add_library(dm_deps INTERFACE)
target_include_directories(dm_deps INTERFACE ${NOISE_INCLUDE_DIR} ${STB_INCLUDE_DIR} ${GLM_INCLUDE_DIR})
target_link_libraries(dm_deps INTERFACE
  PkgConfig::GLFW PkgConfig::GLEW PkgConfig::ENET PkgConfig::OPENAL PkgConfig::CURL PkgConfig::LIBARCHIVE
  OpenGL::GL ZLIB::ZLIB nlohmann_json::nlohmann_json ${NOISE_LIBRARY} Threads::Threads ${CMAKE_DL_LIBS})
