# The contact hazards' tests: saw, pads and surfaces, speed strip, and the shipped props.
target_sources(game_hazards_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/contact_saw_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/contact_pads_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/contact_booster_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/contact_props_test.cpp
)

# A headless picture of the contact props: contact_props_shot OUT_DIR [SEED].
tw_picture(contact_props_shot SOURCES ${CMAKE_CURRENT_LIST_DIR}/contact_props_shot.cpp LIBS tw_game_hazards tw_app tw_render tw_platform tw_prefs)
