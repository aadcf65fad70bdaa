if(TARGET test_game_autoplay)
  barkeep_link_content_classes(test_game_autoplay)
endif()
