# Advertising through the curbside binary, headless, on the placement-test
# screens, each run in a fresh data directory so that the balance and the
# free-cash mark start unset.
function(curbside_ads_e2e name)
  add_test(NAME e2e_ads_${name}
           COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/with_fresh_data_dir $<TARGET_FILE:curbside>
                   --headless --data-dir DATA_DIR --scenes placement-test ${ARGN}
                   --script ${CMAKE_CURRENT_SOURCE_DIR}/ads_${name}.script)
  set_tests_properties(e2e_ads_${name} PROPERTIES LABELS e2e)
endfunction()

curbside_ads_e2e(rotation --platform android --online)
curbside_ads_e2e(switched_off --platform android --online --remote AdsStatus=false)
curbside_ads_e2e(desktop --online)
curbside_ads_e2e(failures --platform android --online)

# The same services on the game's own scenes, started by the splash.
add_test(NAME e2e_ads_game_path
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/with_fresh_data_dir $<TARGET_FILE:curbside>
                 --headless --data-dir DATA_DIR --platform android --online
                 --script ${CMAKE_CURRENT_SOURCE_DIR}/ads_acceptance.script)
set_tests_properties(e2e_ads_game_path PROPERTIES LABELS e2e)
