# The UI block tests load the game's content (the test scene of every block, templates, resources).
if(TARGET test_game_uiblocks)
  barkeep_link_content_classes(test_game_uiblocks)
endif()
