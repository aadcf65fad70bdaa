# barkeep_library(NAME DIR DEPS ... PRIVATE_DEPS ...)
# A static library from every .cpp below DIR. Includes are rooted at the project folder,
# so headers are named as "engine/core/Log.h".
function(barkeep_library name dir)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
  if(NOT srcs)
    # A system with no sources yet still exists as a target so dependents configure.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} barkeep_options PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()

# barkeep_test(NAME DIR DEPS ...)
# One GoogleTest executable from every .cpp below tests/DIR, registered with CTest.
function(barkeep_test name dir)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${dir}/*.cpp)
  list(FILTER srcs EXCLUDE REGEX ".*/helpers/.*")
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} barkeep_test_support GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    BARKEEP_SOURCE_DIR="${PROJECT_SOURCE_DIR}" BARKEEP_BINARY_DIR="${PROJECT_BINARY_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 120 PROPERTIES TIMEOUT 300)
endfunction()

# barkeep_link_whole(TARGET LIB ...)
# Links static libraries whole: their class registrations are static objects nothing references,
# which the linker would otherwise drop. Plain linker flags rather than CMake's WHOLE_ARCHIVE
# feature, so the same library may also arrive through a normal dependency.
function(barkeep_link_whole target)
  foreach(lib ${ARGN})
    target_link_libraries(${target} PRIVATE ${lib})
    get_target_property(lib_type ${lib} TYPE)
    if(lib_type STREQUAL "STATIC_LIBRARY")  # a system without sources yet has nothing to link
      add_dependencies(${target} ${lib})
      target_link_options(${target} PRIVATE "LINKER:--whole-archive,$<TARGET_FILE:${lib}>,--no-whole-archive")
    endif()
  endforeach()
endfunction()

# barkeep_link_content_classes(TARGET)
# Everything that loads the game's content needs every class content can name: the engine
# components (an object library) and the game's and the animators' registrations (linked whole).
function(barkeep_link_content_classes target)
  target_link_libraries(${target} PRIVATE engine_content_classes)
  barkeep_link_whole(${target} sdk game_framework game_bar engine_anim engine_audio)
endfunction()
