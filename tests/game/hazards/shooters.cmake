# The shooters hazards' tests.
# target_sources(game_hazards_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/shooters_test.cpp)
