# Checks a screenshot PNG written by barkeep (used by the barkeep_screenshot test in app/).
add_executable(screenshot_check ${CMAKE_CURRENT_LIST_DIR}/helpers/screenshot_check.cpp)
target_link_libraries(screenshot_check PRIVATE barkeep_stb barkeep_options)
