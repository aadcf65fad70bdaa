# The effect tests load effect templates (particle systems, canvases, texts).
if(TARGET test_game_effects)
  barkeep_link_content_classes(test_game_effects)
endif()
