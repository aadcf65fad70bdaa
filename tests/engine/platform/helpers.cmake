# Child process driven by AtomicWriteKillTest.
add_executable(platform_atomic_writer ${CMAKE_CURRENT_LIST_DIR}/helpers/atomic_writer.cpp)
target_link_libraries(platform_atomic_writer PRIVATE engine_platform barkeep_options)

if(TARGET test_engine_platform)
  add_dependencies(test_engine_platform platform_atomic_writer)
  target_compile_definitions(test_engine_platform PRIVATE
    BARKEEP_ATOMIC_WRITER="$<TARGET_FILE:platform_atomic_writer>")
  # JsonText.h is the one platform header that includes nlohmann/json.
  target_link_libraries(test_engine_platform PRIVATE nlohmann_json::nlohmann_json)
endif()
