# Warning and sanitizer settings applied to our own targets only.
add_library(barkeep_options INTERFACE)
# -Wshadow=local is g++'s alone (clang, used by the fuzz build, has no "local" form of -Wshadow).
target_compile_options(barkeep_options INTERFACE
  -Wall -Wextra -Wpedantic -Werror
  $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local> -Wnon-virtual-dtor -Woverloaded-virtual -Wcast-align
  -Wno-missing-field-initializers)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  # g++ 12 reports impossible memcpy overlaps inside std::string concatenation at -O2/-O3
  # (a known false positive of its -Wrestrict); keep the warning on other compilers.
  target_compile_options(barkeep_options INTERFACE -Wno-restrict)
endif()
if(BARKEEP_SANITIZE)
  target_compile_options(barkeep_options INTERFACE
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(barkeep_options INTERFACE -fsanitize=address,undefined)
endif()
