# The stack tests load the game's content (resource kinds, looks with renderers).
if(TARGET test_game_stacks)
  barkeep_link_content_classes(test_game_stacks)
endif()
