# The shooters hazards' sources: arrows, the bow turret, the arrow zone and the spawner.
target_sources(tw_game_hazards PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/register_shooters.cpp
  ${CMAKE_CURRENT_LIST_DIR}/arrow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bow_turret.cpp
  ${CMAKE_CURRENT_LIST_DIR}/arrow_shot_zone.cpp
  ${CMAKE_CURRENT_LIST_DIR}/spawner.cpp
)
