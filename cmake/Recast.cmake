# Recast/Detour from Debian's librecast-dev: plain libraries without a CMake package.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
find_library(RECAST_LIB Recast REQUIRED)
find_library(DETOUR_LIB Detour REQUIRED)
find_library(DETOUR_CROWD_LIB DetourCrowd REQUIRED)
add_library(barkeep_recast INTERFACE)
target_include_directories(barkeep_recast SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(barkeep_recast INTERFACE ${DETOUR_CROWD_LIB} ${DETOUR_LIB} ${RECAST_LIB})

# stb (truetype, image write) from libstb-dev.
find_path(STB_INCLUDE_DIR stb_truetype.h PATH_SUFFIXES stb REQUIRED)
find_library(STB_LIB stb REQUIRED)
add_library(barkeep_stb INTERFACE)
target_include_directories(barkeep_stb SYSTEM INTERFACE ${STB_INCLUDE_DIR})
target_link_libraries(barkeep_stb INTERFACE ${STB_LIB})
