# The fuzz build (BARKEEP_FUZZ, preset "fuzz"): clang with libFuzzer. Every library of ours is
# compiled with coverage instrumentation for the fuzzer (-fsanitize=fuzzer-no-link) and with
# AddressSanitizer and UndefinedBehaviorSanitizer; only the targets under fuzz/ link the fuzzer's
# entry point (barkeep_fuzz_target).
if(NOT BARKEEP_FUZZ)
  return()
endif()
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "BARKEEP_FUZZ needs clang (libFuzzer); configure with the \"fuzz\" preset")
endif()
# -fno-sanitize=function: clang 14's UBSan "function" check misfires on calls through coroutine
# frames (the engine's tasks are C++20 coroutines), reporting calls through a wrong function type
# that are not; every other UBSan check stays on.
target_compile_options(barkeep_options INTERFACE
  -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function -fno-sanitize-recover=undefined
  -fno-omit-frame-pointer)
target_link_options(barkeep_options INTERFACE -fsanitize=address,undefined)

# barkeep_fuzz_target(NAME SOURCES ... DEPS ...)
# One libFuzzer executable (its own main) with the seed corpus at fuzz/corpus/NAME.
function(barkeep_fuzz_target name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} barkeep_options)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_compile_definitions(${name} PRIVATE BARKEEP_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  add_dependencies(barkeep_fuzz ${name})
endfunction()
