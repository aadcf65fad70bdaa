# Warning and sanitizer settings applied to our own targets only.
add_library(barkeep_options INTERFACE)
target_compile_options(barkeep_options INTERFACE
  -Wall -Wextra -Wpedantic -Werror
  -Wshadow=local -Wnon-virtual-dtor -Woverloaded-virtual -Wcast-align
  -Wno-missing-field-initializers)
if(BARKEEP_SANITIZE)
  target_compile_options(barkeep_options INTERFACE
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(barkeep_options INTERFACE -fsanitize=address,undefined)
endif()
