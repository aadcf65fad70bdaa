# The debug tool tests boot the game's content and load the debug menu's templates.
if(TARGET test_game_debug)
  barkeep_link_content_classes(test_game_debug)
endif()
