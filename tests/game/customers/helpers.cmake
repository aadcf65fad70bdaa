# The customer tests load content (pools, glass kind, the customer template).
if(TARGET test_game_customers)
  barkeep_link_content_classes(test_game_customers)
endif()
