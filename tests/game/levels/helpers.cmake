# The boot tests load the game's content: every class it can name goes in.
if(TARGET test_game_levels)
  barkeep_link_content_classes(test_game_levels)
endif()
