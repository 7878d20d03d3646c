# The autopilot plays whole levels of the game's "Game Play" scene through
# the curbside binary.
add_executable(scene_field ${CMAKE_CURRENT_SOURCE_DIR}/scene_field.cpp)
target_link_libraries(scene_field PRIVATE curbside_engine)

set(AUTOPILOT_RUN ${CMAKE_CURRENT_SOURCE_DIR}/autopilot_acceptance.sh $<TARGET_FILE:curbside>
    $<TARGET_FILE:scene_field> ${CURBSIDE_ASSET_DIR})
foreach(level 1 7)
  add_test(NAME e2e_autopilot_level_${level} COMMAND ${AUTOPILOT_RUN} level ${level})
  set_tests_properties(e2e_autopilot_level_${level} PROPERTIES LABELS e2e TIMEOUT 120)
endforeach()
add_test(NAME e2e_autopilot_same_seed COMMAND ${AUTOPILOT_RUN} same-seed 15)
set_tests_properties(e2e_autopilot_same_seed PROPERTIES LABELS e2e TIMEOUT 120)
add_test(NAME e2e_autopilot_bounded COMMAND ${AUTOPILOT_RUN} bounded)
set_tests_properties(e2e_autopilot_bounded PROPERTIES LABELS e2e TIMEOUT 60)
add_test(NAME e2e_autopilot_all_levels COMMAND ${AUTOPILOT_RUN} all-levels)
set_tests_properties(e2e_autopilot_all_levels PROPERTIES LABELS e2e TIMEOUT 600)
