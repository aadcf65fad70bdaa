# The movement tests load the game's content (the player template, the test floor, resource kinds).
if(TARGET test_game_movement)
  barkeep_link_content_classes(test_game_movement)
endif()
