# The autopilot plays whole levels through the curbside binary. Its test
# level (autopilot_assets/ over the built-in assets, with the generated
# city) stands in for the game's own "Game Play" scene.
add_executable(scene_field ${CMAKE_CURRENT_SOURCE_DIR}/scene_field.cpp)
target_link_libraries(scene_field PRIVATE curbside_engine)

set(AUTOPILOT_ASSETS ${CMAKE_CURRENT_BINARY_DIR}/autopilot-assets)
file(GLOB_RECURSE AUTOPILOT_ASSET_SOURCES CONFIGURE_DEPENDS
  ${CURBSIDE_ASSET_DIR}/* ${CMAKE_CURRENT_SOURCE_DIR}/autopilot_assets/*)
add_custom_command(
  OUTPUT ${AUTOPILOT_ASSETS}/stamp
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${AUTOPILOT_ASSETS}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CURBSIDE_ASSET_DIR} ${AUTOPILOT_ASSETS}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_CURRENT_SOURCE_DIR}/autopilot_assets
          ${AUTOPILOT_ASSETS}
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_BINARY_DIR}/tools/citygen/City.json
          ${AUTOPILOT_ASSETS}/prefabs/City.json
  COMMAND ${CMAKE_COMMAND} -E touch ${AUTOPILOT_ASSETS}/stamp
  DEPENDS ${AUTOPILOT_ASSET_SOURCES} city_template
  COMMENT "Assembling the autopilot's test level")
add_custom_target(autopilot_assets ALL DEPENDS ${AUTOPILOT_ASSETS}/stamp)

set(AUTOPILOT_RUN ${CMAKE_CURRENT_SOURCE_DIR}/autopilot_acceptance.sh $<TARGET_FILE:curbside>
    $<TARGET_FILE:scene_field> ${AUTOPILOT_ASSETS})
foreach(level 1 7)
  add_test(NAME e2e_autopilot_level_${level} COMMAND ${AUTOPILOT_RUN} level ${level})
  set_tests_properties(e2e_autopilot_level_${level} PROPERTIES LABELS e2e TIMEOUT 120)
endforeach()
add_test(NAME e2e_autopilot_bounded COMMAND ${AUTOPILOT_RUN} bounded)
set_tests_properties(e2e_autopilot_bounded PROPERTIES LABELS e2e TIMEOUT 60)
add_test(NAME e2e_autopilot_all_levels COMMAND ${AUTOPILOT_RUN} all-levels)
set_tests_properties(e2e_autopilot_all_levels PROPERTIES LABELS e2e TIMEOUT 600)
