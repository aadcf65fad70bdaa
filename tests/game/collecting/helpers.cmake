# The collecting tests load content (a resource kind, the resource object template).
if(TARGET test_game_collecting)
  barkeep_link_content_classes(test_game_collecting)
endif()
