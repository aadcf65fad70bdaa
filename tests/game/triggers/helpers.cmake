# The trigger tests load scenes that name classes registered across the game framework.
if(TARGET test_game_triggers)
  barkeep_link_content_classes(test_game_triggers)
endif()
