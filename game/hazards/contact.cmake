# The contact hazards' sources: saw, slow-motion and sound surfaces, bounce pad, speed strip,
# steam vent, conveyor belt.
target_sources(tw_game_hazards PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/register_contact.cpp
  ${CMAKE_CURRENT_LIST_DIR}/saw.cpp
  ${CMAKE_CURRENT_LIST_DIR}/slow_on_hit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sound_hit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bouncy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/speed_bost.cpp
  ${CMAKE_CURRENT_LIST_DIR}/steam.cpp
  ${CMAKE_CURRENT_LIST_DIR}/conveyor.cpp
)
