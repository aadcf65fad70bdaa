# Child process driven by SaveKillTest.
add_executable(framework_save_writer ${CMAKE_CURRENT_LIST_DIR}/helpers/save_writer.cpp)
target_link_libraries(framework_save_writer PRIVATE game_framework barkeep_options)
target_include_directories(framework_save_writer PRIVATE ${PROJECT_SOURCE_DIR})

if(TARGET test_game_framework)
  add_dependencies(test_game_framework framework_save_writer)
  target_compile_definitions(test_game_framework PRIVATE
    BARKEEP_SAVE_WRITER="$<TARGET_FILE:framework_save_writer>")
endif()
