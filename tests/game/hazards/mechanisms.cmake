# The mechanisms hazards' tests.
# target_sources(game_hazards_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/mechanisms_test.cpp)
