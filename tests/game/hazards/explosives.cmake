# The explosives hazards' tests.
# target_sources(game_hazards_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/explosives_test.cpp)
